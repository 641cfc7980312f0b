#include "BatchLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using cli::BatchLine;

std::string Show(const std::vector<BatchLine>& lines)
{
    std::string s;
    for (const BatchLine& l : lines)
        s += std::to_string(l.number) + "=" + l.text + "|";
    return s;
}

TEST(BatchLines, KeepLineNumbersAcrossEndingsAndBlankLines)
{
    const struct {
        std::string input;
        const char* lines;
    } rows[] = {
        {"", ""},
        {"A", "1=A|"},
        {"A\n", "1=A|"},
        {"A\nB", "1=A|2=B|"},
        {"A\r\nB\r\n", "1=A|2=B|"},
        {"A\n\n\nD\n", "1=A|4=D|"},           // blank lines skipped, numbers kept
        {"\r\n\r\nC", "3=C|"},
        {"\n", ""},
        {"A\rB\rC", "1=A|2=B|3=C|"},          // a lone CR ends a line, as in old Mac files
        {"A\r\r\nC", "1=A|3=C|"},              // a CR, then a CR and LF: two endings
        {" \n", "1= |"},                      // a space is a text
        {"\xEF\xBB\xBFX\nY", "1=X|2=Y|"},     // byte-order mark
        {"X\n\xEF\xBB\xBFY", "1=X|2=\xEF\xBB\xBFY|"}, // only at the very start
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.input);
        EXPECT_EQ(Show(cli::SplitBatchLines(r.input)), r.lines);
        // Read as a pipe gives it, a byte at a time: a CR, a byte-order mark or an ending split
        // across reads is still one.
        std::string_view rest = r.input;
        cli::BatchLineReader reader([&rest](char* into, std::size_t room) {
            const std::size_t n = std::min<std::size_t>(room, rest.empty() ? 0 : 1);
            std::copy_n(rest.data(), n, into);
            rest.remove_prefix(n);
            return long(n);
        });
        std::vector<BatchLine> lines;
        while (std::optional<BatchLine> line = reader.next())
            lines.push_back(*line);
        EXPECT_EQ(Show(lines), r.lines);
    }
    EXPECT_EQ(cli::SplitBatchLines(std::string("A\0B\n", 4)).at(0).text, std::string("A\0B", 3));
}

// A slow producer's first line is given as soon as its ending is read: only bytes that may
// still open a byte-order mark are waited on.
TEST(BatchLines, AShortFirstLineIsNotHeldBack)
{
    for (const std::string first : {"A\n", "7\r", "\xEF\xBB\xBF" "B\n"}) {
        SCOPED_TRACE(first);
        int reads = 0;
        cli::BatchLineReader reader([&](char* into, std::size_t) -> long {
            if (reads++ > 0)
                return 0; // the producer has sent nothing more yet
            first.copy(into, first.size());
            return long(first.size());
        });
        const std::optional<BatchLine> line = reader.next();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text, first.substr(first.size() - 2, 1));
        EXPECT_EQ(reads, 1) << "waited for more input before giving the line";
    }
}

// A line without an ending (a binary file, a runaway producer) costs no more than the longest
// line kept; the line after it keeps its number.
TEST(BatchLines, AnEndlessLineIsCutAndTheNextOneKept)
{
    const std::string input = std::string(cli::kMaxLineBytes * 3, 'x') + "\r\nNEXT\n";
    const std::vector<BatchLine> lines = cli::SplitBatchLines(input);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, std::string(cli::kMaxLineBytes, 'x'));
    EXPECT_TRUE(lines[0].cut);
    EXPECT_EQ(lines[1].number, 2);
    EXPECT_EQ(lines[1].text, "NEXT");
    EXPECT_FALSE(lines[1].cut);
}

} // namespace
