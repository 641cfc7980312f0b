#include "UpperCase.h"

#include "surface/Windows1252.h"

namespace code39 {

char32_t SimpleUpper(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    // à..þ map 0x20 down, except ÷, which sits among them and is no letter.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    switch (c) {
    case 0xFF: return 0x178;  // ÿ -> Ÿ
    case 0x161: return 0x160; // š -> Š
    case 0x153: return 0x152; // œ -> Œ
    case 0x17E: return 0x17D; // ž -> Ž
    default: return c;
    }
}

std::vector<TextChar> UpperCased(std::string_view text)
{
    std::vector<TextChar> chars;
    for (const surface::Utf8Char& ch : surface::DecodeUtf8(text)) {
        const char32_t upper = ch.valid ? SimpleUpper(ch.code) : ch.code;
        chars.push_back({upper, upper != ch.code ? surface::EncodeUtf8(upper) : std::string(ch.bytes)});
    }
    return chars;
}

std::string Join(const std::vector<TextChar>& chars)
{
    std::string out;
    for (const TextChar& ch : chars)
        out += ch.bytes;
    return out;
}

} // namespace code39
