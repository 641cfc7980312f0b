#pragma once

#include "code128/Layout.h"
#include "surface/Text.h"

#include <cstdint>
#include <vector>

namespace code128::detail {

// The layout of a checked request around a run of element widths (bar first, empty for a
// rotated symbol): what LayoutBarcode128 does once it has the bars. A justified caption spreads
// `text`, the request's Text decoded.
Layout LayoutOfElements(const BarcodeRequest& request, const surface::Text& text, std::vector<std::uint8_t> elements,
                        int characterExtra);

} // namespace code128::detail
