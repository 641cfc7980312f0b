#pragma once

#include "code128/Special128.h"

namespace code128::detail {

struct Measured {
    int height = 0;
    int width = 0;
};

// Lays the symbol out with the null pen and brush and returns its size; an orientation other
// than 0 measures as 0 x 0. Leaves the white brush, the black pen, white transparent text and,
// for a justified caption, its character extra selected; the caller's font is selected again.
Measured MeasureBarcode128(const BarcodeRequest& request, surface::DeviceContext& dc);

} // namespace code128::detail
