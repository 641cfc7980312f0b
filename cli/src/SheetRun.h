#pragma once

#include "Batch.h"
#include "Settings.h"

#include <cstdio>
#include <string_view>

namespace cli {

// Puts a label for every line or CSV row of `input` (or for settings.text alone, without a
// batch) on settings.sheet, in input order and a CSV row's copies times, into the one PDF
// settings.output, reading the input as it goes. A row that gives no label, or whose label is
// larger than a cell, is reported on `errors` as "INPUT:LINE: message" and the others still go on
// the sheet. No file when no label was placed. Returns the exit status: 0 when every row is on
// the sheet, 128 + the signal when interrupted, else 1.
int RunSheet(const Settings& settings, std::string_view inputName, BatchInput input, std::FILE* errors);

} // namespace cli
