/*
 * Checks the measuring pass, which runs a request against a device context and returns the
 * symbol's width and height. Besides the returned size, the tests look at what the pass leaves
 * behind: changed pixels, selected objects, text colours and character spacing. That matters
 * because a justified caption does mark the image and its spacing stays set on the context for
 * whatever is drawn next. The remaining tests call the spacing and font helpers by themselves.
 */
#include "Fixture.h"

#include "code128/detail/CaptionFont.h"
#include "code128/detail/Measure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace code128test;
using code128::BarcodeRequest;
using code128::detail::CaptionFont;
using code128::detail::MeasureBarcode128;
using code128::detail::SetJustifiedSpacing;

TEST(Code128Measure, WidthDependsOnlyOnTheBarsAndHeightOnTheCaptionPlace)
{
    // A B with its check character at module 2: 57 modules from Left 20 to 134.
    const BarcodeRequest base = WindowRequest("AB", 2);
    const CaptionProbe probe(base);
    struct Case {
        std::string caption;
        int position, alignment, style;
        int height;
    };
    // The bars alone give 40 rows; a caption adds the gap of 4 and 13 for its line, 57 in all, and
    // one above the bars also adds the font's external leading. Alignment, style and a caption
    // wider than the bars change nothing.
    const Case cases[] = {
        {"", 1, 1, 1, 40},
        {"AB", 1, 1, 1, 4 + 40 + 13},
        {"AB", 1, 4, 1, 4 + 40 + 13},
        {"AB", 2, 1, 1, 4 + 40 + 13 + probe.tm.tmExternalLeading},
        {"AB", 2, 3, 1, 4 + 40 + 13 + probe.tm.tmExternalLeading},
        {"a caption far wider than the bars", 1, 2, 1, 4 + 40 + 13},
        {"AB", 1, 1, 14, 4 + 40 + 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.caption + "' position " + std::to_string(c.position) + " alignment " +
                     std::to_string(c.alignment));
        BarcodeRequest r = base;
        r.Caption = c.caption;
        r.CaptionPosition = c.position;
        r.CaptionAlignment = c.alignment;
        r.FontStyle = c.style;
        // The canvas starts grey, so white pixels left by the pass show up in the comparison with
        // the copy taken before it.
        Canvas canvas(300, 80);
        const surface::Image before = canvas.image;
        const auto measured = MeasureBarcode128(r, *canvas.dc);
        EXPECT_EQ(measured.width, 114);
        EXPECT_EQ(measured.height, c.height);
        // Bars lay out invisibly; only a justified caption is drawn, in white, inside its box
        // (where the background box then covers it).
        const int boxTop = c.position == 1 ? 1 + 40 + 4 : 1;
        // Below the bars the box starts at row 45, after the gap. Above them it starts at row 1
        // and the gap of 4 belongs to the box, so its bottom moves down by 4.
        const int boxBottom = boxTop + probe.tm.tmHeight + probe.tm.tmExternalLeading + (c.position == 1 ? 0 : 4);
        int changed = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 300; ++x)
                if (canvas.image.pixel(x, y) != before.pixel(x, y)) {
                    ++changed;
                    EXPECT_EQ(canvas.image.pixel(x, y), surface::kWhite);
                    EXPECT_TRUE(x >= 20 && x < 134 && y >= boxTop && y < boxBottom) << x << "," << y;
                }
        // Holds in both directions: alignment 4 must leave some white pixels, and the other
        // alignments must leave the image as it was.
        EXPECT_EQ(changed > 0, c.alignment == 4);
    }
}

TEST(Code128Measure, RotatedCaptionMeasuresNothing)
{
    // The caption is present in each of these requests, so the zero height shows that orientation
    // alone switches measuring off.
    for (const int orientation : {1, 2, 3}) {
        BarcodeRequest r = WindowRequest("AB", 2);
        r.Orientation = orientation;
        Canvas canvas(300, 80);
        const auto measured = MeasureBarcode128(r, *canvas.dc);
        EXPECT_EQ(measured.width, 0);
        EXPECT_EQ(measured.height, 0);
    }
}

TEST(Code128Measure, LeavesWhiteBrushBlackPenWhiteTransparentTextAndTheCallersFont)
{
    Canvas canvas(300, 80);
    DeviceContext& dc = *canvas.dc;
    DeviceContext::LogFont own;
    own.lfHeight = -20;
    const auto ownFont = dc.CreateFontIndirect(own);
    dc.SelectObject(ownFont);
    // The new brush's handle is read back from the context, since it is needed later to delete the
    // brush. Brush, text colour and background mode are all set to values the pass does not leave,
    // so a setting it failed to change would show.
    dc.SelectObject(dc.CreateSolidBrush(0x123456));
    const auto ownBrush = dc.CurrentBrush();
    dc.SetTextColor(0x00FF00);
    dc.SetBkMode(DeviceContext::OPAQUE);

    MeasureBarcode128(WindowRequest("AB", 2), dc);
    EXPECT_EQ(dc.CurrentBrush(), DeviceContext::GetStockObject(DeviceContext::WHITE_BRUSH));
    EXPECT_EQ(dc.CurrentPen(), DeviceContext::GetStockObject(DeviceContext::BLACK_PEN));
    EXPECT_EQ(dc.CurrentFont(), ownFont);
    EXPECT_EQ(dc.TextColor(), surface::kWhite);
    EXPECT_EQ(dc.BkMode(), DeviceContext::TRANSPARENT);
    EXPECT_EQ(dc.TextCharacterExtra(), 0); // only a justified caption spaces the text
    // Fonts, brushes and pens made during the pass must be gone again; one left over would make
    // this 3 or more.
    EXPECT_EQ(dc.LiveObjectCount(), 2);    // the caller's own font and brush
    // The white stock brush is now selected in place of the caller's, which leaves the caller free
    // to delete its own.
    EXPECT_TRUE(dc.DeleteObject(ownBrush));
}

TEST(Code128Measure, JustifiedCaptionLeavesItsSpacingSet)
{
    // The box is the bars' width; per character it is 57 / 2 = 28.5 at module 1 (to even: 28)
    // and 171 / 2 = 85.5 at module 3 (86).
    for (const auto& [m, perCharacter] : {std::pair{1, 28}, std::pair{3, 86}}) {
        BarcodeRequest r = WindowRequest("AB", m);
        r.CaptionAlignment = 4;
        const CaptionProbe probe(r);
        Canvas canvas(300, 80);
        // Nothing resets the spacing afterwards, so a later caption measured on this context would
        // be widened by it. Each round therefore uses a new canvas.
        MeasureBarcode128(r, *canvas.dc);
        EXPECT_EQ(canvas.dc->TextCharacterExtra(), perCharacter - probe.tm.tmAveCharWidth) << m;
    }
}

TEST(Code128Measure, JustifiedSpacingGoesNegativeInANarrowBox)
{
    Canvas canvas(10, 10);
    DeviceContext& dc = *canvas.dc;
    const auto font = dc.CreateFontIndirect(CaptionFont(WindowRequest("x")));
    // The font has to be selected first, because the spacing is worked out from the average
    // character width of the context's current font.
    dc.SelectObject(font);
    DeviceContext::TextMetric tm;
    dc.GetTextMetrics(tm);
    SetJustifiedSpacing(dc, {0, 0, 10, 20}, "ABCDE"); // 2 pixels a character
    EXPECT_EQ(dc.TextCharacterExtra(), 2 - tm.tmAveCharWidth);
    EXPECT_LT(dc.TextCharacterExtra(), 0);
    // The left edge of 5 shows that the box's width counts, not its right edge: 70010 - 5 = 70005.
    // The result replaces the spacing from the call before and is not added to it.
    SetJustifiedSpacing(dc, {5, 0, 70010, 20}, "AB"); // 70005 wraps to 4469 in 16 bits
    EXPECT_EQ(dc.TextCharacterExtra(), 2234 - tm.tmAveCharWidth);
}

TEST(Code128Measure, CaptionFontFollowsSizeStyleAndOrientation)
{
    struct Case {
        int style, orientation;
        std::int32_t weight;
        std::uint8_t italic, underline, strikeOut;
        std::int32_t escapement;
    };
    // Style 8 sets strike-out alone, and style 15 = 1 + 2 + 4 + 8 sets bold and all three flags.
    // Orientations 1 to 3 are quarter turns, 900 tenths of a degree each, so 3 gives 2700.
    const Case cases[] = {
        {0, 0, 400, 0, 0, 0, 3600},   {1, 0, 700, 0, 0, 0, 3600},   {6, 1, 400, 255, 1, 0, 900},
        {8, 2, 400, 0, 0, 1, 1800},   {15, 3, 700, 255, 1, 1, 2700},
    };
    Canvas canvas(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        BarcodeRequest r = WindowRequest("AB");
        r.FontStyle = c.style;
        r.Orientation = c.orientation;
        const DeviceContext::LogFont lf = CaptionFont(r);
        // 10 * 96 / 72 = 13.33, cut to 13. The minus sign asks for a character height rather than
        // a cell height.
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
    r.FontName = "Caf\u00E9 Sans";
    const DeviceContext::LogFont lf = CaptionFont(r);
    EXPECT_EQ(lf.lfHeight, -12); // 9 * 96 / 72
    EXPECT_STREQ(lf.lfFaceName.data(), "Caf\xE9 Sans");
}

} // namespace
