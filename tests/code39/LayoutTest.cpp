#include "Preview.h"

#include "code39/Layout.h"

#include <gtest/gtest.h>

namespace {

std::string Widths(const std::vector<std::uint8_t>& elements)
{
    std::string out;
    for (std::uint8_t e : elements)
        out += char('0' + e);
    return out;
}

TEST(Code39Layout, ElementsAndSizesOfAShortTextByHand)
{
    // '*' is bWbwBwBwb and 'A' BwbwbWbwB, a narrow space between characters.
    const surface::PictureFont font{"MS Sans Serif", 8, true, false};
    const surface::TextMeasure measure(font);
    for (const auto& [height, narrow] : {std::pair{56, 1}, std::pair{120, 3}}) {
        SCOPED_TRACE(height);
        const code39::Layout layout = code39::LayoutBarcode39("a", height, font);
        EXPECT_EQ(Widths(layout.elements), "121121211" "1" "211112112" "1" "121121211");
        EXPECT_EQ(layout.moduleWidth, narrow);
        EXPECT_EQ(layout.barLeft, narrow);          // after the first character's leading space
        EXPECT_EQ(layout.whiteRight, 40 * narrow);  // three characters of 13 and the closing space
        EXPECT_EQ(layout.width, 41 * narrow);
        EXPECT_EQ(layout.caption, "A");
        const int th = measure.Metrics().tmHeight;
        EXPECT_EQ(layout.barTop, 0);
        EXPECT_EQ(layout.barHeight, code39test::RowsAbove(height - 1.5 * th));
        EXPECT_FLOAT_EQ(layout.captionX, (41.0F * float(narrow) - float(measure.Advance("A"))) / 2);
        EXPECT_FLOAT_EQ(layout.captionY, float(height) - 1.25F * float(th));
    }
}

TEST(Code39Layout, CharactersWithoutPatternAddNoElements)
{
    const surface::PictureFont font{"MS Sans Serif", 10, true, false};
    EXPECT_EQ(code39::LayoutBarcode39("A#@", 96, font).elements, code39::LayoutBarcode39("A", 96, font).elements);
    EXPECT_EQ(code39::LayoutBarcode39("A#@", 96, font).caption, "A#@");
}

} // namespace
