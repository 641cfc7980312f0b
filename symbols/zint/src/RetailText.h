#pragma once

#include "symbols/LibrarySymbol.h"

#include <string>
#include <string_view>

namespace symbols::detail {

// The mod-10 check digit of GS1 numbers (EAN, UPC, ITF-14, GTIN): weights 3 and 1 from the right.
char Mod10CheckDigit(std::string_view digits);

// A UPC-E number (number system, six digits) written out as the UPC-A number it stands for,
// without check digit: what its check digit is computed over.
std::string UpcEExpanded(std::string_view numberSystemAndSix);

// Where an add-on begins in `data` ('+' and its digits), or npos.
std::size_t AddOnAt(std::string_view data);

} // namespace symbols::detail
