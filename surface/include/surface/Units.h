#pragma once

#include <cmath>

// The one home of the picture's units: pictures are laid out at a fixed 96 pixels an inch on
// both axes, whatever the screen, and fonts and vector labels are sized in points of 1/72 inch.
namespace surface {

inline constexpr int kPixelsPerInch = 96;
inline constexpr int kPointsPerInch = 72;
// 3/4 point a window pixel: what SVG and PDF labels are sized in.
inline constexpr double kPointsPerPixel = double(kPointsPerInch) / kPixelsPerInch;

// A font size in points as whole pixels, halves away from zero.
inline int PixelsOfPoints(double points)
{
    return int(std::lround(points * kPixelsPerInch / kPointsPerInch));
}

} // namespace surface
