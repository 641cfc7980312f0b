#pragma once

#include "CsvLabels.h"
#include "Settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The rows of a batch input: a text a line, or with settings.csv the rows of a CSV file with
// its header. Nothing, and `error` says why as "LINE: message", when a CSV header is wrong.
std::optional<std::vector<LabelRow>> BatchRows(const Settings& settings, std::string_view input, std::string& error);

} // namespace cli
