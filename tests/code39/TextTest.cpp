/*
 * Covers how text is treated before and while it is drawn: lower case becomes upper case, an empty
 * text only clears, and characters without a pattern appear in the caption but add no bars. The
 * tests compare whole images or, through BarsOf, just the rows above the caption, so that bars and
 * caption can be judged apart.
 */
#include "Preview.h"

#include "code39/Layout.h"
#include "code39/bar39.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using code39test::kBackground;
using code39test::MakePreview;
using code39test::RowsAbove;
using surface::Image;

TEST(Code39Text, LowerCaseDrawsAndPrintsAsUpperCase)
{
    struct Case {
        const char* lower;
        const char* upper;
    };
    constexpr Case kCases[] = {
        {"abc", "ABC"},
        {"code 39-x.", "CODE 39-X."},
        {"zürich", "ZÜRICH"},
        {"àéîõøþ", "ÀÉÎÕØÞ"},
        {"ÿšœž1", "ŸŠŒŽ1"}, // one character each, also where the upper case leaves Latin-1
        {"x÷×", "X÷×"},     // ÷ sits among the small letters but is none
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.lower);
        auto lower = MakePreview(96, 10);
        auto upper = MakePreview(96, 10);
        code39::DrawBarcode39(c.lower, *lower);
        code39::DrawBarcode39(c.upper, *upper);
        EXPECT_EQ(lower->ScaleWidth(), upper->ScaleWidth());
        EXPECT_TRUE(lower->image() == upper->image());
        EXPECT_EQ(code39::LayoutBarcode39(c.lower, lower->ScaleHeight(), lower->Font()).caption, c.upper);
    }
}

TEST(Code39Text, EmptyTextOnlyClears)
{
    auto pic = MakePreview(96, 10);
    code39::DrawBarcode39("AB", *pic);
    pic->SetScaleMode(surface::PictureSurface::kTwips);
    // At 15 twips a pixel this is 200 pixels, the width expected below. Mode and width are changed
    // after the first draw so that an empty draw that touched either would be noticed.
    pic->SetWidth(3000);

    code39::DrawBarcode39("", *pic);
    EXPECT_EQ(pic->ScaleMode(), surface::PictureSurface::kTwips);
    EXPECT_EQ(pic->Width(), 3000);
    EXPECT_EQ(pic->pixelHeight(), 96);
    EXPECT_TRUE(pic->image() == Image(200, 96, kBackground));
}

// The bar rows of a drawn symbol, cut off where the caption band starts.
Image BarsOf(surface::PictureSurface& pic, const std::string& text)
{
    code39::DrawBarcode39(text, pic);
    // The result is a pixel row count, so both heights have to be in pixels. With a text height of
    // 15 the limit is 96 - 22.5 = 73.5, which gives 73 rows.
    const int rows = RowsAbove(pic.ScaleHeight() - 1.5 * pic.TextHeight(text));
    Image bars(pic.pixelWidth(), rows, 0);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < pic.pixelWidth(); ++x)
            bars.setPixel(x, y, pic.image().pixel(x, y));
    return bars;
}

TEST(Code39Text, CharactersWithoutPatternLeaveNoGapButShowInTheCaption)
{
    auto plain = MakePreview(96, 10);
    const Image expectedBars = BarsOf(*plain, "AB");
    // Taken after BarsOf has drawn "AB", so it holds that symbol together with its caption.
    const Image plainImage = plain->image();

    std::string skipped[] = {"!", "\"", "#", "&", "'", "(", ")", ",", ":", ";", "<", "=", "?", "@",
                             "[", "\\", "]", "^", "_", "`", "{", "|", "}", "~", "\x7f",
                             "é", "ß", "€", "日"};
    for (const std::string& c : skipped) {
        SCOPED_TRACE("'" + c + "'");
        auto pic = MakePreview(96, 10);
        EXPECT_TRUE(BarsOf(*pic, "A" + c + "B") == expectedBars);
        // For \x7f only the bars are compared; nothing is claimed about its caption.
        if (c != "\x7f") {
            EXPECT_FALSE(pic->image() == plainImage) << "caption lost the character";
        }
    }
    // A byte that is no UTF-8 draws no bars either.
    auto pic = MakePreview(96, 10);
    // The literal is split because a hex escape takes in every hex digit after it, and B is one.
    EXPECT_TRUE(BarsOf(*pic, "A\xff" "B") == expectedBars);
}

} // namespace
