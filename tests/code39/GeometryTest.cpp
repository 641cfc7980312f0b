/*
 * Draws Code 39 symbols into pictures and checks where the pixels land and how the picture is
 * resized. With N the narrow width and L the character count including start and stop, the fitted
 * width is N x (13 x L + 2): 13 N for each character, N for a closing white box and N of
 * background margin. Bars fill the rows down to one and a half text heights above the bottom, and
 * the caption sits in the band below. The expected positions are worked out from these formulas,
 * using the picture's own text measurements.
 */
#include "Preview.h"

#include "code39/bar39.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using code39test::kBackground;
using code39test::kBarSizes;
using code39test::MakePreview;
using code39test::RowsAbove;
using surface::Color;
using surface::Image;
using surface::kBlack;
using surface::kWhite;

TEST(Code39Geometry, NarrowWidthFollowsTheDrawableHeight)
{
    // Each row agrees with height / 40 rounded half to even and raised to at least 1: 60 gives 1.5
    // and so 2, 100 gives 2.5 and so 2, 180 gives 4.5 and so 4.
    struct Case {
        int height;
        int narrow;
    };
    // 0.5 rounds to 0 and is raised to 1; 1.5 and 3.5 round up to even, 2.5 down.
    constexpr Case kCases[] = {{19, 1}, {20, 1}, {56, 1}, {59, 1}, {60, 2},  {96, 2},
                               {100, 2}, {119, 3}, {120, 3}, {140, 4}, {180, 4}};
    for (const Case& c : kCases) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        auto pic = MakePreview(c.height, 8);
        code39::DrawBarcode39("AB", *pic);
        // Start, two characters and stop, the closing box and the margin.
        EXPECT_EQ(pic->ScaleWidth(), c.narrow * (13 * 4 + 2));
    }
}

TEST(Code39Geometry, CharactersBarsAndMarginSitWhereTheLayoutPutsThem)
{
    for (const auto& size : kBarSizes) {
        for (const std::string text : {"A", "ABC", "CODE-39", "HELLO WORLD", "0123456789$/+%"}) {
            SCOPED_TRACE("'" + text + "' at height " + std::to_string(size.height));
            auto pic = MakePreview(size.height, size.points);
            code39::DrawBarcode39(text, *pic);
            const Image& img = pic->image();
            const int n = size.narrow;
            // Start and stop are not in the text but take up the same 13 N each.
            const int l = int(text.size()) + 2;

            ASSERT_EQ(pic->ScaleWidth(), n * (13 * l + 2));
            ASSERT_EQ(pic->ScaleHeight(), size.height);

            const int barRows = RowsAbove(size.height - 1.5 * pic->TextHeight(text));
            // With no bar rows the column checks below would prove nothing.
            ASSERT_GT(barRows, 0);
            // For "A" at N = 2, L is 3, so the symbol ends at column 80 and the margin is columns
            // 80 and 81 of 82.
            const int symbolEnd = 13 * n * l + n; // after the closing white box
            for (int x = 0; x < img.width(); ++x) {
                // The top row serves as the reference for its column; every other bar row has to
                // match it, which proves the bars run straight down without breaks.
                const Color top = img.pixel(x, 0);
                if (x < symbolEnd) {
                    ASSERT_TRUE(top == kWhite || top == kBlack) << "column " << x;
                } else {
                    ASSERT_EQ(top, kBackground) << "margin column " << x;
                }
                for (int y = 1; y < barRows; ++y)
                    ASSERT_EQ(img.pixel(x, y), top) << "column " << x << " row " << y;
                // Black is allowed here because the caption's glyphs are black; white would mean
                // that a gap or the closing box reaches into the band.
                for (int y = barRows; y < img.height(); ++y)
                    ASSERT_NE(img.pixel(x, y), kWhite) << "caption band, column " << x << " row " << y;
            }

            // Each character opens with its white gap right after the last bar of the one before.
            for (int p = 1; p <= l; ++p) {
                const int start = 13 * n * (p - 1);
                EXPECT_EQ(img.pixel(start, 0), kWhite) << "character " << p;
                // The first character has no column before it, and start - 1 would be -1.
                if (p > 1) {
                    EXPECT_EQ(img.pixel(start - 1, 0), kBlack) << "character " << p;
                }
            }
            for (int x = symbolEnd - n; x < symbolEnd; ++x) {
                EXPECT_EQ(img.pixel(x, 0), kWhite) << "closing box column " << x;
            }
        }
    }
}

// A value of -1 means no ink was found. The right edge is exclusive, so right - left is the width
// in columns.
struct Ink {
    int left = -1, top = -1, right = -1;
};

// Bounding columns and first row of the fore-colour pixels at or below row `fromRow`.
Ink InkOf(const Image& img, int fromRow)
{
    Ink ink;
    for (int y = fromRow; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == kBlack) {
                if (ink.top < 0)
                    ink.top = y;
                // The -1 has to be tested for, since std::min would keep it for good; std::max
                // below drops it by itself.
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
            }
    return ink;
}

TEST(Code39Geometry, CaptionIsCentredOnTheFittedWidthBelowTheBars)
{
    for (const auto& size : kBarSizes) {
        for (const std::string text : {"A", "ABC", "W1", "HELLO WORLD"}) {
            SCOPED_TRACE("'" + text + "' at height " + std::to_string(size.height));
            auto pic = MakePreview(size.height, size.points);
            code39::DrawBarcode39(text, *pic);
            const double th = pic->TextHeight(text);
            const double tw = pic->TextWidth(text);

            // Where the glyphs' ink lies relative to the point the text is printed at.
            auto ref = MakePreview(size.height, size.points);
            // Printing 20 columns in leaves room for ink that starts left of the print position,
            // so offset.left - 20 may be negative.
            ref->SetCurrentX(20);
            ref->SetCurrentY(0);
            ref->Print(text);
            const Ink offset = InkOf(ref->image(), 0);
            ASSERT_GE(offset.left, 0);

            const double bottom = size.height - 1.5 * th;
            const Ink ink = InkOf(pic->image(), RowsAbove(bottom));
            ASSERT_GE(ink.left, 0) << "no caption drawn";
            // The centring uses the width after fitting, so it is read only once the barcode is
            // drawn.
            const double centredX = (pic->ScaleWidth() - tw) / 2;
            // The computed position can be fractional while ink lies on whole pixels, hence the
            // half-pixel tolerance.
            EXPECT_LE(std::abs(ink.left - (offset.left - 20) - centredX), 0.5);
            EXPECT_EQ(ink.right - ink.left, offset.right - offset.left);
            // The caption starts a quarter text height below the bars. With a text height of 16 in
            // a picture 96 high, the bars end at 72 and the caption starts at 76, leaving 4 below
            // it.
            EXPECT_LE(std::abs(ink.top - offset.top - (bottom + 0.25 * th)), 0.5);
        }
    }
}

TEST(Code39Geometry, PictureWithNoWidthIsFittedToo)
{
    // Characters without a pattern add nothing to L. "?" leaves only start and stop, so at N = 1
    // the width is 13 x 2 + 2 = 28; "AB" at height 96 has N = 2 and L = 4, so 108.
    struct Case {
        const char* text;
        int height;
        int width; // N x (13 x L + 2) for the L characters with a pattern, start and stop included
    };
    // "\x05w?=" keeps only W: the 0/0 of an empty picture once left it 0 wide and 0 high.
    constexpr Case kCases[] = {{"\x05w?=", 1, 41}, {"AB", 96, 108}, {"?", 56, 28}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("'") + c.text + "' at height " + std::to_string(c.height));
        surface::PictureSurface pic("Picture2", 0, c.height * surface::PictureSurface::kTwipsPerPixel, kBackground);
        code39::DrawBarcode39(c.text, pic);
        // Both the reported size and the image behind it are checked, so a resize that changes
        // just one of them fails.
        EXPECT_EQ(pic.pixelWidth(), c.width);
        EXPECT_EQ(pic.pixelHeight(), c.height);
        EXPECT_EQ(pic.image().width(), c.width);
        EXPECT_EQ(pic.image().height(), c.height);
    }
}

} // namespace
