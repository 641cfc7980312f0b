#pragma once

#include "symbols/LibrarySymbol.h"

#include <string>
#include <string_view>

namespace symbols::detail {

// A UPC-E number (number system, six digits) written out as the UPC-A number it stands for,
// without check digit: what its check digit is computed over.
std::string UpcEExpanded(std::string_view numberSystemAndSix);

// Where an add-on begins in `data` ('+' and its digits), or npos.
std::size_t AddOnAt(std::string_view data);

} // namespace symbols::detail
