// Whole files compared byte for byte with what the GIF layout prescribes for small pictures.
#include "GifFiles.h"
#include "gif/GIF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <numeric>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& to, const Bytes& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// Everything before the image data of a W x H file with the cube palette.
Bytes Head(int w, int h, bool transparent, std::uint8_t transparentIndex)
{
    const auto lo = [](int v) { return std::uint8_t(v & 0xFF); };
    const auto hi = [](int v) { return std::uint8_t(v >> 8); };
    Bytes b = transparent ? Bytes{'G', 'I', 'F', '8', '9', 'a'} : Bytes{'G', 'I', 'F', '8', '7', 'a'};
    Append(b, {lo(w), hi(w), lo(h), hi(h), 0xF7, 0x00, 0x00});
    Append(b, giftest::CubeTableBytes());
    if (transparent)
        Append(b, {0x21, 0xF9, 0x04, 0x09, 0x00, 0x00, transparentIndex, 0x00});
    Append(b, {0x2C, 0, 0, 0, 0, lo(w), hi(w), lo(h), hi(h), 0x07, 0x08});
    return b;
}

// The file, which is the same whatever the number of coding threads.
Bytes Save(const surface::Image& picture, bool useTrans, surface::Color transColor)
{
    giftest::TempFolder folder;
    const std::string path = folder.file("out.gif");
    Bytes first;
    for (const int threads : giftest::kThreadCounts) {
        SCOPED_TRACE(threads);
        gif::GIF writer;
        writer.CodingThreads = threads;
        EXPECT_TRUE(writer.SaveGIF(picture, path, nullptr, useTrans, transColor))
            << writer.lastError().description;
        const Bytes bytes = giftest::ReadBytes(path);
        if (first.empty())
            first = bytes;
        EXPECT_EQ(bytes, first);
    }
    return first;
}

// Pictures drawn in RGB; white is cube entry 124, black entry 0.
surface::Image Rgb(int w, int h, const std::vector<int>& whiteMask)
{
    surface::Image image(w, h, surface::kBlack);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (whiteMask[std::size_t(y * w + x)])
                image.setPixel(x, y, surface::kWhite);
    return image;
}

TEST(GifFileBytes, OnePixelPlainAndTransparent)
{
    const surface::Image white(1, 1, surface::kWhite);
    // Codes 256, 124, 257.
    const Bytes data = {0x04, 0x00, 0xF9, 0x04, 0x04, 0x00, 0x3B};

    Bytes plain = Head(1, 1, false, 0);
    Append(plain, data);
    const Bytes gif87 = Save(white, false, surface::kWhite);
    EXPECT_EQ(gif87.size(), 799u);
    EXPECT_EQ(gif87, plain);
    EXPECT_EQ(gif87[781], 0x2C);

    Bytes transparent = Head(1, 1, true, 124);
    Append(transparent, data);
    const Bytes gif89 = Save(white, true, surface::kWhite);
    EXPECT_EQ(gif89.size(), 807u);
    EXPECT_EQ(gif89, transparent);
    EXPECT_EQ(gif89[789], 0x2C);
}

TEST(GifFileBytes, FourByTwoRestartsEveryRow)
{
    // Rows (124, 124, 0, 0) and (0, 124, 124, 0): codes 256 124 124 0 0 256 0 124 124 0 257.
    const surface::Image picture = Rgb(4, 2, {1, 1, 0, 0, 0, 1, 1, 0});
    Bytes expected = Head(4, 2, false, 0);
    Append(expected, {0x0D, 0x00, 0xF9, 0xF0, 0x01, 0x00, 0x00, 0x20, 0x00, 0x3E, 0x7C, 0x00,
                      0x04, 0x04, 0x00, 0x3B});
    EXPECT_EQ(Save(picture, false, 0), expected);
}

TEST(GifFileBytes, OnePixelWideRowsAreClearAndPixel)
{
    const surface::Image picture = Rgb(1, 3, {1, 0, 1});
    Bytes expected = Head(1, 3, false, 0);
    const Bytes data = giftest::PackCodes({256, 124, 256, 0, 256, 124, 257});
    expected.push_back(std::uint8_t(data.size()));
    Append(expected, data);
    Append(expected, {0x00, 0x3B});
    EXPECT_EQ(Save(picture, false, 0), expected);
}

// One row of distinct rising indices repeats no pair, so every pixel is its own code:
// 9 * (width + 2) bits of data. Widths 224 and 225 give 255 and 256 data bytes.
TEST(GifFileBytes, SubBlocksAtTheirSizeLimit)
{
    struct Case {
        int width;
        std::vector<std::size_t> blockSizes;
    };
    for (const Case& c : {Case{224, {255}}, Case{225, {255, 1}}}) {
        SCOPED_TRACE(c.width);
        std::vector<std::uint8_t> indices(std::size_t(c.width));
        std::iota(indices.begin(), indices.end(), std::uint8_t(0));
        std::vector<int> codes = {256};
        codes.insert(codes.end(), indices.begin(), indices.end());
        codes.push_back(257);
        const Bytes data = giftest::PackCodes(codes);

        Bytes expected = Head(c.width, 1, false, 0);
        std::size_t at = 0;
        for (const std::size_t n : c.blockSizes) {
            expected.push_back(std::uint8_t(n));
            expected.insert(expected.end(), data.begin() + long(at), data.begin() + long(at + n));
            at += n;
        }
        ASSERT_EQ(at, data.size());
        Append(expected, {0x00, 0x3B});
        EXPECT_EQ(Save(giftest::IndexedPicture(c.width, 1, indices), false, 0), expected);
    }
}

// The codes of a picture straight from the format's rules: a table of strings keyed by their
// pixels, started afresh with a clear code at every row; the first look-up of a row is its second
// pixel alone; a string not found while 253 strings are held is followed by a clear code and is
// not entered, and its last pixel starts afresh.
std::vector<int> CodesByTheRules(const std::vector<std::uint8_t>& indices, int w, int h)
{
    std::vector<int> codes;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = indices.data() + std::size_t(y) * std::size_t(w);
        codes.push_back(256);
        // Strings as std::string: GCC 12 at -O3 misreads a map of byte vectors as an over-read.
        std::map<std::string, int> table;
        std::string s;
        int code = row[0];
        for (int x = 1; x < w; ++x) {
            s.push_back(char(row[x]));
            if (const auto found = table.find(s); found != table.end()) {
                code = found->second;
                continue;
            }
            codes.push_back(code);
            if (table.size() == 253) {
                codes.push_back(256);
                table.clear();
            } else {
                table.emplace(s, 258 + int(table.size()));
            }
            s.assign(1, char(row[x]));
            code = row[x];
        }
        codes.push_back(code);
    }
    codes.push_back(257);
    return codes;
}

Bytes InSubBlocks(const Bytes& data)
{
    Bytes framed;
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - at);
        framed.push_back(std::uint8_t(n));
        framed.insert(framed.end(), data.begin() + long(at), data.begin() + long(at + n));
    }
    return framed;
}

// Runs of one value of random lengths, in `values` values spread over the palette.
std::vector<std::uint8_t> RandomRuns(int w, int h, int longest, int values, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> indices;
    while (indices.size() < std::size_t(w) * std::size_t(h)) {
        const auto value = std::uint8_t(random() % unsigned(values) * (256 / unsigned(values)));
        indices.insert(indices.end(), 1 + random() % unsigned(longest), value);
    }
    indices.resize(std::size_t(w) * std::size_t(h));
    return indices;
}

// Wide rows of every kind the coder meets: long runs and short, few values and many, rows that
// fill the table many times over, one value throughout.
TEST(GifFileBytes, WideRowsGiveTheCodesOfTheRules)
{
    struct Case {
        const char* name;
        int width, height;
        std::vector<std::uint8_t> indices;
    };
    const std::vector<Case> cases = {
        {"long runs of 3 values", 4096, 6, RandomRuns(4096, 6, 40, 3, 1)},
        {"long runs of 200 values", 3000, 4, RandomRuns(3000, 4, 30, 200, 2)},
        {"short runs of 2 values", 4096, 4, RandomRuns(4096, 4, 8, 2, 3)},
        {"runs of 1 to 4000", 4096, 8, RandomRuns(4096, 8, 4000, 4, 4)},
        {"5 values at random", 2000, 3, RandomRuns(2000, 3, 1, 5, 5)},
        {"256 values at random", 2000, 3, giftest::RandomIndices(6000, 6)},
        {"one value", 4096, 2, Bytes(8192, 7)},
        // Enough rows to be coded two at a time, each pair walked side by side.
        {"short runs of 2 values, many rows", 4096, 20, RandomRuns(4096, 20, 8, 2, 7)},
        {"rows of 2 to 5 values by turns, and of 256", 3000, 24, [] {
             Bytes rows;
             for (int y = 0; y < 24; ++y) {
                 const Bytes row = y % 5 == 4 ? giftest::RandomIndices(3000, unsigned(y))
                                              : RandomRuns(3000, 1, 1 + y % 6, 2 + y % 4, unsigned(y));
                 rows.insert(rows.end(), row.begin(), row.end());
             }
             return rows;
         }()},
        // Rows coded side by side in fours, threes and twos, of 3 values and of 7 and of both,
        // each filling the table mid-row at a pixel of its own; a row like the one above ends a
        // group early.
        {"rows of 3 values, then 7, in fours, threes and twos", 4096, 21, [] {
             Bytes rows = RandomRuns(4096, 8, 2, 3, 8);
             const Bytes more = RandomRuns(4096, 13, 2, 7, 9);
             rows.insert(rows.end(), more.begin(), more.end());
             for (const int y : {13, 17, 20})
                 std::copy_n(rows.begin() + (y - 1) * 4096, 4096, rows.begin() + y * 4096);
             return rows;
         }()},
        // Rows side by side whose strings stay short, so that they make entries as fast as a
        // table's room allows: 4 values soon hold every pair, 16 never do.
        {"4 values at random, many rows", 4096, 12, RandomRuns(4096, 12, 1, 4, 10)},
        {"16 values at random, many rows", 4096, 8, RandomRuns(4096, 8, 1, 16, 11)},
        {"two pixels", 2, 3, Bytes{1, 1, 1, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes expected = Head(c.width, c.height, false, 0);
        Append(expected, InSubBlocks(giftest::PackCodes(CodesByTheRules(c.indices, c.width, c.height))));
        Append(expected, {0x00, 0x3B});
        EXPECT_EQ(Save(giftest::IndexedPicture(c.width, c.height, c.indices), false, 0), expected);
    }
}

TEST(GifFileBytes, ReplacedFileHoldsOnlyTheNewBytes)
{
    giftest::TempFolder folder;
    const std::string path = folder.file("old.gif");
    giftest::WriteBytes(path, Bytes(5000, 0xAA));
    gif::GIF writer;
    ASSERT_TRUE(writer.SaveGIF(surface::Image(1, 1, surface::kWhite), path, nullptr, false, 0));
    Bytes expected = Head(1, 1, false, 0);
    Append(expected, {0x04, 0x00, 0xF9, 0x04, 0x04, 0x00, 0x3B});
    EXPECT_EQ(giftest::ReadBytes(path), expected);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"old.gif"});
}

} // namespace

namespace {

// The end-code counter lives as long as the writer: its 512th save on one object puts a clear
// code before the end code.
TEST(GifFileBytes, FiveHundredTwelfthSaveOnOneObjectClearsBeforeTheEnd)
{
    giftest::TempFolder folder;
    const std::string path = folder.file("again.gif");
    const surface::Image white(1, 1, surface::kWhite);
    gif::GIF writer;
    for (int save = 1; save <= 512; ++save) {
        ASSERT_TRUE(writer.SaveGIF(white, path, nullptr, false, 0));
        if (save == 1 || save >= 511) {
            SCOPED_TRACE(save);
            const std::vector<int> codes = save < 512 ? std::vector<int>{256, 124, 257}
                                                      : std::vector<int>{256, 124, 256, 257};
            const Bytes data = giftest::PackCodes(codes);
            Bytes expected = Head(1, 1, false, 0);
            expected.push_back(std::uint8_t(data.size()));
            Append(expected, data);
            Append(expected, {0x00, 0x3B});
            EXPECT_EQ(giftest::ReadBytes(path), expected);
        }
    }
}

} // namespace
