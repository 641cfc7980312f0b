#pragma once

#include "Settings.h"

#include <string>
#include <vector>

namespace cli {

// One -s name: what it makes and what text it takes.
struct SymbologyName {
    const char* name;
    Symbology symbology;
    symbols::Kind kind; // for Symbology::Library
    const char* accepts;
};

const std::vector<SymbologyName>& SymbologyNames();

// The -s name of the settings' symbology.
std::string NameOf(const Settings& settings);

// --list-symbologies: every name with what it accepts, one a line.
std::string SymbologyList();

} // namespace cli
