#pragma once

#include "surface/PictureSurface.h"
#include "surface/Text.h"

#include <string>

namespace code39 {

// Draws the Code 39 symbol of `text` (UTF-8) with its caption on `pic` and fits the surface's
// width to the symbol. An empty text only clears the surface.
void DrawBarcode39(std::string text, surface::PictureSurface& pic);
// The same for a text decoded and checked where it entered.
void DrawBarcode39(const surface::Text& text, surface::PictureSurface& pic);

} // namespace code39
