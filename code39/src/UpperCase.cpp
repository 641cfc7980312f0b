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

std::string UpperCased(std::string_view text)
{
    std::string out(text);
    bool ascii = true;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80)
            ascii = false;
        else if (c >= 'a' && c <= 'z')
            c = char(c - 0x20);
    }
    if (ascii)
        return out;
    out.clear();
    for (const surface::Utf8Char& ch : surface::DecodeUtf8(text)) {
        const char32_t upper = ch.valid ? SimpleUpper(ch.code) : ch.code;
        if (upper != ch.code)
            out += surface::EncodeUtf8(upper);
        else
            out += ch.bytes;
    }
    return out;
}

} // namespace code39
