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

int RoundUpToSizeStep(int value) { return (value + kSizeStep - 1) / kSizeStep * kSizeStep; }

} // namespace

Frame FrameAround(int left, int right, int top, int bottom, int margin)
{
    top -= margin;
    bottom += margin;
    Frame frame;
    frame.width = RoundUpToSizeStep(right - left);
    frame.height = RoundUpToSizeStep(bottom - top);
    // What rounding up adds is shared between the two sides.
    frame.left = left - (frame.width - (right - left)) / 2;
    frame.top = top - (frame.height - (bottom - top)) / 2;
    return frame;
}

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
    const Frame frame = FrameAround(left, right, top, bottom, margin);
    left = frame.left;
    top = frame.top;
    label.width = frame.width;
    label.height = frame.height;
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
