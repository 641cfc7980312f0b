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
using code128::detail::ParseGs1;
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

TEST(Gs1, Fnc1FirstAndAfterEveryVariableElementButTheLast)
{
    struct Case {
        const char* text;
        std::vector<int> items;
    } const cases[] = {
        // Fixed by their AI: no separator after (01), (17) or (3103).
        {"(01)09501101530003(17)251231(10)ABC123", Join({{kFnc1}, Bytes("010950110153000317251231" "10ABC123")})},
        {"(10)ABC123(01)09501101530003", Join({{kFnc1}, Bytes("10ABC123"), {kFnc1}, Bytes("0109501101530003")})},
        // (8006) has a fixed length of its own, but not by its first two digits.
        {"(8006)095011015300030102(21)7",
         Join({{kFnc1}, Bytes("8006095011015300030102"), {kFnc1}, Bytes("217")})},
        {"(3103)000150(21)!\"%&')*+,-./:;<=>?_z", Join({{kFnc1}, Bytes("3103000150" "21!\"%&')*+,-./:;<=>?_z")})},
        {"(00)095011010000000018(10)1", Join({{kFnc1}, Bytes("00095011010000000018" "101")})},
        {"(7007)250101251231(11)250200", Join({{kFnc1}, Bytes("7007250101251231"), {kFnc1}, Bytes("11250200")})},
        {"(17)240229", Join({{kFnc1}, Bytes("17240229")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto data = ParseGs1(c.text, false);
        EXPECT_EQ(data.error, "");
        EXPECT_EQ(data.items, c.items);
        EXPECT_EQ(data.readable, c.text);
    }
}

TEST(Gs1, CheckDigitsComputedWhenAskedAndLeftOut)
{
    for (const auto& [text, full] : {std::pair{"(01)0950110153000(410)950110153000", "(01)09501101530003(410)9501101530003"},
                                     std::pair{"(00)09501101000000001", "(00)095011010000000018"}}) {
        const auto data = ParseGs1(text, true);
        EXPECT_EQ(data.error, "");
        EXPECT_EQ(data.readable, full);
    }
    // A full one is still checked.
    EXPECT_EQ(ParseGs1("(01)09501101530004", true).error, "(01): 09501101530004 has check digit 4, 3 expected");
}

TEST(Gs1, RefusalsNameTheAiAndWhatIsWrong)
{
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"(17)251332", "(17): 251332 is not a date"},
        {"(17)250230", "(17): 250230 is not a date"},
        {"(17)250229", "(17): 250229 is not a date"},
        {"(7006)250100", "(7006): 250100 is not a date"},
        {"(7003)2501012460", "(7003): 2501012460 is not a date and time"},
        {"(7007)250101250132", "(7007): 250101250132 is not a date"},
        {"(7007)2501012501", "(7007): 2501012501 is not a date or two dates"},
        {"(01)09501101530004", "(01): 09501101530004 has check digit 4, 3 expected"},
        {"(00)095011010000000017", "(00): 095011010000000017 has check digit 7, 8 expected"},
        {"(414)9501101530004", "(414): 9501101530004 has check digit 4, 3 expected"},
        {"(01)0950110153000", "(01): 0950110153000 has 13 characters, 14 expected"},
        {"(01)0950110153000A", "(01): 0950110153000A: 'A' where a digit belongs (character 14)"},
        {"(10)123456789012345678901", "(10): 123456789012345678901 has 21 characters, at most 20"},
        {"(253)950110153000", "(253): 950110153000 has 12 characters, at least 13"},
        {"(10)AB C", "(10): AB C: a space is not allowed in GS1 data (character 3)"},
        {"(21)A#1", "(21): A#1: '#' is not allowed in GS1 data (character 2)"},
        {"(21)a@b", "(21): a@b: '@' is not allowed in GS1 data (character 2)"},
        {"(21)ab{", "(21): ab{: '{' is not allowed in GS1 data (character 3)"},
        {"(8010)ab", "(8010): ab: 'a' is not allowed in GS1 data (character 1)"},
        {"(10)", "(10): no data"},
        {"(23)1", "(23): unknown application identifier"},
        {"(4100)1", "(4100): unknown application identifier"},
        {"(1)1", "(1): an application identifier is 2 to 4 digits"},
        {"(1A)1", "(1A): an application identifier is 2 to 4 digits"},
        {"(10ABC", "(10ABC: the application identifier has no closing ')'"},
        {"(10(21)5", "(10: the application identifier has no closing ')'"},
        {"0109501101530003", "GS1 data starts with an application identifier in brackets, such as (01)"},
        {"", "the text is empty"},
        {"(01)09501101530003(10)12345678901234567890(21)1234567890",
         "GS1-128 carries at most 48 characters; this data has 51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseGs1(c.text, false).error, c.error);
    }
}

} // namespace
