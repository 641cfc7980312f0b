/*
 * Draws random texts through DrawBarcode39Old and DrawBarcode39 on two surfaces prepared alike and
 * requires the same outcome from both. Pixel size, scale mode and current position are compared
 * first, then the images pixel by pixel. One generator with a fixed seed picks the text, height,
 * point size and face, so a failing case comes up again on the next run. Agreement is all it
 * shows: whether the bars are right is not checked here.
 */
#include "Preview.h"

#include "code39/bar39.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

// Two pieces are lone bytes, \xC3 and \xFF. No piece begins with a UTF-8 continuation byte, so
// \xC3 stays broken whatever follows it.
const std::vector<std::string> kPieces = {
    "A", "z", "0", "9", " ", "-", ".", "$", "/", "+", "%", "*", "#", "@", "!", "\u00E9",
    "\u00FF", "\u0161", "\u00DF", "\u20AC", "\xC3", "\xFF", "\u4E2D", "\x01", "abc"};

struct Face {
    const char* name;
    bool bold, italic;
};
const Face kFaces[] = {{"MS Sans Serif", true, false}, {"MS Sans Serif", false, true},
                       {"Arial", false, false}, {"Courier New", true, true}};

TEST(Code39OldNewPath, EveryPixelAndSurfaceStateAgree)
{
    constexpr int kTexts = 3000;
    std::mt19937 rng(1812);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int heights[] = {56, 96, 120, 20, 60, 100, 150};
    const double points[] = {8, 10, 14, 9.75, 3, 24};
    long long pixels = 0, differing = 0;
    for (int i = 0; i < kTexts; ++i) {
        std::string text;
        const int length = pick(0, 24);
        for (int k = 0; k < length; ++k)
            text += kPieces[std::size_t(pick(0, int(kPieces.size()) - 1))];
        // The upper bounds here and below are the last indices of the three tables and must follow
        // their lengths.
        const int height = heights[pick(0, 6)];
        const double size = points[pick(0, 5)];
        const Face& face = kFaces[pick(0, 3)];
        SCOPED_TRACE("text '" + text + "' height " + std::to_string(height) + " points " + std::to_string(size));
        auto oldPic = code39test::MakePreview(height, size);
        auto newPic = code39test::MakePreview(height, size);
        for (auto* pic : {oldPic.get(), newPic.get()}) {
            pic->SetFont(face.name, size, face.bold, face.italic);
            // Half of them start in twips, as a surface that was never switched to pixels.
            if (i % 2)
                pic->SetScaleMode(surface::PictureSurface::kTwips);
        }
        code39::DrawBarcode39Old(text, *oldPic);
        code39::DrawBarcode39(text, *newPic);
        // Sizes are asserted first because the loops below read both images within the old
        // surface's bounds.
        ASSERT_EQ(oldPic->PixelWidth(), newPic->PixelWidth());
        ASSERT_EQ(oldPic->PixelHeight(), newPic->PixelHeight());
        ASSERT_EQ(oldPic->ScaleMode(), newPic->ScaleMode());
        ASSERT_EQ(oldPic->CurrentX(), newPic->CurrentX());
        ASSERT_EQ(oldPic->CurrentY(), newPic->CurrentY());
        for (int y = 0; y < oldPic->PixelHeight(); ++y)
            for (int x = 0; x < oldPic->PixelWidth(); ++x) {
                ++pixels;
                differing += oldPic->image().pixel(x, y) != newPic->image().pixel(x, y);
            }
        ASSERT_EQ(differing, 0);
    }
    std::cout << "Code 39: " << kTexts << " texts, " << pixels << " pixels compared, " << differing << " differ\n";
}

} // namespace
