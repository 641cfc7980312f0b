#pragma once

#include "Settings.h"

#include "symbols/Symbologies.h"

#include <string>

namespace cli {

using symbols::SymbologyName;
using symbols::SymbologyNames;
using symbols::SymbologyList;

// The -s name of the settings' symbology.
std::string NameOf(const Settings& settings);

} // namespace cli
