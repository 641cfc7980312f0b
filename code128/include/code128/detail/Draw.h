#pragma once

#include "code128/detail/Measure.h"

namespace code128::detail {

// Paints the background box, the bars and the caption of the checked request `work` measured
// as `measured`, then (upright symbols only) sets the drawn size in `work` and copies it over
// `caller`. Leaves the null brush, the black pen, the caption colour and transparent text
// selected, and the caller's font. Returns 0.
std::int32_t DrawSymbol128(BarcodeRequest& work, surface::DeviceContext& dc, Measured measured,
                           BarcodeRequest& caller);

} // namespace code128::detail

namespace code128::detail {
std::int32_t DrawBarcode128Old(BarcodeRequest& request, surface::DeviceContext& hDc);
}
