#pragma once

#include "export/Label.h"
#include "export/Png.h"
#include "surface/Image.h"


namespace label::detail {

// Four pixels for each 1/96-inch window pixel: 384 dpi.
inline constexpr int kPngScale = 4;

// The PNG label's pixels as palette indices, made the quick way: bar rows copied from one
// painted row, the painter used only on the rows the caption or the white margins cover.
// False when they need more colours than a palette holds. `picture`'s storage is reused.
bool PngRaster(const Label& label, IndexedPicture& picture);

// The same pixels with every one painted through the painter: what PngRaster must equal.
surface::Image PaintedPngRaster(const Label& label);

} // namespace label::detail
