#pragma once

#include "export/Label.h"

#include <cstdint>
#include <optional>
#include <vector>

// What every symbology shares on its way to a label.
namespace symbols {

// Bars of a run of element widths in modules, bar first, from x.
std::vector<label::Bar> BarsOf(const std::vector<std::uint8_t>& elements, int x, int moduleWidth);

// A label around what it shows, from `left` to `right` and `top` to `bottom`: `margin` of white
// added above and below, the size rounded up to a multiple of 4 pixels (exact in PDF points too) and the rounding shared between
// the sides. `left` and `top` are where the label's origin falls.
struct Frame {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};
Frame FrameAround(int left, int right, int top, int bottom, int margin);

// Puts bars and caption on a white label: the quiet zone left and right of the bars, a little
// white above and below, the whole caption inside, and everything moved to the label's origin.
label::Label Place(std::vector<label::Bar> bars, int moduleWidth, int barTop, int barHeight, surface::Color barColor,
                   std::optional<label::Caption> caption, int captionHeight);

} // namespace symbols
