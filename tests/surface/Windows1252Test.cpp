#include "surface/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, CodesOfCharactersFromTheCodePageAndBeyond)
{
    struct Row {
        const char* utf8;
        std::vector<int> codes;
    };
    const Row rows[] = {
        {"A~\x7F", {0x41, 0x7E, 0x7F}},
        {"\u20AC\u201A\u0178", {0x80, 0x82, 0x9F}}, // the 0x80..0x9F block differs from Latin-1
        {"\u00A0\u00B9\u00FF", {0xA0, 0xB9, 0xFF}}, // the rest is Latin-1
        {"\u0081\u008D", {0x81, 0x8D}},            // unassigned codes keep their C1 control
        {"\u0080\u4E2D\U0001F600", {-1, -1, -1}},   // no code here
        // One invalid character per byte: a stray continuation, an overlong form, a truncated
        // sequence, a surrogate.
        {"\x80", {-1}},
        {"\xC0\xAF", {-1, -1}},
        {"\xE2\x82", {-1, -1}},
        {"\xED\xA0\x80", {-1, -1, -1}},
        {"a\xC3", {0x61, -1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.utf8);
        EXPECT_EQ(surface::Windows1252Codes(r.utf8), r.codes);
    }
}

TEST(Windows1252, RoundTripsEveryByteAndMarksWhatHasNoByte)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(surface::ToWindows1252(surface::Windows1252ToUtf8(all)), all);
    EXPECT_EQ(surface::ToWindows1252("\u00E9t\u00E9 \u4E2D"), "\xE9t\xE9 ?");
}

TEST(Utf8, DecodesWithTheBytesOfEachCharacter)
{
    const auto chars = surface::DecodeUtf8("a\u00E9\xFF\U0001F600");
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[1].code, U'\u00E9');
    EXPECT_EQ(chars[1].bytes, "\u00E9");
    EXPECT_FALSE(chars[2].valid);
    EXPECT_EQ(chars[2].code, surface::kReplacementCharacter);
    EXPECT_EQ(chars[2].bytes, "\xFF");
    EXPECT_EQ(chars[3].code, U'\U0001F600');
    for (const char32_t c : {U'\x7F', U'\u07FF', U'\uFFFD', U'\U0010FFFF'})
        EXPECT_EQ(surface::DecodeUtf8(surface::EncodeUtf8(c)).at(0).code, c);
}

} // namespace
