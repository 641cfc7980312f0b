#pragma once

#include "gif/Palette.h"
#include "surface/Color.h"
#include "surface/Image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gif::detail {

// A picture read as palette indices, one row at a time, with its 256-entry palette. It holds a
// shallow copy of the image: drawing on the original detaches the original, so the rows read
// here stay those of the picture as it was when the capture began, and no second copy of the
// whole picture is ever made.
class RowCapture {
public:
    explicit RowCapture(const surface::Image& picture);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const std::array<surface::Color, 256>& palette() const { return palette_; }
    bool cubePalette() const { return cubePalette_; } // an RGB picture mapped onto the cube

    // The indices of row y, top row first, converted where needed into `scratch`, which the
    // caller owns (valid until its next use): threads that each bring their own may read rows
    // at once.
    const std::uint8_t* row(int y, std::vector<std::uint8_t>& scratch) const;
    // Row y (from 1) holds the same pixels as the row above it.
    bool sameAsAbove(int y) const;

private:
    surface::Image image_;
    std::array<surface::Color, 256> palette_{};
    bool cubePalette_ = false;
};

// The palette index to make transparent: the first entry of exactly `color`; when none matches,
// the index a pixel of that colour is captured as (the nearest cube colour for an RGB picture,
// the nearest palette entry by the same measure for a palette picture).
std::uint8_t TransparentIndex(const RowCapture& picture, surface::Color color);

} // namespace gif::detail
