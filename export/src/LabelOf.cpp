#include "export/Label.h"

#include "surface/TextMeasure.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace label {

namespace {

// Bars of a run of element widths, bar first, from x.
std::vector<Bar> BarsOf(const std::vector<std::uint8_t>& elements, int x, int moduleWidth)
{
    std::vector<Bar> bars;
    bool isBar = true;
    for (const std::uint8_t modules : elements) {
        if (isBar)
            bars.push_back({x, modules * moduleWidth});
        x += modules * moduleWidth;
        isBar = !isBar;
    }
    return bars;
}

// A PDF page is sized in whole points, and a point is 4/3 of a window pixel: label sizes that
// are multiples of 4 pixels come out exact in every format.
constexpr int kSizeStep = 4;

int RoundUp(int value) { return (value + kSizeStep - 1) / kSizeStep * kSizeStep; }

// Puts bars and caption on a white label: the quiet zone left and right of the bars, a little
// white above and below, the whole caption inside, and everything moved to the label's origin.
Label Place(std::vector<Bar> bars, int moduleWidth, int barTop, int barHeight, surface::Color barColor,
            std::optional<Caption> caption, int captionHeight)
{
    Label label;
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
    const int width = RoundUp(right - left);
    const int height = RoundUp(bottom - top);
    left -= (width - (right - left)) / 2;
    top -= (height - (bottom - top)) / 2;

    label.width = width;
    label.height = height;
    for (Bar& bar : bars)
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

} // namespace

Label LabelOf(const code128::Layout& layout)
{
    std::optional<Caption> caption;
    if (layout.caption && !layout.caption->text.empty()) {
        const code128::TextLine& line = *layout.caption;
        caption = Caption{line.text,  layout.captionFont, line.x, line.clip.top, line.width,
                          layout.captionAscent, line.characterExtra, line.color};
    }
    return Place(BarsOf(layout.elements, layout.barLeft, layout.moduleWidth), layout.moduleWidth, layout.barTop,
                 layout.barHeight, layout.barColor, std::move(caption), layout.captionHeight);
}

Label LabelOf(const code39::Layout& layout)
{
    std::optional<Caption> caption;
    if (!layout.caption.empty()) {
        // Where the surface prints it: the worked-out position rounded to whole pixels.
        caption = Caption{layout.caption,
                          surface::LogFontOf(layout.captionFont),
                          int(std::lround(layout.captionX)),
                          int(std::lround(layout.captionY)),
                          layout.captionWidth,
                          layout.captionAscent,
                          0,
                          surface::kBlack};
    }
    return Place(BarsOf(layout.elements, layout.barLeft, layout.moduleWidth), layout.moduleWidth, layout.barTop,
                 layout.barHeight, surface::kBlack, std::move(caption), layout.captionHeight);
}

} // namespace label
