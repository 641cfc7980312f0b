// The checked text value: decoded and checked once where a text enters.
#include "surface/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(Text, OnlyWellFormedUtf8IsAText)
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
        EXPECT_EQ(surface::Text::fromUtf8(r.text).has_value(), r.valid);
    }

    // Its characters, their Windows-1252 codes (-1 for none) and its UTF-8 as it came.
    const std::optional<surface::Text> text = surface::Text::fromUtf8("caf\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 6u);
    EXPECT_EQ(text->characters(), (std::vector<char32_t>{'c', 'a', 'f', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(text->windows1252(), (std::vector<int>{'c', 'a', 'f', 0xE9, 0x80, -1}));
    EXPECT_EQ(text->utf8(), "caf\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // Any bytes, decoded: each malformed byte one U+FFFD without a code.
    const surface::Text decoded = surface::Text::decoded("A\xC3\xFF");
    EXPECT_EQ(decoded.characters(), (std::vector<char32_t>{'A', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(decoded.windows1252(), (std::vector<int>{'A', -1, -1}));
}

} // namespace
