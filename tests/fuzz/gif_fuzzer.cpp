// A picture from the bytes (RGB, or 8 bits with a palette; runs, repeated rows and noise; up to
// 300 x 300 pixels), saved with SaveGIF, plain or with a transparent colour, by one to three
// coding threads.
//
// Properties: the save succeeds; giflib reads the file back as one image of the picture's size
// whose 256 palette entries and every pixel's index are what the capture must give (an RGB
// picture maps each channel to the nearest cube level, a palette picture keeps its own), with a
// transparent index exactly when one was asked for, and the right one.

#include "FuzzSupport.h"

#include "gif/GIF.h"
#include "surface/DeviceContext.h"
#include "surface/Image.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using surface::Color;
using surface::Image;

constexpr int kMaxSide = 300;
constexpr std::array<int, 5> kLevels = {0, 64, 128, 192, 255};

std::uint32_t NextNoise(std::uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Nearest of the five cube levels, the darker one on a tie.
int LevelNumber(int v)
{
    int best = 0;
    for (int l = 1; l < 5; ++l)
        if (std::abs(v - kLevels[std::size_t(l)]) < std::abs(v - kLevels[std::size_t(best)]))
            best = l;
    return best;
}

FUZZ_NO_COVERAGE std::uint8_t CubeIndexOf(Color c)
{
    static const std::array<std::uint8_t, 256> levels = [] {
        std::array<std::uint8_t, 256> t{};
        for (int v = 0; v < 256; ++v)
            t[std::size_t(v)] = std::uint8_t(LevelNumber(v));
        return t;
    }();
    return std::uint8_t(levels[surface::RedOf(c)] + 5 * levels[surface::GreenOf(c)] + 25 * levels[surface::BlueOf(c)]);
}

std::array<Color, 256> CubeColors()
{
    std::array<Color, 256> cube{};
    for (int b = 0; b < 5; ++b)
        for (int g = 0; g < 5; ++g)
            for (int r = 0; r < 5; ++r)
                cube[std::size_t(25 * b + 5 * g + r)] =
                    surface::Rgb(std::uint8_t(kLevels[std::size_t(r)]), std::uint8_t(kLevels[std::size_t(g)]),
                                 std::uint8_t(kLevels[std::size_t(b)]));
    return cube;
}

int SquaredDistance(Color a, Color b)
{
    const int dr = surface::RedOf(a) - surface::RedOf(b);
    const int dg = surface::GreenOf(a) - surface::GreenOf(b);
    const int db = surface::BlueOf(a) - surface::BlueOf(b);
    return dr * dr + dg * dg + db * db;
}

// Pixel values (colours or indices) as runs, repeated rows and noise over a small alphabet, so
// the coder sees long strings, short ones and full tables; what the bytes do not cover repeats
// what they did.
FUZZ_NO_COVERAGE std::vector<std::uint32_t> PixelValues(FuzzedDataProvider& in, int width, int height, bool indexed)
{
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::vector<std::uint32_t> values;
    values.reserve(count);
    const auto value = [&] {
        return indexed ? std::uint32_t(in.ConsumeIntegral<std::uint8_t>())
                       : in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
    };
    while (values.size() < count && in.remaining_bytes() > 0) {
        const auto op = in.ConsumeIntegral<std::uint8_t>();
        std::size_t length = 0;
        if (op < 96) {
            length = 1 + in.ConsumeIntegralInRange<std::size_t>(0, 2 * std::size_t(width));
            values.insert(values.end(), std::min(length, count - values.size()), value());
        } else if (op < 128 && values.size() >= std::size_t(width)) {
            const std::size_t start = values.size() - std::size_t(width);
            for (std::size_t i = 0; i < std::size_t(width) && values.size() < count; ++i)
                values.push_back(values[start + i]);
        } else {
            std::array<std::uint32_t, 64> alphabet{};
            const std::size_t letters = 1 + (op & 63u);
            for (std::size_t i = 0; i < letters; ++i)
                alphabet[i] = value();
            std::uint32_t state = in.ConsumeIntegral<std::uint32_t>() | 1u;
            length = 1 + in.ConsumeIntegralInRange<std::size_t>(0, 4 * std::size_t(width));
            for (std::size_t i = 0; i < length && values.size() < count; ++i)
                values.push_back(alphabet[NextNoise(state) % letters]);
        }
    }
    const std::size_t given = values.size();
    for (std::size_t i = given; i < count; ++i)
        values.push_back(given == 0 ? 0 : values[i % given]);
    return values;
}

// Mostly small sides, which code fast; now and then up to the largest.
int Side(FuzzedDataProvider& in)
{
    return in.ConsumeIntegral<std::uint8_t>() < 200 ? in.ConsumeIntegralInRange(1, 40)
                                                    : in.ConsumeIntegralInRange(1, kMaxSide);
}

struct Picture {
    Image image;
    std::array<Color, 256> palette{}; // what the file's colour table must hold
    std::vector<std::uint8_t> indices; // what every pixel must be coded as, top row first
};

FUZZ_NO_COVERAGE Picture PictureFrom(FuzzedDataProvider& in)
{
    const bool indexed = in.ConsumeBool();
    const int width = Side(in);
    const int height = Side(in);
    Picture p;
    if (indexed) {
        const std::size_t given = in.ConsumeIntegralInRange<std::size_t>(0, 256);
        std::uint32_t state = in.ConsumeIntegral<std::uint32_t>() | 1u;
        for (std::size_t i = 0; i < 256; ++i)
            p.palette[i] = (i < given ? in.ConsumeIntegral<std::uint32_t>() : NextNoise(state)) & 0xFFFFFF;
        p.image = Image::indexed(width, height, p.palette);
    } else {
        p.palette = CubeColors();
        p.image = Image(width, height, surface::kWhite);
    }
    const std::vector<std::uint32_t> values = PixelValues(in, width, height, indexed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = values[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            if (indexed) {
                p.image.setIndex(x, y, std::uint8_t(v));
                p.indices.push_back(std::uint8_t(v));
            } else {
                p.image.setPixel(x, y, v);
                p.indices.push_back(CubeIndexOf(v));
            }
        }
    return p;
}

// The first entry of exactly that colour; otherwise what a pixel of that colour is coded as.
int TransparentIndexFor(const Picture& p, Color color)
{
    for (std::size_t i = 0; i < 256; ++i)
        if (p.palette[i] == color)
            return int(i);
    if (p.image.format() == Image::Format::Rgb32)
        return CubeIndexOf(color);
    int best = 0;
    for (int i = 1; i < 256; ++i)
        if (SquaredDistance(p.palette[std::size_t(i)], color) < SquaredDistance(p.palette[std::size_t(best)], color))
            best = i;
    return best;
}

std::string FileStart(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string start(6, '\0');
    file.read(start.data(), 6);
    return start;
}

FUZZ_NO_COVERAGE void CheckFile(const std::string& path, const Picture& p, bool transparent, int transparentIndex)
{
    FUZZ_CHECK(FileStart(path) == (transparent ? "GIF89a" : "GIF87a"), "header %s", FileStart(path).c_str());
    int error = 0;
    GifFileType* file = DGifOpenFileName(path.c_str(), &error);
    FUZZ_CHECK(file != nullptr, "giflib cannot open the file: %s", GifErrorString(error));
    FUZZ_CHECK(DGifSlurp(file) == GIF_OK, "giflib cannot read the file: %s", GifErrorString(file->Error));
    const int width = p.image.width();
    const int height = p.image.height();
    FUZZ_CHECK(file->ImageCount == 1, "%d images", file->ImageCount);
    FUZZ_CHECK(file->SWidth == width && file->SHeight == height, "screen %d x %d for %d x %d", file->SWidth,
               file->SHeight, width, height);
    FUZZ_CHECK(file->SColorMap != nullptr && file->SColorMap->ColorCount == 256, "no 256-entry colour table");
    for (int i = 0; i < 256; ++i) {
        const GifColorType c = file->SColorMap->Colors[i];
        FUZZ_CHECK(surface::Rgb(c.Red, c.Green, c.Blue) == p.palette[std::size_t(i)], "palette entry %d", i);
    }
    const SavedImage& image = file->SavedImages[0];
    FUZZ_CHECK(image.ImageDesc.Left == 0 && image.ImageDesc.Top == 0 && image.ImageDesc.Width == width &&
                   image.ImageDesc.Height == height && !image.ImageDesc.Interlace && image.ImageDesc.ColorMap == nullptr,
               "image descriptor");
    for (std::size_t i = 0; i < p.indices.size(); ++i)
        FUZZ_CHECK(image.RasterBits[i] == p.indices[i], "pixel (%zu, %zu) is %d, not %d", i % std::size_t(width),
                   i / std::size_t(width), image.RasterBits[i], p.indices[i]);
    GraphicsControlBlock gcb{};
    const bool hasControl = DGifSavedExtensionToGCB(file, 0, &gcb) == GIF_OK;
    FUZZ_CHECK(hasControl == transparent, "graphic control block %s", hasControl ? "present" : "missing");
    if (transparent)
        FUZZ_CHECK(gcb.TransparentColor == transparentIndex, "transparent index %d, not %d", gcb.TransparentColor,
                   transparentIndex);
    DGifCloseFile(file, &error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool transparent = in.ConsumeBool();
    const auto transMode = in.ConsumeIntegralInRange(0, 2);
    const Color anyColor = in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF;
    const bool withContext = in.ConsumeBool();
    Picture p = PictureFrom(in);
    // As the window does, the corner's colour; or a palette colour; or any colour.
    const Color transColor = transMode == 0   ? p.image.pixel(0, 0)
                             : transMode == 1 ? p.palette[anyColor & 0xFF]
                                              : anyColor;

    const std::string path = fuzz::ScratchFolder() + "/picture.gif";
    surface::DeviceContext dc(p.image);
    // One writer for every save, as its coder state lives as long as the object: past 511
    // saves its end code gets a clear code in front, which the files must survive too.
    static gif::GIF writer;
    int progressCalls = 0;
    int lastPercent = 0;
    writer.Progress = [&](std::int16_t percent) {
        FUZZ_CHECK(percent >= lastPercent && percent <= 100, "progress %d after %d", percent, lastPercent);
        lastPercent = percent;
        ++progressCalls;
    };
    // Any number of coding threads must give the same file; bands of rows then meet inside
    // pictures this small too.
    writer.CodingThreads = in.ConsumeIntegralInRange(1, 3);
    const bool saved = writer.SaveGIF(p.image, path, withContext ? &dc : nullptr, transparent, transColor);
    FUZZ_CHECK(saved, "the save failed: %d %s", writer.lastError().number, writer.lastError().description.c_str());
    FUZZ_CHECK(!writer.Busy(), "still busy after the save");
    FUZZ_CHECK(progressCalls == p.image.height() / 10, "%d progress reports for %d rows", progressCalls,
               p.image.height());
    CheckFile(path, p, transparent, TransparentIndexFor(p, transColor));
    return 0;
}
