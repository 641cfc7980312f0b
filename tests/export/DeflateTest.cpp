// The PNG's deflate coder below the file: its zlib streams inflated by zlib itself, byte for byte,
// on rows made to reach each of its ways of coding: rows repeating the one above, copies running
// across rows, runs of every length around the longest copy, copies found through the chains,
// rows of one and two bytes, rows too long for a copy from above, and blocks of their own.
#include "Deflate.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The stream's bytes inflated by zlib, or a message saying why they are not a stream.
std::string Inflated(const std::string& stream, std::size_t expected)
{
    std::string out(expected + 64, '\0');
    uLongf size = uLongf(out.size());
    const int result = ::uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                                    reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
    if (result != Z_OK)
        return "zlib: " + std::to_string(result);
    out.resize(size);
    return out;
}

// Rows of `stride` bytes, the first byte of each 0 as a PNG's filter None.
struct Rows {
    std::size_t stride;
    std::vector<std::string> bytes;
    std::string joined() const
    {
        std::string all;
        for (const std::string& r : bytes)
            all += r;
        return all;
    }
};

void ExpectRoundTrip(const Rows& rows)
{
    std::vector<const std::uint8_t*> pointers;
    for (const std::string& r : rows.bytes) {
        ASSERT_EQ(r.size(), rows.stride);
        pointers.push_back(reinterpret_cast<const std::uint8_t*>(r.data()));
    }
    std::string stream = "before";
    label::detail::AppendZlibStream(pointers, rows.stride, stream);
    ASSERT_EQ(stream.substr(0, 6), "before");
    const std::string joined = rows.joined();
    const std::string inflated = Inflated(stream.substr(6), joined.size());
    ASSERT_EQ(inflated.size(), joined.size()) << inflated.substr(0, 40);
    for (std::size_t i = 0; i < joined.size(); ++i)
        ASSERT_EQ(inflated[i], joined[i]) << "byte " << i << " of " << joined.size() << " (row " << i / rows.stride << ")";
}

std::string Row(std::size_t stride, const std::vector<std::pair<std::size_t, char>>& runs)
{
    std::string row(1, '\0');
    for (const auto& [length, value] : runs)
        row.append(length, value);
    row.resize(stride, runs.empty() ? '\0' : runs.back().second);
    return row;
}

TEST(Deflate, RowsOfRunsRepeatsAndCopiesInflateAsTheyWere)
{
    for (const std::size_t stride : {2, 3, 9, 300, 1100}) {
        SCOPED_TRACE(testing::Message() << stride << " bytes a row");
        Rows rows{stride, {}};
        const std::size_t n = stride - 1;
        rows.bytes.push_back(Row(stride, {{n / 3, '\xFF'}, {1, '\x0F'}, {n, '\0'}}));
        rows.bytes.push_back(rows.bytes.back()); // a repeat: a copy from above
        rows.bytes.push_back(rows.bytes.back());
        rows.bytes.push_back(Row(stride, {{n / 3, '\xFF'}, {2, '\xF0'}, {n, '\0'}})); // a copy from above broken
        rows.bytes.push_back(Row(stride, {{1, 'a'}, {2, 'b'}, {3, 'c'}, {257, 'd'}, {258, 'e'}, {259, 'f'}, {260, 'g'},
                                          {261, 'h'}, {516, 'i'}, {517, 'j'}}));
        rows.bytes.push_back(rows.bytes.back());
        // A pattern that repeats along the row, found through the chains.
        std::string pattern(1, '\0');
        while (pattern.size() < stride)
            pattern += "\x01\x02\x03\x04\x05\x06\x07"[pattern.size() % 7];
        rows.bytes.push_back(pattern);
        rows.bytes.push_back(Row(stride, {}));
        ExpectRoundTrip(rows);
    }
}

TEST(Deflate, NoiseLongRowsAndManyBlocksInflateAsTheyWere)
{
    std::mt19937 random(1951);
    const auto noise = [&](std::size_t stride, unsigned values) {
        std::string row(1, '\0');
        while (row.size() < stride)
            row += char(random() % values);
        return row;
    };
    // Rows too long for a copy from above (more than the window), and noise of every byte value
    // in rows that repeat, some in blocks of their own.
    for (const auto& [stride, count] : {std::pair<std::size_t, int>{40000, 4}, {4097, 200}, {64, 2000}}) {
        SCOPED_TRACE(testing::Message() << stride << " bytes a row");
        Rows rows{stride, {}};
        for (int i = 0; i < count; ++i)
            rows.bytes.push_back(i % 3 == 2 ? rows.bytes.back() : noise(stride, i % 2 ? 256 : 3));
        ExpectRoundTrip(rows);
    }
}

} // namespace
