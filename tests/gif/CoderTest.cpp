// The coder's table of rows of many values marks each entry with the clear it follows, and
// starts afresh when the marks run out: the codes must not show where that happens.
#include "LzwCoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<std::uint8_t> Row(int width, unsigned values, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (auto& pixel : row)
        pixel = std::uint8_t(random() % values);
    return row;
}

TEST(GifCoder, MarksThatRunOutLeaveTheCodesAsTheyWere)
{
    // Rows of all 256 values and of 40, each clearing its table several times, and now and then
    // one of few values in between, which leaves that table alone.
    gif::detail::LzwCoder usual;
    for (const std::uint32_t marks : {1U, 2U, 3U, 7U}) {
        SCOPED_TRACE(marks);
        gif::detail::LzwCoder soon(marks);
        for (unsigned y = 0; y < 24; ++y) {
            SCOPED_TRACE(y);
            const std::vector<std::uint8_t> row = Row(3000, y % 5 == 4 ? 3 : y % 2 == 0 ? 256 : 40, y);
            const std::vector<std::uint16_t> expected = usual.codeRow(row.data(), int(row.size()));
            EXPECT_EQ(soon.codeRow(row.data(), int(row.size())), expected);
        }
    }
}

} // namespace
