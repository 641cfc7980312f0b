#include "code39/bar39.h"

#include "Patterns.h"
#include "UpperCase.h"

#include <cmath>
#include <vector>

namespace code39 {

namespace {

// The narrow width follows the drawable height: 56, 96 and 120 pixels give 1, 2 and 3.
// Halves go to the even neighbour (60 gives 2, 100 gives 2); never below one pixel.
int NarrowWidthOld(double scaleHeight)
{
    const int n = int(std::nearbyint(scaleHeight / 40.0));
    return n < 1 ? 1 : n;
}

} // namespace

void DrawBarcode39Old(std::string text, surface::PictureSurface& pic)
{
    if (text.empty()) {
        pic.Cls();
        return;
    }

    const std::vector<TextChar> chars = UpperCased(text);
    text = Join(chars);

    pic.SetScaleMode(surface::PictureSurface::kPixels);
    pic.Cls();
    pic.ClearPicture();

    const int n = NarrowWidthOld(pic.ScaleHeight());
    const auto narrow = float(n);
    const auto th = float(pic.TextHeight(text));
    const auto tw = float(pic.TextWidth(text));

    std::vector<char32_t> codes;
    codes.reserve(chars.size() + 2);
    codes.push_back(kStartMarker);
    for (const TextChar& ch : chars)
        codes.push_back(ch.code);
    codes.push_back(kStopMarker);

    const auto top = float(pic.ScaleTop());
    const float bottom = top + float(pic.ScaleHeight()) - 1.5F * th;

    // L x 1.1 x 15N pixels: about 16.5 narrow widths a character, more than the 13 each one
    // takes, so no box is cut off at the right edge before the width is fitted.
    const int fifteenNarrow = n * 15;
    pic.SetWidth(pic.Width() * (double(codes.size()) * 1.1 * fifteenNarrow) / pic.ScaleWidth());

    // Boxes go strictly left to right, each starting where the last one ended.
    auto x = float(pic.ScaleLeft());
    const auto box = [&](float width, surface::Color color) {
        pic.LineBox(x, top, x + width, bottom, color);
        x += width;
    };
    for (const char32_t code : codes) {
        for (const char element : PatternOf(code)) {
            box(narrow, surface::kWhite);
            if (element == '1')
                box(narrow, surface::kBlack);
            else if (element == '2')
                box(2 * narrow, surface::kBlack);
        }
    }
    box(narrow, surface::kWhite);

    pic.SetWidth(pic.Width() * double(x + narrow) / pic.ScaleWidth());

    pic.SetCurrentX((float(pic.ScaleWidth()) - tw) / 2);
    pic.SetCurrentY(bottom + 0.25F * th);
    pic.Print(text);
}

} // namespace code39
