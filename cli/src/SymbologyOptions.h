#pragma once

#include "Settings.h"

#include <optional>
#include <string>

namespace cli {

// Why the settings' options do not go with their symbology (a caption style Code 39 has not,
// --height for a symbol of its standard's height, --ecc for a symbol without levels, the window's
// picture of a symbology the window does not draw): what the command line refuses, and what a
// CSV row naming that symbology is refused with. Nothing when they go together.
std::optional<std::string> SymbologyOptionsProblem(const Settings& settings);

} // namespace cli
