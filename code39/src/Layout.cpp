#include "code39/Layout.h"

#include "Patterns.h"
#include "UpperCase.h"

#include "surface/Windows1252.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace code39 {

namespace {

// The narrow width follows the drawable height: 56, 96 and 120 pixels give 1, 2 and 3.
// Halves go to the even neighbour (60 gives 2, 100 gives 2); never below one pixel.
int NarrowWidth(double scaleHeight)
{
    const int n = int(std::nearbyint(scaleHeight / 40.0));
    return n < 1 ? 1 : n;
}

// The rows whose centres lie between two heights, as a surface box covers them.
std::pair<int, int> CoveredRows(double a, double b)
{
    return {int(std::ceil(std::min(a, b) - 0.5)), int(std::ceil(std::max(a, b) - 0.5))};
}

// The layout of an upper-cased caption of at most `count` characters; `eachCode(caption, add)`
// calls `add` with the code of each, in order.
template <typename EachCode>
Layout LayoutOf(std::string caption, std::size_t count, EachCode eachCode, double drawableHeight,
                const surface::PictureFont& font, int n)
{
    Layout layout;
    layout.caption = std::move(caption);
    layout.captionFont = font;
    layout.moduleWidth = n;

    const surface::TextMeasure measure(font);
    layout.captionHeight = measure.metrics().tmHeight;
    layout.captionAscent = measure.metrics().tmAscent;
    layout.captionWidth = measure.advance(layout.caption);
    const auto th = float(layout.captionHeight);
    const auto tw = float(layout.captionWidth);

    // The bars end one and a half caption lines above the lower edge.
    const float top = 0;
    const float bottom = top + float(drawableHeight) - 1.5F * th;
    const auto [firstRow, endRow] = CoveredRows(top, bottom);
    layout.barTop = firstRow;
    layout.barHeight = endRow - firstRow;

    // The first character's opening space is margin; every other element is drawn. Each
    // character ends with a bar, so the closing narrow space follows the last one.
    // Room for every character first, cut to what was written after: a copy of each
    // character's elements, not an insert.
    const std::span<const std::uint8_t> start = ElementsOf(kStartMarker);
    layout.elements.resize(start.size() * (count + 2));
    std::uint8_t* const elements = layout.elements.data();
    std::size_t written = start.size() - 1;
    std::copy(start.begin() + 1, start.end(), elements);
    layout.barLeft = start[0] * n;
    int modules = kCharacterModules;
    const auto add = [&](char32_t code) {
        const std::span<const std::uint8_t> e = ElementsOf(code);
        if (e.empty())
            return;
        std::copy(e.begin(), e.end(), elements + written);
        written += e.size();
        modules += kCharacterModules;
    };
    eachCode(layout.caption, add);
    add(kStopMarker);
    layout.elements.resize(written);
    // The closing narrow space, then one more module of the surface's background.
    layout.whiteRight = (modules + 1) * n;
    layout.width = layout.whiteRight + n;

    layout.captionX = (float(layout.width) - tw) / 2;
    layout.captionY = bottom + 0.25F * th;
    return layout;
}

} // namespace

Layout LayoutBarcode39(const surface::Text& text, double drawableHeight, const surface::PictureFont& font)
{
    return LayoutBarcode39(text, drawableHeight, font, NarrowWidth(drawableHeight));
}

Layout LayoutBarcode39(const surface::Text& text, double drawableHeight, const surface::PictureFont& font,
                       int narrowWidth)
{
    std::string caption;
    caption.reserve(text.utf8().size());
    for (const char32_t c : text.characters())
        caption += surface::EncodeUtf8(SimpleUpper(c));
    const auto eachCode = [&text](const std::string&, const auto& add) {
        for (const char32_t c : text.characters())
            add(SimpleUpper(c));
    };
    return LayoutOf(std::move(caption), text.size(), eachCode, drawableHeight, font, narrowWidth);
}

Layout LayoutBarcode39(std::string_view text, double drawableHeight, const surface::PictureFont& font)
{
    // Malformed bytes stay in the caption as they came.
    std::string caption = UpperCased(text);
    const std::size_t count = caption.size(); // bytes: at least the characters
    const auto eachCode = [](const std::string& upper, const auto& add) { ForEachCode(upper, add); };
    return LayoutOf(std::move(caption), count, eachCode, drawableHeight, font, NarrowWidth(drawableHeight));
}

void PaintBarcode39(const Layout& layout, surface::PictureSurface& pic)
{
    pic.SetScaleMode(surface::PictureSurface::kPixels);
    const int top = layout.barTop;
    const int rows = layout.barHeight;
    // Sized first, so the clear fills the new width only; every pixel ends in the background
    // colour either way. The bars' rows are drawn edge to edge below, so the columns gained
    // there are not filled first.
    pic.setWidthCovering(double(layout.width) * surface::PictureSurface::kTwipsPerPixel, top,
                         rows > 1 ? top + rows : top);
    if (rows > 1) {
        // The bars' rows are drawn over edge to edge; only the rest needs clearing.
        const double width = pic.ScaleWidth();
        const double height = pic.ScaleHeight();
        const surface::Color back = pic.BackColor();
        pic.LineBox(0, 0, width, top, back);
        pic.LineBox(0, top + rows, width, std::max(height, double(top + rows)), back);
        pic.LineBox(layout.whiteRight, top, width, top + rows, back);
        pic.SetCurrentX(0);
        pic.SetCurrentY(0);
    } else {
        pic.Cls();
    }
    pic.ClearPicture();

    // Bars and spaces are drawn together, their first row copied to the others whole; the white
    // margins either side are drawn on their own.
    const int bottom = top + rows;
    pic.LineBox(0, top, layout.barLeft, bottom, surface::kWhite);
    const int barRight = pic.bars(layout.barLeft, top, bottom, layout.moduleWidth, layout.elements, surface::kBlack,
                                  surface::kWhite);
    pic.LineBox(barRight, top, layout.whiteRight, bottom, surface::kWhite);

    pic.SetCurrentX(layout.captionX);
    pic.SetCurrentY(layout.captionY);
    pic.Print(layout.caption);
}

} // namespace code39
