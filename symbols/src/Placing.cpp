#include "Placing.h"

#include "symbols/LabelOf.h"

#include <algorithm>
#include <climits>

namespace symbols {

std::vector<label::Bar> BarsOf(const std::vector<std::uint8_t>& elements, int x, int moduleWidth)
{
    std::vector<label::Bar> bars;
    bool isBar = true;
    for (const std::uint8_t modules : elements) {
        if (isBar)
            bars.push_back({x, modules * moduleWidth});
        x += modules * moduleWidth;
        isBar = !isBar;
    }
    return bars;
}

namespace {

// A PDF page is sized in whole points, and a point is 4/3 of a window pixel: label sizes that
// are multiples of 4 pixels come out exact in every format.
constexpr int kSizeStep = 4;

} // namespace

int RoundUpToSizeStep(int value) { return (value + kSizeStep - 1) / kSizeStep * kSizeStep; }

label::Label Place(std::vector<label::Bar> bars, int moduleWidth, int barTop, int barHeight, surface::Color barColor,
                   std::optional<label::Caption> caption, int captionHeight)
{
    label::Label label;
    label.moduleWidth = moduleWidth;
    label.barColor = barColor;
    const int quiet = kQuietZoneModules * moduleWidth;
    const int margin = 2 * moduleWidth;

    int left = INT_MAX, right = INT_MIN, top = barTop, bottom = barTop + barHeight;
    if (!bars.empty()) {
        left = bars.front().x - quiet;
        right = bars.back().x + bars.back().width + quiet;
    }
    if (caption) {
        left = std::min(left, caption->x);
        right = std::max(right, caption->x + caption->width);
        top = std::min(top, caption->y);
        bottom = std::max(bottom, caption->y + captionHeight);
    }
    if (left > right)
        left = right = 0;
    top -= margin;
    bottom += margin;

    // What rounding up adds is shared between the two sides.
    const int width = RoundUpToSizeStep(right - left);
    const int height = RoundUpToSizeStep(bottom - top);
    left -= (width - (right - left)) / 2;
    top -= (height - (bottom - top)) / 2;

    label.width = width;
    label.height = height;
    for (label::Bar& bar : bars)
        bar.x -= left;
    label.bars = std::move(bars);
    label.barTop = barTop - top;
    label.barHeight = barHeight;
    if (caption) {
        caption->x -= left;
        caption->y -= top;
        label.caption = std::move(caption);
    }
    return label;
}

} // namespace symbols
