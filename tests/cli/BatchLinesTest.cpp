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

TEST(BatchLines, Utf8Validity)
{
    const struct {
        const char* text;
        bool valid;
    } rows[] = {
        {"plain", true},
        {"caf\xC3\xA9", true},
        {"\xE2\x82\xAC", true},           // €
        {"\xF0\x9F\x98\x80", true},       // an emoji: valid UTF-8, for the engine to reject
        {"\xC3", false},                  // cut short
        {"\xC0\xAF", false},              // overlong '/'
        {"\xE0\x80\xAF", false},          // overlong '/'
        {"\xED\xA0\x80", false},          // a surrogate
        {"\xF4\x90\x80\x80", false},      // past U+10FFFF
        {"\x80", false},                  // a lone continuation byte
        {"\xFF", false},
        {"\xE2\x82 ", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(cli::IsValidUtf8(r.text), r.valid);
    }
    EXPECT_EQ(cli::CharacterCount("caf\xC3\xA9\xE2\x82\xAC"), 5u);
}

} // namespace
