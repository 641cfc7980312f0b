#pragma once

#include "export/Label.h"

#include <cstdint>
#include <optional>
#include <vector>

// What every symbology shares on its way to a label.
namespace symbols {

// Bars of a run of element widths in modules, bar first, from x.
std::vector<label::Bar> BarsOf(const std::vector<std::uint8_t>& elements, int x, int moduleWidth);

// A label's width or height: rounded up to a multiple of 4 pixels, exact in PDF points too.
int RoundUpToSizeStep(int value);

// Puts bars and caption on a white label: the quiet zone left and right of the bars, a little
// white above and below, the whole caption inside, and everything moved to the label's origin.
label::Label Place(std::vector<label::Bar> bars, int moduleWidth, int barTop, int barHeight, surface::Color barColor,
                   std::optional<label::Caption> caption, int captionHeight);

} // namespace symbols
