#include "symbols/LabelOf.h"

#include "Placing.h"

#include "surface/TextMeasure.h"

#include <cmath>

namespace symbols {

using label::Bar;
using label::Caption;
using label::Label;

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
    Label label = Place(BarsOf(layout.elements, layout.barLeft, layout.moduleWidth), layout.moduleWidth, layout.barTop,
                        layout.barHeight, surface::kBlack, std::move(caption), layout.captionHeight);
    // Code 39 has narrow and wide elements only: a printed label may take another ratio.
    for (const label::Bar& bar : label.bars) {
        label.elementEdges.push_back(bar.x);
        label.elementEdges.push_back(bar.x + bar.width);
    }
    return label;
}

} // namespace symbols
