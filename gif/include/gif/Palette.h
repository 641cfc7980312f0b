#pragma once

#include "surface/Color.h"

#include <array>
#include <cstdint>

namespace gif {

// The palette an RGB picture is captured onto, the 125-colour cube: entry 25 * b + 5 * g + r has
// the levels 0, 64, 128, 192, 255 for its red, green and blue level numbers r, g, b; entries 125
// to 255 are black.
const std::array<surface::Color, 256>& CubePalette();

// Index of the cube colour nearest to `c`. Nearest means the smallest squared distance in
// RGB; the cube is a product of one level set per channel, so that is the nearest level of
// each channel on its own, a tie going to the darker level.
std::uint8_t CubeIndex(surface::Color c);

} // namespace gif
