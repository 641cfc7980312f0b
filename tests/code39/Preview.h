#pragma once

#include "Previews.h"
#include "surface/PictureSurface.h"

#include <memory>
#include <string>

namespace code39test {

inline constexpr surface::Color kBackground = 0xE0E0E0;

// The window's Code 39 preview after its bar-size handling.
inline std::unique_ptr<surface::PictureSurface> MakePreview(int heightPx, double points)
{
    return fixtures::Picture2(heightPx, points);
}

struct BarSize {
    int height;
    double points;
    int narrow;
};

// "Small", "Medium" and "Large".
inline constexpr BarSize kBarSizes[] = {{56, 8, 1}, {96, 10, 2}, {120, 14, 3}};

// Row `y` read from the left edge as Code 39 elements, as long as it stays white or black:
// w/W a narrow/wide space, b/B a narrow/wide bar; a run of any other width shows as "<px>".
inline std::string ElementsOfRow(const surface::Image& img, int y, int narrow)
{
    std::string out;
    int x = 0;
    while (x < img.width()) {
        const surface::Color c = img.pixel(x, y);
        if (c != surface::kWhite && c != surface::kBlack)
            break;
        int end = x;
        while (end < img.width() && img.pixel(end, y) == c)
            ++end;
        const int run = end - x;
        const bool bar = c == surface::kBlack;
        if (run == narrow)
            out += bar ? 'b' : 'w';
        else if (run == 2 * narrow)
            out += bar ? 'B' : 'W';
        else
            out.append(1, '<').append(std::to_string(run)).append(1, '>');
        x = end;
    }
    return out;
}

// Rows painted by boxes that span from 0 to `bottom`: those whose centres lie above it.
inline int RowsAbove(double bottom)
{
    int rows = 0;
    while (rows + 0.5 < bottom)
        ++rows;
    return rows;
}

} // namespace code39test
