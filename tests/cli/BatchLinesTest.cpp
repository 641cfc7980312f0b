#include "BatchLines.h"

#include <gtest/gtest.h>

#include <string>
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
        {"A\rB\n", "1=A\rB|"},                // a lone CR is part of the text
        {"A\r\r\n", "1=A\r|"},                // only one CR belongs to the ending
        {" \n", "1= |"},                      // a space is a text
        {"\xEF\xBB\xBFX\nY", "1=X|2=Y|"},     // byte-order mark
        {"X\n\xEF\xBB\xBFY", "1=X|2=\xEF\xBB\xBFY|"}, // only at the very start
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.input);
        EXPECT_EQ(Show(cli::SplitBatchLines(r.input)), r.lines);
    }
    EXPECT_EQ(cli::SplitBatchLines(std::string("A\0B\n", 4)).at(0).text, std::string("A\0B", 3));
}

} // namespace
