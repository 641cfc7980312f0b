// Files read back by two independent decoders, giflib and Qt, and compared entry by entry and
// pixel by pixel with the picture that was saved.
#include "BarcodeReader.h"
#include "GifFiles.h"
#include "Previews.h"
#include "code128/Special128.h"
#include "code39/bar39.h"
#include "gif/GIF.h"
#include "surface/PictureSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace {


// The cube entry nearest to `c` by squared RGB distance, first entry on a tie.
std::uint8_t NearestCube(surface::Color c)
{
    const auto cube = giftest::CubeColors();
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < 125; ++i) {
        const int dr = surface::RedOf(c) - surface::RedOf(cube[std::size_t(i)]);
        const int dg = surface::GreenOf(c) - surface::GreenOf(cube[std::size_t(i)]);
        const int db = surface::BlueOf(c) - surface::BlueOf(cube[std::size_t(i)]);
        if (dr * dr + dg * dg + db * db < bestDistance) {
            bestDistance = dr * dr + dg * dg + db * db;
            best = i;
        }
    }
    return std::uint8_t(best);
}

// What the file must hold: the palette and one index per pixel.
struct Expected {
    std::array<surface::Color, 256> palette;
    std::vector<std::uint8_t> indices;
};

Expected ExpectedFor(const surface::Image& picture)
{
    Expected e;
    const bool indexed = picture.format() == surface::Image::Format::Indexed8;
    e.palette = indexed ? picture.palette() : giftest::CubeColors();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            e.indices.push_back(indexed ? picture.index(x, y) : NearestCube(picture.pixel(x, y)));
    return e;
}

surface::Image Code128Preview()
{
    auto surface = fixtures::Picture1();
    surface->Cls();
    code128::BarcodeRequest r = fixtures::WindowRequest("GIF-128 test");
    EXPECT_EQ(code128::DrawBarcode128(r, surface->hDC()), 0);
    return surface->image();
}

surface::Image Code39Preview()
{
    auto surface = fixtures::Picture2();
    code39::DrawBarcode39("GIF39", *surface);
    return surface->image();
}

surface::Image Random(int w, int h, unsigned seed, int levels = 256)
{
    auto indices = giftest::RandomIndices(std::size_t(w) * std::size_t(h), seed);
    for (auto& i : indices)
        i = std::uint8_t(i % levels);
    return giftest::IndexedPicture(w, h, indices);
}

// Bars of 1 to 4 pixels in two colours, the same in every row.
surface::Image VerticalRuns(int w, int h)
{
    surface::Image image(w, h, surface::kWhite);
    bool black = true;
    for (int x = 0, n = 0; x < w; ++n) {
        const int width = 1 + (n * 7) % 4;
        if (black)
            for (int y = 0; y < h; ++y)
                for (int i = x; i < std::min(w, x + width); ++i)
                    image.setPixel(i, y, surface::kBlack);
        black = !black;
        x += width;
    }
    return image;
}

struct RoundTrip {
    const char* name;
    std::function<surface::Image()> picture;
    std::optional<testsupport::Symbology> symbol; // read back by ZXing as well
};

TEST(GifRoundTrip, BothDecodersGiveBackEveryPixel)
{
    const std::vector<RoundTrip> cases = {
        {"1x1", [] { return surface::Image(1, 1, surface::Rgb(10, 200, 100)); }, {}},
        {"one pixel wide", [] { return Random(1, 40, 1); }, {}},
        {"25 rows", [] { return Random(17, 25, 2); }, {}},
        {"Code 128 preview", Code128Preview, testsupport::Symbology::Code128},
        {"Code 39 preview", Code39Preview, testsupport::Symbology::Code39},
        {"255 random", [] { return Random(255, 3, 3); }, {}},
        {"256 random", [] { return Random(256, 3, 4); }, {}},
        {"1000 random", [] { return Random(1000, 3, 5); }, {}},
        {"4000 random", [] { return Random(4000, 4, 6); }, {}},
        // Few colours make long strings, so the table fills with matches in flight.
        {"4000 of 2 colours", [] { return Random(4000, 4, 7, 2); }, {}},
        {"4000 of 5 colours", [] { return Random(4000, 4, 8, 5); }, {}},
        {"vertical runs", [] { return VerticalRuns(3000, 12); }, {}},
        // Values that a row's start does not show, in its middle and in its last few pixels, and
        // below those it does show, which moves their numbers.
        {"bars, then values not seen before", [] {
             std::vector<std::uint8_t> rows;
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 203; ++x)
                     rows.push_back(x == 150 + 45 * (y % 2) && y < 2 ? std::uint8_t(1 + y)
                                    : (x + y) / 2 % 2 == 0 ? 5 : 9);
             return giftest::IndexedPicture(203, 4, rows);
         }, {}},
        // Bands of rows, each coded by whichever thread takes it.
        {"a million pixels of 3 colours", [] { return Random(1024, 1030, 10, 3); }, {}},
        {"4000 random, repeated rows", [] {
             const auto row = giftest::RandomIndices(4000, 9);
             std::vector<std::uint8_t> rows;
             for (int y = 0; y < 3; ++y)
                 rows.insert(rows.end(), row.begin(), row.end());
             return giftest::IndexedPicture(4000, 3, rows);
         }, {}},
    };
    giftest::TempFolder folder;
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        const surface::Image picture = c.picture();
        const Expected expected = ExpectedFor(picture);
        const surface::Color topLeft = picture.pixel(0, 0);
        // The first entry of exactly the top-left colour; an RGB colour off the cube has none, and
        // then it is the entry the top-left pixel was captured as.
        const auto exact = std::find(expected.palette.begin(), expected.palette.end(), topLeft);
        const int transparentIndex = exact != expected.palette.end()
                                         ? int(exact - expected.palette.begin())
                                         : expected.indices[0];

        for (const bool useTrans : {false, true})
        for (const int threads : giftest::kThreadCounts) {
            SCOPED_TRACE(useTrans ? "transparent" : "plain");
            SCOPED_TRACE(threads);
            const std::string path = folder.file("roundtrip.gif");
            gif::GIF writer;
            writer.CodingThreads = threads;
            ASSERT_TRUE(writer.SaveGIF(picture, path, nullptr, useTrans, topLeft))
                << writer.lastError().description;

            const giftest::Decoded d = giftest::DecodeWithGiflib(path);
            ASSERT_EQ(d.width, picture.width());
            ASSERT_EQ(d.height, picture.height());
            ASSERT_EQ(d.palette.size(), 256u);
            for (std::size_t i = 0; i < 256; ++i) {
                ASSERT_EQ(d.palette[i], expected.palette[i]) << "entry " << i;
            }
            EXPECT_EQ(d.transparent, useTrans);
            if (useTrans) {
                EXPECT_EQ(d.transparentIndex, transparentIndex);
            }
            ASSERT_EQ(d.indices, expected.indices);

            const giftest::DecodedColors q = giftest::DecodeWithQt(path);
            ASSERT_EQ(q.width, picture.width());
            ASSERT_EQ(q.height, picture.height());
            ASSERT_EQ(q.pixels.size(), expected.indices.size());
            for (std::size_t i = 0; i < q.pixels.size(); ++i) {
                const int index = expected.indices[i];
                const surface::Color colour = expected.palette[std::size_t(index)];
                const bool clear = useTrans && index == transparentIndex;
                const std::uint32_t want =
                    clear ? 0u
                          : 0xFF000000u | (std::uint32_t(surface::RedOf(colour)) << 16) |
                                (std::uint32_t(surface::GreenOf(colour)) << 8) | surface::BlueOf(colour);
                // A transparent pixel's colour is whatever Qt leaves there; its alpha is 0.
                const std::uint32_t got = clear ? q.pixels[i] & 0xFF000000u : q.pixels[i];
                ASSERT_EQ(got, want) << "Qt pixel " << i % std::size_t(q.width) << ", "
                                     << i / std::size_t(q.width);
            }
        }

        if (c.symbol) {
            const giftest::Decoded d = giftest::DecodeWithGiflib(folder.file("roundtrip.gif"));
            surface::Image shown(d.width, d.height, surface::kWhite);
            for (int y = 0; y < d.height; ++y)
                for (int x = 0; x < d.width; ++x)
                    shown.setPixel(x, y, d.palette[d.indices[std::size_t(y * d.width + x)]]);
            EXPECT_TRUE(testsupport::ReadSymbol(shown, *c.symbol, 10).has_value());
        }
    }
}

} // namespace
