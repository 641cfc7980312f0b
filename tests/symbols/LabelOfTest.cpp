#include "Labels.h"

#include <gtest/gtest.h>

namespace {

using labeltest::Code128Label;
using labeltest::Code39Label;

TEST(LabelOf, QuietZonesOfAtLeastTenModulesAndTheCaptionInside)
{
    struct Case {
        const char* name;
        label::Label label;
        int module;
    };
    const Case cases[] = {
        {"128 small", Code128Label("AB", 1), 1},
        {"128 large", Code128Label("AB", 3), 3},
        {"128 wide caption", symbols::LabelOf(code128::LayoutBarcode128([] {
             auto r = fixtures::WindowRequest("A", 1);
             r.Caption = "a caption far wider than the bars of this symbol";
             return r;
         }())), 1},
        {"39 medium", Code39Label("a", 2), 2},
        {"39 long", Code39Label("HELLO WORLD 0123", 3), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const label::Label& l = c.label;
        ASSERT_FALSE(l.bars.empty());
        EXPECT_EQ(l.moduleWidth, c.module);
        EXPECT_GE(l.bars.front().x, 10 * c.module);
        EXPECT_GE(l.width - (l.bars.back().x + l.bars.back().width), 10 * c.module);
        // Whole points in a PDF: sizes are multiples of 4 pixels.
        EXPECT_EQ(l.width % 4, 0);
        EXPECT_EQ(l.height % 4, 0);
        EXPECT_GT(l.barTop, 0);
        ASSERT_TRUE(l.caption);
        EXPECT_GE(l.caption->x, 0);
        EXPECT_LE(l.caption->x + l.caption->width, l.width);
        EXPECT_GE(l.caption->y, 0);
        EXPECT_LT(l.caption->y + l.caption->ascent, l.height);
    }
}

TEST(LabelOf, Code128AtModuleTwoByHand)
{
    // 57 modules of 2 pixels; 20 pixels of quiet zone either side make 154, rounded up to 156
    // with the extra pixel on each side.
    const label::Label l = Code128Label("AB", 2);
    EXPECT_EQ(l.width, 156);
    EXPECT_EQ(l.bars.front().x, 21);
    EXPECT_EQ(l.bars.front().width, 4);  // Start B opens with a bar of 2 modules
    EXPECT_EQ(l.bars.back().x + l.bars.back().width, 21 + 114);
    EXPECT_EQ(l.bars.size(), 3u + 3 + 3 + 3 + 4);
    EXPECT_EQ(l.barHeight, 40);
    EXPECT_EQ(l.caption->text, "AB");
    EXPECT_EQ(l.caption->color, 0x0000FFu); // red, as the window draws it
    // The caption 4 rows under the bars, as in the window.
    EXPECT_EQ(l.caption->y, l.barTop + 40 + 4);
    // White of 2 modules above the bars and below the caption's 16-pixel line: 4 + 40 + 4 + 16
    // + 4 = 68, already a multiple of 4.
    EXPECT_EQ(l.barTop, 4);
    EXPECT_EQ(l.height, 68);
}

TEST(LabelOf, Code39AtNarrowWidthTwoByHand)
{
    // '*', 'A', '*': 3 x 13 narrow widths less the leading space of the first, 38 x 2 = 76
    // pixels from the first bar to the last, and 40 pixels of quiet zone: 116 wide.
    const label::Label l = Code39Label("a", 2);
    EXPECT_EQ(l.width, 116);
    EXPECT_EQ(l.bars.front().x, 20);
    EXPECT_EQ(l.bars.back().x + l.bars.back().width, 96);
    EXPECT_EQ(l.bars.size(), 15u);
    EXPECT_EQ(l.caption->text, "A");
    // White of 2 modules above the bars and below the caption's 15-pixel line, which starts 4
    // rows under the 73 rows of bars: 4 + 73 + 4 + 15 + 4 = 100.
    EXPECT_EQ(l.barTop, 4);
    EXPECT_EQ(l.barHeight, 73);
    EXPECT_EQ(l.caption->y, 4 + 73 + 4);
    EXPECT_EQ(l.height, 100);
}

} // namespace
