/*
 * Turns pictures into palette indices for the coder, one row at a time. Lookup tables built at
 * compile time map each 8-bit channel to one of five levels, and their sum is the index of a cube
 * colour. RowCapture picks its palette once, at construction, and that choice decides whether
 * later row reads convert pixels or hand out the stored indices. The transparent colour is looked
 * up against the same palette, so it agrees with the indices the rows yield.
 */
#include "Capture.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace gif::detail {

namespace {

constexpr std::array<std::uint8_t, 5> kLevels = {0, 64, 128, 192, 255};

// Level number of the cube level nearest to an 8-bit intensity.
constexpr int Distance(int a, int b) { return a < b ? b - a : a - b; }

constexpr std::array<std::uint8_t, 256> MakeLevelTable()
{
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) {
        int best = 0;
        for (int l = 1; l < 5; ++l) {
            // Strict comparison keeps the lower level on a tie: 96 is 32 away from both 64 and 128
            // and stays at level 1.
            if (Distance(v, kLevels[std::size_t(l)]) < Distance(v, kLevels[std::size_t(best)])) {
                best = l;
            }
        }
        table[std::size_t(v)] = std::uint8_t(best);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kLevelOf = MakeLevelTable();

// Per channel lookups already scaled by the channel's weight in the cube index, so a pixel
// costs three loads and two adds.
struct CubeTables {
    std::array<std::uint8_t, 256> red{}, green{}, blue{};
};

constexpr CubeTables MakeCubeTables()
{
    CubeTables t;
    for (std::size_t v = 0; v < 256; ++v) {
        t.red[v] = kLevelOf[v];
        // The largest sum is 4 + 20 + 100 = 124, so a cube index fits a byte and stays below the
        // black filler entries.
        t.green[v] = std::uint8_t(5 * kLevelOf[v]);
        t.blue[v] = std::uint8_t(25 * kLevelOf[v]);
    }
    return t;
}

constexpr CubeTables kCube = MakeCubeTables();

int SquaredDistance(surface::Color a, surface::Color b)
{
    const int dr = int(surface::RedOf(a)) - int(surface::RedOf(b));
    const int dg = int(surface::GreenOf(a)) - int(surface::GreenOf(b));
    const int db = int(surface::BlueOf(a)) - int(surface::BlueOf(b));
    return dr * dr + dg * dg + db * db;
}

} // namespace

} // namespace gif::detail

namespace gif {

const std::array<surface::Color, 256>& CubePalette()
{
    static const std::array<surface::Color, 256> palette = [] {
        std::array<surface::Color, 256> p{};
        for (std::size_t b = 0; b < 5; ++b) {
            for (std::size_t g = 0; g < 5; ++g) {
                for (std::size_t r = 0; r < 5; ++r) {
                    p[25 * b + 5 * g + r] = surface::Rgb(detail::kLevels[r], detail::kLevels[g], detail::kLevels[b]);
                }
            }
        }
        return p;
    }();
    return palette;
}

std::uint8_t CubeIndex(surface::Color c)
{
    // Red 100, green 200, blue 30 have levels 2, 3 and 0, giving 2 + 15 + 0 = 17.
    return std::uint8_t(detail::kCube.red[surface::RedOf(c)] + detail::kCube.green[surface::GreenOf(c)] +
                        detail::kCube.blue[surface::BlueOf(c)]);
}

} // namespace gif

namespace gif::detail {

RowCapture::RowCapture(const surface::Image& picture) : image_(picture)
{
    if (image_.format() == surface::Image::Format::Indexed8) {
        palette_ = image_.palette();
    } else {
        palette_ = CubePalette();
        cubePalette_ = true;
    }
}

const std::uint8_t* RowCapture::row(int y, std::vector<std::uint8_t>& scratch) const
{
    if (!cubePalette_) {
        // Here `scratch` stays untouched and the pointer leads into the image held by this object,
        // so it must not outlive it.
        return image_.indexRow(y).data(); // already indices: read in place
    }
    const auto src = image_.rgbRow(y); // 0xAARRGGBB
    scratch.resize(src.size());
    std::uint8_t* dst = scratch.data();
    for (std::size_t x = 0; x < src.size(); ++x) {
        const std::uint32_t p = src[x];
        dst[x] = std::uint8_t(detail::kCube.red[(p >> 16) & 0xFF] + detail::kCube.green[(p >> 8) & 0xFF] +
                              detail::kCube.blue[p & 0xFF]);
    }
    return dst;
}

bool RowCapture::sameAsAbove(int y) const
{
    // Raw pixels are compared, before any mapping to the cube, so true means equal indices, while
    // rows that differ may still map to the same ones.
    if (cubePalette_) {
        const auto a = image_.rgbRow(y);
        const auto b = image_.rgbRow(y - 1);
        return std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
    }
    const auto a = image_.indexRow(y);
    const auto b = image_.indexRow(y - 1);
    return std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

std::uint8_t TransparentIndex(const RowCapture& picture, surface::Color color)
{
    // Drops the top byte, which would otherwise defeat the exact match.
    color &= 0xFFFFFF;
    const auto& palette = picture.palette();
    // Black in the cube palette is found at entry 0, ahead of the black filler from 125 on.
    const auto exact = std::find(palette.begin(), palette.end(), color);
    if (exact != palette.end()) {
        return std::uint8_t(exact - palette.begin());
    }
    if (picture.cubePalette()) {
        return CubeIndex(color);
    }
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int d = SquaredDistance(palette[i], color);
        // Among equally near entries the lowest index wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return std::uint8_t(best);
}

} // namespace gif::detail
