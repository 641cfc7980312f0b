#include "Fixture.h"
#include "code128/Layout.h"
#include "code128/detail/SymbolSet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace code128test;
using code128::BarcodeRequest;
using code128::DrawBarcode128;

constexpr surface::Color kWhite = surface::kWhite;

// Whether row `y` holds any pixel of colour `c` between columns x0 and x1.
bool RowHas(const surface::Image& img, int y, int x0, int x1, surface::Color c)
{
    for (int x = x0; x < x1; ++x)
        if (img.pixel(x, y) == c)
            return true;
    return false;
}

// Worked examples. "Hello" is Start B, five characters and the check character, 11 modules
// each, and the 13-module stop: 90 modules. The caption face (Liberation Mono standing in for
// Courier New, 13 pixels) is 15 pixels high with 2 of internal leading and 8 pixels a character,
// so "Hello" is 40 pixels wide and the long caption 384, wider than the bars at module 1 and 3.
TEST(Code128Draw, RenderedSizeForEveryCaptionCase)
{
    const std::string wide = "a caption far wider than the bars of this symbol";
    {
        const CaptionProbe probe(WindowRequest("Hello", 1));
        ASSERT_EQ(probe.width("Hello"), 40) << "the caption face these examples were worked out in";
        ASSERT_EQ(probe.width(wide), 384);
        ASSERT_EQ(probe.tm.tmHeight, 15);
        ASSERT_EQ(probe.tm.tmInternalLeading, 2);
    }
    struct Case {
        std::string caption;
        int position; // 1 below the bars, 2 above
        int module;
        int width, height;
    };
    // Heights: 40 of bars and 1 of top margin without a caption; with one, 40 + a gap of 4 + the
    // 15 of the caption + 2. A caption wider than the bars sets the width: 384 + 2 x 2.
    const Case cases[] = {
        {"", 1, 1, 90, 41},     {"Hello", 1, 1, 90, 61},  {"Hello", 2, 1, 90, 61},
        {wide, 1, 1, 388, 61},  {wide, 2, 1, 388, 61},    {"", 1, 3, 270, 41},
        {"Hello", 1, 3, 270, 61}, {"Hello", 2, 3, 270, 61}, {wide, 1, 3, 388, 61},
        {wide, 2, 3, 388, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.caption + "' position " + std::to_string(c.position) + " module " +
                     std::to_string(c.module));
        BarcodeRequest r = WindowRequest("Hello", c.module);
        r.Caption = c.caption;
        r.CaptionPosition = c.position;
        Canvas canvas(700, 100);
        ASSERT_EQ(DrawBarcode128(r, *canvas.dc), 0);
        EXPECT_EQ(r.RenderedWidth, c.width);
        EXPECT_EQ(r.RenderedHeight, c.height);
    }
}

TEST(Code128Draw, WithoutCaptionBackgroundIsTheBarsRowsAndOneColumnMore)
{
    BarcodeRequest r = WindowRequest("AB", 2);
    r.Caption.clear();
    Canvas canvas(300, 60);
    ASSERT_EQ(DrawBarcode128(r, *canvas.dc), 0);
    const int right = 20 + 114; // the column just right of the stop pattern
    for (const int y : {1, 20, 40}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(ModulesOfRow(canvas.image, y, 20, right, 2), SymbolModules({33, 34, 102}));
        EXPECT_EQ(canvas.image.pixel(19, y), kSurfaceGrey);
        EXPECT_EQ(canvas.image.pixel(right, y), kWhite);
        EXPECT_EQ(canvas.image.pixel(right + 1, y), kSurfaceGrey);
    }
    for (const int y : {0, 41})
        EXPECT_FALSE(RowHas(canvas.image, y, 0, 300, kWhite) || RowHas(canvas.image, y, 0, 300, surface::kBlack));
}

TEST(Code128Draw, CaptionBelowSitsCaptionGapUnderTheBars)
{
    BarcodeRequest r = WindowRequest("Hello", 2);
    const CaptionProbe probe(r);
    const int cy = probe.height("Hello");
    Canvas canvas(300, 100);
    ASSERT_EQ(DrawBarcode128(r, *canvas.dc), 0);
    const int x1 = 20 + r.RenderedWidth;
    EXPECT_EQ(FirstBlack(canvas.image, 1), 20);
    EXPECT_EQ(FirstBlack(canvas.image, 40), 20);
    for (int y = 41; y < 45; ++y) // CaptionGap rows, background only
        EXPECT_FALSE(RowHas(canvas.image, y, 0, 300, surface::kBlack) || RowHas(canvas.image, y, 0, 300, kRed)) << y;
    const auto ink = BoundsOf(canvas.image, kRed);
    EXPECT_GE(ink.top, 45);
    EXPECT_LE(ink.bottom, 45 + cy);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, x1);
    // The background ends on row y1 - 2, y1 = Top + BarHeight + CaptionGap + tmHeight + 2.
    const int lastRow = 1 + 40 + 4 + probe.tm.tmHeight;
    EXPECT_EQ(canvas.image.pixel(x1, lastRow), kWhite);
    EXPECT_EQ(canvas.image.pixel(x1, lastRow + 1), kSurfaceGrey);
    EXPECT_EQ(r.RenderedHeight, lastRow + 1);
}

TEST(Code128Draw, CaptionAboveLeavesCaptionGapPlusOneRows)
{
    BarcodeRequest r = WindowRequest("Hello", 2);
    r.CaptionPosition = 2;
    const CaptionProbe probe(r);
    const int cy = probe.height("Hello");
    Canvas canvas(300, 100);
    ASSERT_EQ(DrawBarcode128(r, *canvas.dc), 0);
    const int barTop = 1 + cy + 4 + 1;
    EXPECT_EQ(FirstBlack(canvas.image, barTop - 1), -1);
    EXPECT_EQ(FirstBlack(canvas.image, barTop), 20);
    EXPECT_EQ(FirstBlack(canvas.image, barTop + 39), 20);
    EXPECT_EQ(FirstBlack(canvas.image, barTop + 40), -1);
    const auto ink = BoundsOf(canvas.image, kRed);
    EXPECT_GE(ink.top, 1);
    EXPECT_LE(ink.bottom, 1 + cy);
    for (int y = 1 + cy; y < barTop; ++y)
        EXPECT_FALSE(RowHas(canvas.image, y, 0, 300, surface::kBlack) || RowHas(canvas.image, y, 0, 300, kRed)) << y;
}

TEST(Code128Draw, CaptionWiderThanTheBarsWidensTheBackgroundAndCentresTheBars)
{
    // "AB" at module 1 is 57 pixels wide.
    const int mw = 57;
    BarcodeRequest base = WindowRequest("AB", 1);
    base.FontName = "Arial"; // proportional, so a caption can be made any width
    const CaptionProbe probe(base);
    ASSERT_EQ(probe.tm.tmInternalLeading, 2) << "the caption face these examples were worked out in";
    // A caption of cx pixels makes the background cx + 2 x 2 wide once cx passes the bars' 57,
    // and the bars start half the excess further in: Left + (cx + 4 - 57) / 2, a half going to
    // the even column (22.5 -> 22, 23.5 -> 24, 24.5 -> 24).
    // cx 58, 59, 60 leave an excess of 5, 6, 7: halves, whole, halves.
    struct Case {
        int cx;
        int left;
        int width;
        int xs;
    };
    const Case cases[] = {
        {57, 20, 57, 20}, {57, 21, 57, 21}, // no wider than the bars: the bars' width, at Left
        {58, 20, 62, 22}, {58, 21, 62, 24}, // 22.5, 23.5
        {59, 20, 63, 23}, {59, 21, 63, 24}, // 23, 24
        {60, 20, 64, 24}, {60, 21, 64, 24}, // 23.5, 24.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cx " + std::to_string(c.cx) + " Left " + std::to_string(c.left));
        const auto caption = probe.captionOfWidth(c.cx);
        ASSERT_TRUE(caption.has_value());
        BarcodeRequest r = base;
        r.Caption = *caption;
        r.Left = c.left;
        Canvas canvas(300, 100);
        ASSERT_EQ(DrawBarcode128(r, *canvas.dc), 0);
        EXPECT_EQ(r.RenderedWidth, c.width);
        EXPECT_EQ(FirstBlack(canvas.image, 10), c.xs);
        EXPECT_EQ(ModulesOfRow(canvas.image, 10, c.xs, c.xs + mw, 1), SymbolModules({33, 34, 102}));
        const int x1 = c.left + r.RenderedWidth;
        EXPECT_EQ(canvas.image.pixel(x1, 10), kWhite);
        EXPECT_EQ(canvas.image.pixel(x1 + 1, 10), kSurfaceGrey);
    }
}

TEST(Code128Draw, HalfPixelCentringRoundsToTheEvenColumn)
{
    // cx + 2 IL - MW = 5: Left 20 puts the bars at 22, Left 21 at 24.
    BarcodeRequest base = WindowRequest("AB", 1);
    base.FontName = "Arial"; // proportional, so a caption can be made any width
    const CaptionProbe probe(base);
    const int cx = 57 + 5 - 2 * probe.tm.tmInternalLeading;
    if (cx <= 57)
        GTEST_SKIP() << "the caption font's internal leading is too large for this example";
    for (const auto& [left, xs] : {std::pair{20, 22}, std::pair{21, 24}}) {
        BarcodeRequest r = base;
        r.Caption = probe.captionOfWidth(cx).value();
        r.Left = left;
        Canvas canvas(300, 100);
        ASSERT_EQ(DrawBarcode128(r, *canvas.dc), 0);
        EXPECT_EQ(FirstBlack(canvas.image, 10), xs) << left;
    }
}

TEST(Code128Draw, LeftCenterAndRightAllCentreTheCaption)
{
    surface::Image images[3];
    for (int alignment = 1; alignment <= 3; ++alignment) {
        BarcodeRequest r = WindowRequest("Hello", 2);
        r.Caption = "Hi";
        r.CaptionAlignment = alignment;
        Canvas canvas(300, 100);
        ASSERT_EQ(DrawBarcode128(r, *canvas.dc), 0);
        images[alignment - 1] = canvas.image;
    }
    EXPECT_EQ(images[0], images[1]);
    EXPECT_EQ(images[0], images[2]);
    const auto ink = BoundsOf(images[0], kRed);
    const int boxCentre2 = 20 + 20 + 180; // twice the centre of columns 20..200
    EXPECT_NEAR(ink.left + ink.right, boxCentre2, 3);
}

TEST(Code128Draw, JustifiedCaptionSpreadsTheDataFromTheBoxsLeftEdge)
{
    BarcodeRequest r = WindowRequest("Hello", 2);
    r.CaptionAlignment = 4;
    const CaptionProbe probe(r);
    Canvas canvas(300, 100);
    ASSERT_EQ(DrawBarcode128(r, *canvas.dc), 0);
    // The box is the bars' 180 pixels: 36 a character.
    EXPECT_EQ(canvas.dc->textCharacterExtra(), 36 - probe.tm.tmAveCharWidth);
    const auto ink = BoundsOf(canvas.image, kRed);
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.left, 22);
    EXPECT_GT(ink.right, 20 + 4 * 36); // the fifth letter starts four steps on
}

TEST(Code128Draw, JustifiedCaptionThatRunsBackwardsDrawsNothingLeftOfTheSymbol)
{
    // Bars 3.67 million pixels wide wrap the 16-bit box width to 888: a spacing of -29 pixels a
    // character, and a line that ends 114 pixels left of where it starts.
    BarcodeRequest r = WindowRequest("Md]]]dF", 32767);
    r.CaptionAlignment = 4;
    r.CaptionPosition = 2;
    r.FontName = "Liberation Serif";
    r.FontSize = 18;
    r.FontStyle = 14;
    r.BarHeight = 69;
    r.Left = 57;
    r.Top = -1;
    r.CaptionGap = 17;
    r.CaptionColor = 0x4B00B2;
    Canvas canvas(222, 95);
    ASSERT_EQ(DrawBarcode128(r, *canvas.dc), 0);
    EXPECT_LT(canvas.dc->textCharacterExtra(), 0);
    // The background starts at Left; nothing lies left of it.
    for (int y = 0; y < canvas.image.height(); ++y)
        for (int x = 0; x < r.Left; ++x)
            ASSERT_EQ(canvas.image.pixel(x, y), kSurfaceGrey) << x << ", " << y;
}

TEST(Code128Draw, SymbolStartingAboveThePictureShowsItsLowerRows)
{
    // Bars from row -28 to row 1: the two rows inside the picture are those of a symbol drawn
    // lower down, from its 29th row on.
    struct Case {
        const char* name;
        std::string caption;
    };
    const Case cases[] = {{"no caption", ""}, {"caption below", "R:@"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarcodeRequest above = WindowRequest("R:@", 1);
        above.Caption = c.caption;
        above.BarHeight = 30;
        above.Top = -28;
        BarcodeRequest inside = above;
        inside.Top = 2;
        Canvas cut(120, 40);
        Canvas whole(120, 70);
        ASSERT_EQ(DrawBarcode128(above, *cut.dc), 0);
        ASSERT_EQ(DrawBarcode128(inside, *whole.dc), 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(cut.image.pixel(x, y), whole.image.pixel(x, y + 30)) << x << ", " << y;
    }
}

TEST(Code128Draw, ColoursComeFromTheRequest)
{
    BarcodeRequest r = WindowRequest("Hello", 2);
    r.BarColor = 0x004000;
    r.BackColor = 0x00FFFF;
    r.CaptionColor = 0x800080;
    Canvas canvas(300, 100);
    ASSERT_EQ(DrawBarcode128(r, *canvas.dc), 0);
    EXPECT_EQ(canvas.image.pixel(20, 5), 0x004000u);      // first bar of Start B
    EXPECT_EQ(canvas.image.pixel(20 + 4, 5), 0x00FFFFu);  // the space after its first bar
    EXPECT_EQ(canvas.dc->textColor(), 0x800080u);
    EXPECT_NE(BoundsOf(canvas.image, 0x800080).right, -1);
}

TEST(Code128Draw, RepeatedCallsLeakNothingAndLeaveTheStatedSelection)
{
    Canvas canvas(700, 100);
    DeviceContext& dc = *canvas.dc;
    DeviceContext::LogFont own;
    own.lfHeight = -11;
    const auto ownFont = dc.CreateFontIndirect(own);
    dc.SelectObject(ownFont);
    for (int i = 0; i < 60; ++i) {
        BarcodeRequest r = WindowRequest("www.quillmarsh.co.uk", 1 + i % 3);
        r.CaptionPosition = 1 + i % 2;
        r.CaptionAlignment = 1 + i % 4;
        r.Caption = i % 5 == 0 ? "" : r.Text;
        r.Orientation = i % 7 == 0 ? 1 : 0;
        r.FontStyle = i % 16;
        ASSERT_EQ(DrawBarcode128(r, dc), 0);
        ASSERT_EQ(dc.liveObjectCount(), 1) << i;
        EXPECT_EQ(dc.currentFont(), ownFont);
        EXPECT_EQ(dc.currentBrush(), DeviceContext::GetStockObject(DeviceContext::NULL_BRUSH));
        EXPECT_EQ(dc.currentPen(), DeviceContext::GetStockObject(DeviceContext::BLACK_PEN));
        EXPECT_EQ(dc.textColor(), kRed);
        EXPECT_EQ(dc.bkMode(), DeviceContext::TRANSPARENT);
    }
}

} // namespace

namespace {

// Bars drawn one row high and copied down: the picture is the one full-height bars give (drawing
// them again over it changes nothing), and no row outside the bars' rows holds a bar.
TEST(Code128Draw, BarsCopiedRowToRowAreFullHeightBars)
{
    using namespace code128test;
    // A caption wider than the bars leaves a margin of background either side of them.
    for (const int m : {1, 2, 3}) {
        for (const int position : {1, 2}) {
            for (const char* caption : {"Rows 0123", "a caption far wider than the bars of this symbol"}) {
                SCOPED_TRACE(testing::Message()
                             << "module " << m << " position " << position << " caption " << caption);
                Canvas canvas;
                code128::BarcodeRequest r = WindowRequest("Rows 0123", m);
                r.CaptionPosition = position;
                r.Caption = caption;
                ASSERT_EQ(code128::DrawBarcode128(r, *canvas.dc), 0);
                const code128::Layout layout = code128::LayoutBarcode128(r);
                surface::Image again = canvas.image;
                {
                    DeviceContext dc(again);
                    BlackBars bars(dc);
                    code128::detail::DrawPattern128(dc, layout.barLeft, layout.barTop, layout.barHeight, m,
                                                    layout.elements);
                }
                EXPECT_TRUE(again == canvas.image);
                // Across the background, every row of the bars is their first: bars on the background.
                const DeviceContext::Rect& bg = layout.background;
                for (int y = layout.barTop; y < layout.barTop + layout.barHeight; ++y)
                    for (int x = bg.left; x < bg.right; ++x) {
                        const surface::Color c = canvas.image.pixel(x, layout.barTop);
                        ASSERT_TRUE(c == surface::kBlack || c == surface::kWhite) << x;
                        ASSERT_EQ(canvas.image.pixel(x, y), c) << x << "," << y;
                    }
                for (const int y : {layout.barTop - 1, layout.barTop + layout.barHeight})
                    for (int x = layout.barLeft; x < layout.barLeft + 30; ++x)
                        EXPECT_NE(canvas.image.pixel(x, y), surface::kBlack) << x << "," << y;
            }
        }
    }
}

} // namespace
