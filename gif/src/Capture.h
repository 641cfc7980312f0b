#pragma once

#include "surface/Color.h"
#include "surface/Image.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gif::detail {

// A picture reduced to one palette index per pixel, top row first, with a 256-entry palette.
// It is a copy, so the picture may change while the file is being coded.
struct CapturedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices; // width * height, row by row
    std::array<surface::Color, 256> palette{};
    bool cubePalette = false; // true when the picture was mapped onto the colour cube

    const std::uint8_t* row(int y) const
    {
        return indices.data() + std::size_t(y) * std::size_t(width);
    }
};

// The 125-colour cube: entry 25 * b + 5 * g + r has the levels 0, 64, 128, 192, 255 for its
// red, green and blue level numbers r, g, b; entries 125 to 255 are black.
const std::array<surface::Color, 256>& CubePalette();

// Index of the cube colour nearest to `c`. Nearest means the smallest squared distance in
// RGB; the cube is a product of one level set per channel, so that is the nearest level of
// each channel on its own, a tie going to the darker level.
std::uint8_t CubeIndex(surface::Color c);

// An RGB picture is mapped onto the cube; a palette picture keeps its palette and indices.
CapturedPicture Capture(const surface::Image& picture);

// The palette index to make transparent: the first entry of exactly `color`; when none matches,
// the index a pixel of that colour is captured as (the nearest cube colour for an RGB picture,
// the nearest palette entry by the same measure for a palette picture).
std::uint8_t TransparentIndex(const CapturedPicture& picture, surface::Color color);

} // namespace gif::detail
