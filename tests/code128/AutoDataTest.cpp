#include "code128/detail/AutoData.h"
#include "code128/detail/ShortestSets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using code128::detail::kFnc1;
using code128::detail::kFnc2;
using code128::detail::kFnc3;
using code128::detail::ParseEscapedText;
using code128::detail::ParsePlainText;

std::vector<int> Bytes(std::string_view s)
{
    std::vector<int> v;
    for (const char c : s)
        v.push_back(static_cast<unsigned char>(c));
    return v;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

TEST(EscapedText, FunctionCharactersCaretsAndLatin1)
{
    struct Case {
        const char* text;
        std::vector<int> items;
        const char* readable;
    } const cases[] = {
        {"AB12", Bytes("AB12"), "AB12"},
        {"^1AB^2^3", Join({{kFnc1}, Bytes("AB"), {kFnc2, kFnc3}}), "AB"},
        {"2^^3", Bytes("2^3"), "2^3"},
        {"^^1", Bytes("^1"), "^1"},
        {"caf\xC3\xA9 \xC3\xBF", Bytes("caf\xE9 \xFF"), "caf\xC3\xA9 \xC3\xBF"},
        {"\x01\t\x7F", Bytes("\x01\t\x7F"), "\x01\t\x7F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto data = ParseEscapedText(c.text);
        EXPECT_EQ(data.error, "");
        EXPECT_EQ(data.items, c.items);
        EXPECT_EQ(data.readable, c.readable);
    }
}

TEST(EscapedText, Refusals)
{
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"", "the text is empty"},
        {"AB^4", "'^' must be followed by 1, 2 or 3 (FNC1 to FNC3) or by another '^' (character 3)"},
        {"AB^", "'^' must be followed by 1, 2 or 3 (FNC1 to FNC3) or by another '^' (character 3)"},
        {"1\xE2\x82\xAC", "'\xE2\x82\xAC' has no Code 128 character: only Latin-1 (U+0000 to U+00FF) (character 2)"},
        {"A\xC3", "the text is not valid UTF-8 (character 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseEscapedText(c.text).error, c.error);
    }
}

// Without escapes every character is data, a caret included; the Latin-1 rule is the same.
TEST(PlainText, CaretsAreData)
{
    const struct {
        const char* text;
        std::vector<int> items;
        const char* error;
    } cases[] = {
        {"x^1y", Bytes("x^1y"), ""},
        {"A^B", Bytes("A^B"), ""},
        {"^^^", Bytes("^^^"), ""},
        {"caf\xC3\xA9^", Bytes("caf\xE9^"), ""},
        {"1\xE2\x82\xAC", {}, "'\xE2\x82\xAC' has no Code 128 character: only Latin-1 (U+0000 to U+00FF) (character 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto data = ParsePlainText(c.text);
        EXPECT_EQ(data.error, c.error);
        if (*c.error == '\0') {
            EXPECT_EQ(data.items, c.items);
            EXPECT_EQ(data.readable, c.text);
        }
    }
}

} // namespace
