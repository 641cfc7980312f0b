#pragma once

#include "surface/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace label {

// A picture of at most 256 colours: one palette index a pixel, rows top to bottom.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<surface::Color> palette;
    std::vector<std::uint8_t> pixels; // width * height indices into palette
    std::vector<std::uint8_t> alpha = {}; // each palette entry's opacity, 255 past the end
};

// The same given a row at a time: rows[y] points at row y's `width` indices. Rows that are alike
// may share one pointer, which is also the quickest way to say that they are.
struct IndexedRows {
    int width = 0;
    int height = 0;
    std::vector<surface::Color> palette;
    std::vector<const std::uint8_t*> rows;
    std::vector<std::uint8_t> alpha = {}; // each palette entry's opacity, 255 past the end
};

// The picture as a palette PNG file at `dotsPerMetre` on both axes, with as few bits a pixel
// (1, 2, 4 or 8) as its palette needs. Empty when the picture is not one a PNG can hold (no
// pixels, no palette or more than 256 colours, an index outside it).
std::string PngOf(const IndexedPicture& picture, std::uint32_t dotsPerMetre);
std::string PngOf(const IndexedRows& picture, std::uint32_t dotsPerMetre);

} // namespace label
