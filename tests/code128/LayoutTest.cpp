/*
 * Checks the layout worked out for a Code 128 request, with no drawing involved: element widths,
 * the bar and background boxes, caption placement and the caption font. The tests take a request
 * from WindowRequest, change a field or two and compare the returned Layout with numbers worked
 * out by hand. Where a size depends on the installed font, a CaptionProbe built on the request
 * supplies the metrics, so the expectations follow the font instead of fixing its size. The last
 * two tests call the spacing and font helpers directly.
 */
#include "Fixture.h"

#include "code128/Layout.h"
#include "code128/detail/CaptionFont.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace {

using namespace code128test;
using code128::BarcodeRequest;
using code128::LayoutBarcode128;
using code128::detail::CaptionFont;
using code128::detail::JustifiedExtra;

// Joins the element widths into one digit string, so they compare with the usual pattern notation
// and a mismatch prints readably. This needs widths below 10; Code 128 elements are 1 to 4 modules
// wide.
std::string Widths(const std::vector<std::uint8_t>& elements)
{
    std::string out;
    for (std::uint8_t e : elements)
        out += char('0' + e);
    return out;
}

TEST(Code128Layout, ElementsOfAShortTextByHand)
{
    // Start B, A (33), B (34), the check value (104 + 33 + 2 * 34) mod 103 = 102, the stop.
    BarcodeRequest r = WindowRequest("AB", 2);
    code128::Layout layout = LayoutBarcode128(r);
    EXPECT_EQ(Widths(layout.elements), "211214" "111323" "131123" "411131" "2331112");
    EXPECT_EQ(layout.moduleWidth, 2);
    EXPECT_EQ(layout.barLeft, 20);
    EXPECT_EQ(layout.barTop, 1);
    EXPECT_EQ(layout.barHeight, 40);
    // Without the check character; a DLE is SHIFT (98) then its code set A value (80).
    r.AddChecksum = 0;
    // '1' is value 49 - 32 = 17 in code set B, hence 123221. Set B has no control characters, so
    // the DLE (code 16) takes a SHIFT and then 16 + 64 = 80.
    r.Text = "1\x10";
    EXPECT_EQ(Widths(LayoutBarcode128(r).elements), "211214" "123221" "411311" "111242" "2331112");
}

TEST(Code128Layout, SizesAndBoxesOfTheWindowsSymbol)
{
    // 57 modules at 2 pixels from Left 20: the bars end at 134, the background one column on.
    const BarcodeRequest base = WindowRequest("AB", 2);
    const CaptionProbe probe(base);
    BarcodeRequest r = base;
    r.Caption.clear();
    code128::Layout layout = LayoutBarcode128(r);
    EXPECT_EQ(layout.renderedWidth, 114);
    EXPECT_EQ(layout.renderedHeight, 41);
    EXPECT_EQ(layout.background, (DeviceContext::Rect{20, 1, 135, 41}));
    EXPECT_FALSE(layout.caption);

    layout = LayoutBarcode128(base);
    // The gap of 4 and the caption line join the 40 bar rows, with 2 more rows on top. Without a
    // caption only 1 is added, giving the 41 above.
    EXPECT_EQ(layout.renderedHeight, 40 + 4 + probe.tm.tmHeight + 2);
    ASSERT_TRUE(layout.caption);
    const int cx = probe.width("AB");
    EXPECT_EQ(layout.caption->width, cx);
    EXPECT_EQ(layout.caption->clip, (DeviceContext::Rect{20, 45, 134, 45 + probe.tm.tmHeight}));
    // Centred between the bars' edges by integer division: a caption 17 pixels wide would start at
    // (154 - 17) / 2 = 68, leaving the odd pixel on the right.
    EXPECT_EQ(layout.caption->x, (20 + 134 - cx) / 2);
    EXPECT_EQ(layout.caption->color, kRed);
    EXPECT_FALSE(layout.hiddenCaption);
    EXPECT_EQ(layout.captionAscent, probe.tm.tmAscent);

    // Above the bars: the caption line, the gap and one more row before the first bar row.
    r = base;
    r.CaptionPosition = 2;
    layout = LayoutBarcode128(r);
    EXPECT_EQ(layout.barTop, 1 + probe.tm.tmHeight + 4 + 1);
    // Unlike the clip below the bars, this one takes in the gap of 4.
    EXPECT_EQ(layout.caption->clip, (DeviceContext::Rect{20, 1, 134, 1 + probe.tm.tmHeight + 4}));
}

TEST(Code128Layout, JustifiedCaptionIsFirstSpreadOverTheBarsInWhite)
{
    // The first box is the bars' width; per character it is 57 / 2 = 28.5 at module 1 (to even:
    // 28) and 171 / 2 = 85.5 at module 3 (86).
    for (const auto& [m, perCharacter] : {std::pair{1, 28}, std::pair{3, 86}}) {
        // The two module widths tell rounding to even apart from the other rules: rounding halves
        // up would give 29 at module 1, and cutting off would give 85 at module 3.
        BarcodeRequest r = WindowRequest("AB", m);
        r.CaptionAlignment = 4;
        const CaptionProbe probe(r);
        const code128::Layout layout = LayoutBarcode128(r);
        ASSERT_TRUE(layout.hiddenCaption) << m;
        EXPECT_EQ(layout.hiddenCaption->characterExtra, perCharacter - probe.tm.tmAveCharWidth) << m;
        EXPECT_EQ(layout.hiddenCaption->color, surface::kWhite);
        EXPECT_EQ(layout.hiddenCaption->clip.top, 1 + 40 + 4);
        EXPECT_EQ(layout.hiddenCaption->clip.bottom, 1 + 40 + 4 + probe.tm.tmHeight + probe.tm.tmExternalLeading);
        // The data line starts at the box's left edge, its clip shrunk to the spread line.
        ASSERT_TRUE(layout.caption);
        EXPECT_EQ(layout.caption->x, 20);
        EXPECT_EQ(layout.caption->clip.right, 20 + layout.caption->width);
    }
    // Other alignments lay nothing out in white.
    EXPECT_FALSE(LayoutBarcode128(WindowRequest("AB", 2)).hiddenCaption);
}

TEST(Code128Layout, CaptionsMeasureWithTheSpacingTheContextKeeps)
{
    const BarcodeRequest r = WindowRequest("AB", 2);
    const int plain = LayoutBarcode128(r, 0).caption->width;
    // The spacing is added after every character, the last one included, so two characters grow by
    // 2 * 3 = 6 and not by 3.
    EXPECT_EQ(LayoutBarcode128(r, 3).caption->width, plain + 2 * 3);
    EXPECT_EQ(LayoutBarcode128(r, 3).caption->characterExtra, 3);
}

TEST(Code128Layout, RotatedSymbolHasNoBarsNoCaptionAndNoSize)
{
    for (const int orientation : {1, 2, 3}) {
        BarcodeRequest r = WindowRequest("AB", 2);
        r.Orientation = orientation;
        const code128::Layout layout = LayoutBarcode128(r);
        EXPECT_FALSE(layout.upright);
        EXPECT_TRUE(layout.elements.empty());
        EXPECT_FALSE(layout.caption);
        EXPECT_EQ(layout.renderedWidth, 0);
    }
}

TEST(Code128Layout, EqualRequestsGiveEqualLayouts)
{
    const BarcodeRequest r = WindowRequest("Hello", 3);
    const code128::Layout a = LayoutBarcode128(r);
    const code128::Layout copy = a;
    EXPECT_EQ(LayoutBarcode128(r), copy);
    BarcodeRequest other = r;
    // One changed field that moves the caption is enough to make the layouts differ.
    other.CaptionGap = 5;
    EXPECT_NE(LayoutBarcode128(other), a);
}

TEST(Code128Layout, JustifiedSpacingGoesNegativeInANarrowBoxAndWrapsIn16Bits)
{
    // 10 / 5 gives 2 pixels a character, less the average width of 8: -6, which pulls the
    // characters together.
    EXPECT_EQ(JustifiedExtra(10, 5, 8), 2 - 8);
    // 70005 - 65536 = 4469, and 4469 / 2 = 2234.5 rounds to the even 2234.
    EXPECT_EQ(JustifiedExtra(70005, 2, 8), 2234 - 8); // 70005 wraps to 4469
}

TEST(Code128Layout, CaptionFontFollowsSizeStyleAndOrientation)
{
    struct Case {
        int style, orientation;
        std::int32_t weight;
        std::uint8_t italic, underline, strikeOut;
        std::int32_t escapement;
    };
    // The style is a sum of bits: 1 bold, 2 italic, 4 underline, 8 strike-out. So 6 is italic and
    // underlined at normal weight, and 15 is all four. Italic is stored as 255 while the other two
    // flags are 1. Escapement is in tenths of a degree, and the upright orientation gives a full
    // turn, 3600, rather than 0.
    const Case cases[] = {
        {0, 0, 400, 0, 0, 0, 3600},   {1, 0, 700, 0, 0, 0, 3600},   {6, 1, 400, 255, 1, 0, 900},
        {8, 2, 400, 0, 0, 1, 1800},   {15, 3, 700, 255, 1, 1, 2700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        BarcodeRequest r = WindowRequest("AB");
        r.FontStyle = c.style;
        r.Orientation = c.orientation;
        const DeviceContext::LogFont lf = CaptionFont(r);
        EXPECT_EQ(lf.lfHeight, -13); // 10 pt at 96 pixels per inch
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfEscapement, c.escapement);
        EXPECT_EQ(lf.lfOrientation, 0);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic, c.italic);
        EXPECT_EQ(lf.lfUnderline, c.underline);
        EXPECT_EQ(lf.lfStrikeOut, c.strikeOut);
        EXPECT_EQ(lf.lfCharSet, 0);
        EXPECT_EQ(lf.lfOutPrecision, 3);
        EXPECT_EQ(lf.lfClipPrecision, 2);
        EXPECT_EQ(lf.lfQuality, 1);
        EXPECT_EQ(lf.lfPitchAndFamily, 2);
        EXPECT_STREQ(lf.lfFaceName.data(), "Courier New");
    }
    BarcodeRequest r = WindowRequest("AB");
    r.FontSize = 9;
    // The name goes in as UTF-8 and must come out in Windows-1252, where the accented letter is
    // the single byte E9.
    r.FontName = "Caf\u00E9 Sans";
    const DeviceContext::LogFont lf = CaptionFont(r);
    EXPECT_EQ(lf.lfHeight, -12); // 9 * 96 / 72
    EXPECT_STREQ(lf.lfFaceName.data(), "Caf\xE9 Sans");
}

} // namespace
