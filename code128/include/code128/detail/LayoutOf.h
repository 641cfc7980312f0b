#pragma once

#include "code128/Layout.h"

#include <cstdint>
#include <vector>

namespace code128::detail {

// The layout of a checked request around a run of element widths (bar first, empty for a
// rotated symbol): what LayoutBarcode128 does once it has the bars. A justified caption spreads
// the request's Text.
Layout LayoutOfElements(const BarcodeRequest& request, std::vector<std::uint8_t> elements, int characterExtra);

} // namespace code128::detail
