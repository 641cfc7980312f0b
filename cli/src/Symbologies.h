#pragma once

#include "symbols/Symbologies.h"

namespace cli {

using symbols::SymbologyName;
using symbols::SymbologyNames;
using symbols::SymbologyList;

} // namespace cli
