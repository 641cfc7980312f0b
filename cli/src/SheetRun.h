#pragma once

#include "Settings.h"

#include <cstdio>
#include <string_view>

namespace cli {

// Puts a label for every text of `input` (or settings.text alone) on settings.sheet, in input
// order, into the one PDF settings.output. A text that gives no label, or whose label is larger
// than a cell, is reported on `errors` as "INPUT:LINE: message" and the others still go on the
// sheet. No file when no label was placed. Returns the exit status: 0 when every text is on the
// sheet, else 1.
int RunSheet(const Settings& settings, std::string_view inputName, std::string_view input, std::FILE* errors);

} // namespace cli
