#pragma once

#include "surface/DeviceContext.h"
#include "surface/PictureSurface.h"
#include "surface/Text.h"
#include "surface/TextMeasure.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace code39 {

// Everything a drawn Code 39 symbol is, in the surface's pixels; painters turn it into pictures.
struct Layout {
    // Start, the characters that have a pattern, stop: element widths in modules (a narrow
    // element is one module, a wide one two), bar first, left to right.
    std::vector<std::uint8_t> elements;
    int moduleWidth = 1; // the narrow width
    int barLeft = 0;
    int barTop = 0;
    int barHeight = 0;   // rows covered, from barTop
    // White from the left edge to the closing space, bars included: [0, whiteRight) x bar rows.
    int whiteRight = 0;
    // The drawable width the surface is fitted to; the caption band and the last module keep
    // the surface's own background.
    int width = 0;

    std::string caption; // the upper-cased text, UTF-8
    surface::PictureFont captionFont;
    // Top left of the caption line, in pixels as worked out (the surface rounds when it prints).
    float captionX = 0;
    float captionY = 0;
    int captionWidth = 0;
    int captionHeight = 0;
    int captionAscent = 0;

    bool operator==(const Layout&) const = default;
};

// The layout of a non-empty text on a surface `drawableHeight` pixels high that writes in `font`:
// of a checked text value, or of UTF-8 decoded here.
Layout LayoutBarcode39(const surface::Text& text, double drawableHeight, const surface::PictureFont& font);
Layout LayoutBarcode39(std::string_view text, double drawableHeight, const surface::PictureFont& font);
// The same with the narrow width given (at least 1), for a surface whose pixels are not the
// window's: a screen drawing the symbol with more pixels to a module.
Layout LayoutBarcode39(const surface::Text& text, double drawableHeight, const surface::PictureFont& font,
                       int narrowWidth);

// Clears the surface and paints the layout on it in pixels, fitting its width; the caption is
// printed in the surface's font and fore colour.
void PaintBarcode39(const Layout& layout, surface::PictureSurface& pic);

} // namespace code39
