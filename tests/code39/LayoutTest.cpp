#include "Preview.h"

#include "code39/Layout.h"
#include "code39/bar39.h"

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
        const int th = measure.metrics().tmHeight;
        EXPECT_EQ(layout.barTop, 0);
        EXPECT_EQ(layout.barHeight, code39test::RowsAbove(height - 1.5 * th));
        EXPECT_FLOAT_EQ(layout.captionX, (41.0F * float(narrow) - float(measure.advance("A"))) / 2);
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

namespace {

// The layout painted box by box, each bar its full height, on a cleared surface.
void PaintPlainly(const code39::Layout& layout, surface::PictureSurface& pic)
{
    pic.SetScaleMode(surface::PictureSurface::kPixels);
    pic.Cls();
    pic.SetWidth(double(layout.width) * surface::PictureSurface::kTwipsPerPixel);
    const double top = layout.barTop;
    const double bottom = layout.barTop + layout.barHeight;
    pic.LineBox(0, top, layout.whiteRight, bottom, surface::kWhite);
    int x = layout.barLeft;
    bool isBar = true;
    for (const std::uint8_t modules : layout.elements) {
        if (isBar)
            pic.LineBox(x, top, x + modules * layout.moduleWidth, bottom, surface::kBlack);
        x += modules * layout.moduleWidth;
        isBar = !isBar;
    }
    pic.SetCurrentX(layout.captionX);
    pic.SetCurrentY(layout.captionY);
    pic.Print(layout.caption);
}

// Bars drawn once and copied row to row, and only what they do not cover cleared: the same
// picture as box by box, on a surface that held a longer symbol before and on a fresh one.
TEST(Code39Layout, PaintingMatchesBoxByBoxOnAnySurface)
{
    for (const auto& [inner, points] : {std::pair{56, 8.0}, std::pair{96, 10.0}, std::pair{120, 14.0}, std::pair{30, 10.0}, std::pair{20, 10.0}}) {
        for (const std::string text : {"A", "CODE-39 $/+%", "WWW.QUILLMARSH.CO.UK/"}) {
            SCOPED_TRACE(testing::Message() << inner << " " << text);
            auto drawn = fixtures::Picture2(inner, points);
            code39::DrawBarcode39("A LONGER TEXT BEFORE THIS ONE", *drawn);
            code39::DrawBarcode39(text, *drawn);
            auto plain = fixtures::Picture2(inner, points);
            PaintPlainly(code39::LayoutBarcode39(text, plain->ScaleHeight(), plain->Font()), *plain);
            EXPECT_TRUE(drawn->image() == plain->image());
            EXPECT_EQ(drawn->CurrentY(), plain->CurrentY());
        }
    }
}

} // namespace
