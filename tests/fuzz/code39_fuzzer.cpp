// A Code 39 text (any bytes) drawn on a picture surface of any height, width and caption size.
//
// Properties: the height never changes; an empty text only clears the surface; otherwise the
// drawable width is N x (13 x L + 2) pixels for the L characters that have a pattern (start and
// stop included), the bar area is black and white only, and the caption band below it holds the
// caption colour on the background only. A text with no encodable character leaves the start and
// stop characters and the caption.

#include "FuzzSupport.h"

#include "code39/bar39.h"
#include "surface/PictureSurface.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using surface::Color;
using surface::PictureSurface;

constexpr Color kBackground = 0xE0E0E0;
constexpr Color kCaption = 0x0000FF;
constexpr std::size_t kMaxText = 40;

// The characters of the standard's table, and the codes 1 and 2 that mark start and stop.
bool HasPattern(unsigned char c)
{
    static const std::string kEncodable = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*\x01\x02";
    return kEncodable.find(char(c)) != std::string::npos;
}

// Characters that are drawn as bars, after upper-casing: only ASCII bytes can be (every other
// character upper-cases to a code above Z), and lower-case letters count as upper case.
int EncodableCount(const std::string& text)
{
    int count = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const unsigned char upper = c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
        count += HasPattern(upper) ? 1 : 0;
    }
    return count;
}

// Code 39's '*': a narrow gap, then narrow and wide bars and spaces.
std::string StartStopElements() { return "wbWbwBwBwb"; }

// Row `y` from the left edge as runs of black and white in narrow widths (w/W, b/B), up to `end`.
std::string ElementsOfRow(const surface::Image& img, int y, int end, int narrow)
{
    std::string out;
    int x = 0;
    while (x < end) {
        const Color c = img.pixel(x, y);
        int run = x;
        while (run < end && img.pixel(run, y) == c)
            ++run;
        const int length = run - x;
        const bool bar = c == surface::kBlack;
        if (c != surface::kBlack && c != surface::kWhite)
            out += "?";
        else if (length == narrow)
            out += bar ? "b" : "w";
        else if (length == 2 * narrow)
            out += bar ? "B" : "W";
        else
            out += "<" + std::to_string(length) + ">";
        x = run;
    }
    return out;
}

// The bar area (the first `barRows` rows up to column `symbolEnd`) is black and white only; the
// rest of the surface is its background and the caption. Glyphs from other fonts than the
// caption's (Arabic, Tibetan, ...) may stand taller than its line and reach into the bars: with
// `tallGlyphs` the caption's colour is allowed there too.
FUZZ_NO_COVERAGE void CheckAreas(const surface::Image& img, int barRows, int symbolEnd, bool tallGlyphs = false)
{
    constexpr std::uint32_t kBar = fuzz::RowWord(surface::kBlack), kSpace = fuzz::RowWord(surface::kWhite);
    constexpr std::uint32_t kBack = fuzz::RowWord(kBackground), kText = fuzz::RowWord(kCaption);
    const int width = img.width();
    for (int y = 0; y < img.height(); ++y) {
        const auto row = img.rgbRow(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = row[std::size_t(x)];
            if (y < barRows && x < symbolEnd)
                FUZZ_CHECK(c == kBar || c == kSpace || (tallGlyphs && c == kText), "bar area (%d, %d) is %08X", x, y,
                           c);
            else
                FUZZ_CHECK(c == kBack || c == kText, "(%d, %d) outside the bars is %08X", x, y, c);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const int height = in.ConsumeIntegralInRange(1, 200);
    const int widthTwips = in.ConsumeBool() ? 4785 : in.ConsumeIntegralInRange(0, 9000);
    // The window's three caption sizes and a few more; below about 6 points the rasteriser
    // draws glyphs taller than the font's line, over the bars.
    static constexpr double kPoints[] = {8, 10, 14, 6, 9.75, 12, 18, 24};
    const double points = in.PickValueInArray(kPoints);
    const bool twipsScale = in.ConsumeIntegral<std::uint8_t>() < 32;
    const std::string text = in.ConsumeRandomLengthString(kMaxText);

    PictureSurface pic("Picture2", widthTwips, height * PictureSurface::kTwipsPerPixel, kBackground);
    pic.SetForeColor(kCaption);
    pic.SetFont("MS Sans Serif", points, true);
    if (!twipsScale)
        pic.SetScaleMode(PictureSurface::kPixels);
    const int widthBefore = pic.pixelWidth();

    code39::DrawBarcode39(text, pic);

    FUZZ_CHECK(pic.pixelHeight() == height, "height %d became %d", height, pic.pixelHeight());
    const surface::Image& img = pic.image();
    if (text.empty()) {
        FUZZ_CHECK(pic.pixelWidth() == widthBefore, "an empty text changed the width");
        CheckAreas(img, 0, 0);
        return 0;
    }

    // The narrow width: the drawable height over 40, halves to even, at least 1.
    const int narrow = std::max(1, int(std::nearbyint(height / 40.0)));
    const int characters = EncodableCount(text) + 2;
    const int symbolEnd = 13 * narrow * characters + narrow; // after the closing white box
    FUZZ_CHECK(pic.pixelWidth() == symbolEnd + narrow, "'%s' at height %d: width %d, not %d", text.c_str(), height,
               pic.pixelWidth(), symbolEnd + narrow);
    FUZZ_CHECK(pic.ScaleMode() == PictureSurface::kPixels, "the scale is not in pixels");

    // Boxes cover the rows whose centres lie above the bars' bottom edge.
    const double bottom = height - 1.5 * pic.TextHeight(text);
    int barRows = 0;
    while (barRows < height && barRows + 0.5 < bottom)
        ++barRows;
    const bool ascii = std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    CheckAreas(img, barRows, symbolEnd, !ascii);
    if (barRows > 0 && characters == 2) {
        const std::string elements = ElementsOfRow(img, 0, symbolEnd, narrow);
        FUZZ_CHECK(elements == StartStopElements() + StartStopElements() + "w",
                   "'%s' with nothing to encode draws %s", text.c_str(), elements.c_str());
    }
    return 0;
}
