// Rows coded by several threads, a band of rows each, make the file that rows coded one after
// another make: the same bytes, the same progress, and the picture as it was when the save began.
#include "GifFiles.h"
#include "gif/GIF.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Saved {
    Bytes bytes;
    std::vector<int> percents;
};

Saved Save(const surface::Image& picture, int threads, const std::function<void()>& events = {})
{
    giftest::TempFolder folder;
    const std::string path = folder.file("threads.gif");
    gif::GIF writer;
    writer.CodingThreads = threads;
    Saved saved;
    writer.Progress = [&](std::int16_t p) { saved.percents.push_back(p); };
    writer.ProcessEvents = events;
    EXPECT_TRUE(writer.SaveGIF(picture, path, nullptr, false, 0)) << writer.lastError().description;
    saved.bytes = giftest::ReadBytes(path);
    return saved;
}

// Row y is `row(block)` for its block of `block` rows, so equal rows run across the bands (of
// 64 rows at these widths, a thousand pixels and more), some of them through a whole band.
surface::Image Blocks(int w, int h, int block, const std::function<Bytes(int)>& row)
{
    Bytes indices;
    for (int y = 0; y < h; ++y) {
        const Bytes r = row(y / block);
        indices.insert(indices.end(), r.begin(), r.end());
    }
    return giftest::IndexedPicture(w, h, indices);
}

// Bars of 1 to 4 pixels in two values, moved `shift` pixels to the right.
Bytes Bars(int w, int shift)
{
    Bytes row(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) {
        const int at = x + 1000 - shift;
        row[std::size_t(x)] = (at / 3 + at / 7) % 2 == 0 ? 0 : 124;
    }
    return row;
}

struct Case {
    const char* name;
    std::function<surface::Image()> picture;
};

TEST(GifThreads, BandsCodedSideBySideGiveTheSameFile)
{
    const std::vector<Case> cases = {
        {"random, last band short", [] { return giftest::IndexedPicture(1030, 200, giftest::RandomIndices(1030 * 200, 21)); }},
        {"blocks of 50 equal rows", [] {
             return Blocks(1100, 300, 50, [](int b) {
                 return b % 2 == 0 ? giftest::RandomIndices(1100, unsigned(b)) : Bars(1100, b);
             });
         }},
        {"blocks of 150 equal rows", [] { return Blocks(1025, 400, 150, [](int b) { return Bars(1025, b); }); }},
        {"every row equal", [] { return Blocks(1333, 130, 130, [](int) { return Bars(1333, 0); }); }},
        {"bars moved a pixel a row", [] { return Blocks(1400, 150, 1, [](int b) { return Bars(1400, b); }); }},
        {"RGB off the cube", [] {
             surface::Image image(1200, 140, surface::kWhite);
             for (int y = 0; y < 140; ++y)
                 for (int x = 0; x < 1200; ++x)
                     image.setPixel(x, y, surface::Rgb(std::uint8_t(x + y), std::uint8_t(3 * x), std::uint8_t(y / 20 * 37)));
             return image;
         }},
        {"one row", [] { return giftest::IndexedPicture(1000, 1, giftest::RandomIndices(1000, 22)); }},
        {"one pixel wide", [] { return giftest::IndexedPicture(1, 200, giftest::RandomIndices(200, 23)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const surface::Image picture = c.picture();
        const Saved alone = Save(picture, 1);
        ASSERT_FALSE(alone.bytes.empty());
        for (const int threads : {2, 3, 7}) {
            SCOPED_TRACE(threads);
            const Saved banded = Save(picture, threads);
            EXPECT_EQ(banded.bytes, alone.bytes);
            EXPECT_EQ(banded.percents, alone.percents);
        }
    }
}

TEST(GifThreads, RedrawDuringABandedSaveDoesNotChangeTheFile)
{
    const Bytes indices = giftest::RandomIndices(300 * 400, 24);
    surface::Image picture = giftest::IndexedPicture(300, 400, indices);
    int redraws = 0;
    // Every row changes at every redraw, while the threads are reading rows.
    const Saved saved = Save(picture, 3, [&] {
        ++redraws;
        for (int y = 0; y < 400; ++y)
            picture.setIndex((y + redraws) % 300, y, std::uint8_t(redraws));
    });
    EXPECT_EQ(redraws, 40);
    EXPECT_EQ(picture.index((399 + 40) % 300, 399), 40); // the redraws did land
    giftest::TempFolder folder;
    giftest::WriteBytes(folder.file("saved.gif"), saved.bytes);
    EXPECT_EQ(giftest::DecodeWithGiflib(folder.file("saved.gif")).indices, indices);
}

} // namespace
