// Every field of a Code 128 request from the bytes, drawn on a small device context.
//
// Properties: the result is 0 or one of the engine's error numbers; every created drawing object
// is deleted; a rejected (or empty) request draws nothing and comes back unchanged; a drawn one
// comes back with only its rendered size changed, and that size is exactly the background box
// the pixels show, with nothing drawn outside it.

#include "FuzzSupport.h"

#include "code128/Special128.h"
#include "surface/DeviceContext.h"
#include "surface/Image.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>

namespace {

using code128::BarcodeRequest;
using surface::Color;
using surface::Image;

constexpr std::size_t kMaxText = 48;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Mostly a value near the field's meaningful range, sometimes an edge of 32 bits, sometimes any.
std::int32_t Field(FuzzedDataProvider& in, std::int32_t lo, std::int32_t hi)
{
    const auto how = in.ConsumeIntegral<std::uint8_t>();
    if (how < 224)
        return in.ConsumeIntegralInRange(lo, hi);
    if (how < 244) {
        static constexpr std::int32_t kEdges[] = {kMin,  kMin + 1, -65536, -32769, -32768, -1, 0, 1,
                                                  32767, 32768,    65535,  65536,  kMax - 1, kMax};
        return in.PickValueInArray(kEdges);
    }
    return in.ConsumeIntegral<std::int32_t>();
}

std::string FontName(FuzzedDataProvider& in)
{
    static const std::array<std::string, 6> kNames = {"Courier New", "Arial", "Liberation Serif",
                                                       "DejaVu Sans", "", "No Such Font"};
    const auto how = in.ConsumeIntegral<std::uint8_t>();
    if (how < 200)
        return kNames[how % kNames.size()];
    return in.ConsumeRandomLengthString(40);
}

BarcodeRequest RequestFrom(FuzzedDataProvider& in)
{
    BarcodeRequest r;
    r.Text = in.ConsumeRandomLengthString(kMaxText);
    r.Spare1 = in.ConsumeBool() ? "" : in.ConsumeRandomLengthString(8);
    r.Spare2 = in.ConsumeBool() ? "" : in.ConsumeRandomLengthString(8);
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: r.Caption.clear(); break;
    case 1:
    case 2: r.Caption = r.Text; break;
    default: r.Caption = in.ConsumeRandomLengthString(kMaxText); break;
    }
    r.FontName = FontName(in);
    r.Symbology = in.ConsumeIntegral<std::uint8_t>() < 240 ? code128::kSymbologyCode128 : Field(in, 0, 20);
    r.CaptionAlignment = Field(in, 0, 5);
    r.CaptionPosition = Field(in, 0, 3);
    r.FontSize = Field(in, -1, 40);
    r.FontStyle = Field(in, -1, 16);
    r.BarHeight = Field(in, -1, 120);
    r.Left = Field(in, -40, 200);
    r.Top = Field(in, -40, 100);
    r.ModuleWidth = Field(in, -1, 6);
    r.CaptionGap = Field(in, -20, 40);
    r.Spare3 = in.ConsumeIntegral<std::int32_t>();
    r.Spare4 = in.ConsumeIntegral<std::int32_t>();
    r.RenderedWidth = in.ConsumeIntegral<std::int32_t>();
    r.RenderedHeight = in.ConsumeIntegral<std::int32_t>();
    r.Orientation = in.ConsumeIntegral<std::uint8_t>() < 200 ? 0 : Field(in, -1, 4);
    r.BarColor = in.ConsumeIntegral<std::int32_t>();
    r.BackColor = in.ConsumeIntegral<std::int32_t>();
    r.CaptionColor = in.ConsumeIntegral<std::int32_t>();
    r.AddChecksum = Field(in, 0, 2);
    return r;
}

Color Rgb(std::int32_t value) { return Color(value) & 0xFFFFFF; }

// A canvas colour that none of the request's colours equal, so "changed" means "drawn".
Color CanvasColor(const BarcodeRequest& r)
{
    for (const Color c : {0xE0E0E0u, 0x123456u, 0x654321u, 0x010203u})
        if (c != Rgb(r.BarColor) && c != Rgb(r.BackColor) && c != Rgb(r.CaptionColor))
            return c;
    return 0; // unreachable: three colours cannot rule out four
}

// Every pixel is the canvas's or `allowed`'s colour.
FUZZ_NO_COVERAGE void CheckColours(const Image& image, Color canvas, std::initializer_list<Color> allowed)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto row = image.rgbRow(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = row[std::size_t(x)];
            bool known = c == fuzz::RowWord(canvas);
            for (const Color a : allowed)
                known = known || c == fuzz::RowWord(a);
            FUZZ_CHECK(known, "pixel (%d, %d) is %08X, no colour of the request", x, y, c);
        }
    }
}

FUZZ_NO_COVERAGE void CheckDrawn(const BarcodeRequest& given, const BarcodeRequest& back, const Image& image,
                                 Color canvas)
{
    BarcodeRequest expected = given;
    expected.RenderedWidth = back.RenderedWidth;
    expected.RenderedHeight = back.RenderedHeight;
    FUZZ_CHECK(back == expected, "fields other than the rendered size changed");
    // A negative gap pulls the caption into the bars and the box no longer follows them (nor
    // covers the white caption the measuring pass spaces a justified one with): the layout is
    // only defined for gaps of zero and more.
    if (given.CaptionGap < 0) {
        CheckColours(image, canvas,
                     {Rgb(given.BarColor), Rgb(given.BackColor), Rgb(given.CaptionColor), surface::kWhite});
        return;
    }
    CheckColours(image, canvas, {Rgb(given.BarColor), Rgb(given.BackColor), Rgb(given.CaptionColor)});

    FUZZ_CHECK(back.RenderedWidth > 0 && back.RenderedHeight > 1, "rendered size %d x %d",
               back.RenderedWidth, back.RenderedHeight);
    // The background fills columns Left..Left + RenderedWidth and rows Top..Top + RenderedHeight - 2,
    // and everything else is drawn over it.
    const long long left = given.Left;
    const long long top = given.Top;
    const long long right = left + back.RenderedWidth;      // included
    const long long bottom = top + back.RenderedHeight - 2; // included
    const bool justified = !given.Caption.empty() && given.CaptionAlignment == 4;
    const std::uint32_t blank = fuzz::RowWord(canvas);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto row = image.rgbRow(y);
        for (int x = 0; x < width; ++x) {
            const bool inBox = x >= left && x <= right && y >= top && y <= bottom;
            const std::uint32_t c = row[std::size_t(x)];
            if (inBox) {
                FUZZ_CHECK(c != blank, "pixel (%d, %d) inside the %d x %d box at (%lld, %lld) is not drawn", x,
                           y, back.RenderedWidth, back.RenderedHeight, left, top);
            } else if (c != blank) {
                // A justified caption is the data spread from the box's left edge by whole
                // pixels a character; wide characters may run on past the box, on its rows.
                const bool runOn = justified && c == fuzz::RowWord(Rgb(given.CaptionColor)) && x > right &&
                                   y >= top && y <= bottom;
                FUZZ_CHECK(runOn, "pixel (%d, %d) outside the %d x %d box at (%lld, %lld) is drawn (%08X)", x, y,
                           back.RenderedWidth, back.RenderedHeight, left, top, c);
            }
        }
    }
}

void Describe(const BarcodeRequest& r, int width, int height, int extra)
{
    std::fprintf(stderr,
                 "canvas %d x %d, character extra %d; Text '%s' Caption '%s' FontName '%s' Symbology %d CaptionAlignment %d "
                 "CaptionPosition %d FontSize %d FontStyle %d BarHeight %d Left %d Top %d ModuleWidth %d "
                 "CaptionGap %d Orientation %d BarColor %08X BackColor %08X CaptionColor %08X AddChecksum %d\n",
                 width, height, extra, r.Text.c_str(), r.Caption.c_str(), r.FontName.c_str(), r.Symbology, r.CaptionAlignment,
                 r.CaptionPosition, r.FontSize, r.FontStyle, r.BarHeight, r.Left, r.Top, r.ModuleWidth, r.CaptionGap,
                 r.Orientation, r.BarColor, r.BackColor, r.CaptionColor, r.AddChecksum);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const int width = in.ConsumeIntegralInRange(1, 320);
    const int height = in.ConsumeIntegralInRange(1, 160);
    BarcodeRequest request = RequestFrom(in);
    const BarcodeRequest given = request;
    // A justified caption leaves its spacing in the context for the next call, 16 bits of it.
    const int extra = in.ConsumeBool() ? in.ConsumeIntegral<std::int16_t>() : 0;
    // FUZZ_DUMP=1 says what an input asks for, to turn a finding into a test.
    if (std::getenv("FUZZ_DUMP") != nullptr)
        Describe(given, width, height, extra);

    const Color canvas = CanvasColor(given);
    Image image(width, height, canvas);
    const Image before = image;
    surface::DeviceContext dc(image);
    dc.SetTextCharacterExtra(extra);
    const int liveBefore = dc.liveObjectCount();

    const std::int32_t result = code128::DrawBarcode128(request, dc);

    FUZZ_CHECK(result == 0 || (result >= code128::kErrInvalidDeviceContext && result <= code128::kErrIllegalCharacter),
               "result %d", result);
    FUZZ_CHECK(dc.liveObjectCount() == liveBefore, "%d drawing objects left behind",
               dc.liveObjectCount() - liveBefore);
    if (result != 0 || given.Text.empty()) {
        FUZZ_CHECK(request == given, "the request changed (result %d)", result);
        FUZZ_CHECK(image == before, "something was drawn (result %d)", result);
        return 0;
    }
    if (given.Orientation != 0) {
        // Turned symbols get their background only: no bars, no caption, no size written back.
        FUZZ_CHECK(request == given, "the request of a turned symbol changed");
        CheckColours(image, canvas, {Rgb(given.BackColor)});
        return 0;
    }
    CheckDrawn(given, request, image, canvas);
    return 0;
}
