#include "UpperCase.h"

namespace code39 {

namespace {

constexpr char32_t kMalformed = 0xFFFD;

// Length of the sequence a lead byte opens, or 0 when it cannot open one.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

std::string Encode(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

std::vector<TextChar> SplitUtf8(std::string_view text)
{
    std::vector<TextChar> chars;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t len = SequenceLength(lead);
        char32_t code = len == 1 ? lead : char32_t(lead & (0x7F >> len));
        bool ok = len != 0 && i + len <= text.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            ok = (cont & 0xC0) == 0x80;
            code = (code << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters either.
        static constexpr char32_t kMinOf[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (code < kMinOf[len] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            ok = false;
        if (!ok) {
            chars.push_back({kMalformed, std::string(1, text[i])});
            ++i;
            continue;
        }
        chars.push_back({code, std::string(text.substr(i, len))});
        i += len;
    }
    return chars;
}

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
    std::vector<TextChar> chars = SplitUtf8(text);
    for (TextChar& ch : chars) {
        const char32_t upper = SimpleUpper(ch.code);
        if (upper != ch.code) {
            ch.code = upper;
            ch.bytes = Encode(upper);
        }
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
