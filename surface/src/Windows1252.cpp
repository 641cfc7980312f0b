#include "surface/Windows1252.h"

#include "surface/Text.h"

#include <algorithm>
#include <array>

namespace surface {

namespace {

// 0x80..0x9F are the only codes where Windows-1252 differs from Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Length of the sequence a lead byte opens, or 0 when it cannot open one (0xC0 and 0xC1 could
// only spell overlong forms, 0xF5 and up only values past U+10FFFF).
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

} // namespace

std::vector<Utf8Char> DecodeUtf8(std::string_view text)
{
    static constexpr char32_t kMinOf[5] = {0, 0, 0x80, 0x800, 0x10000};
    std::vector<Utf8Char> chars;
    chars.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t len = SequenceLength(lead);
        char32_t code = len == 1 ? lead : char32_t(lead & (0x7F >> len));
        bool ok = len != 0 && i + len <= text.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            ok = (cont & 0xC0) == 0x80;
            code = (code << 6) | (cont & 0x3Fu);
        }
        if (ok && (code < kMinOf[len] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            ok = false;
        if (!ok) {
            chars.push_back({kReplacementCharacter, text.substr(i, 1), false});
            ++i;
            continue;
        }
        chars.push_back({code, text.substr(i, len), true});
        i += len;
    }
    return chars;
}

std::string EncodeUtf8(char32_t c)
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

int Windows1252Code(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return int(0x80 + i);
    return -1;
}

char32_t FromWindows1252(std::uint8_t byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80u] : char32_t(byte);
}

std::vector<int> Windows1252Codes(std::string_view utf8) { return Text::decoded(utf8).windows1252(); }

std::string ToWindows1252(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    std::string out;
    for (int code : Windows1252Codes(utf8))
        out += code < 0 ? '?' : char(static_cast<unsigned char>(code));
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    for (char b : bytes)
        out += EncodeUtf8(FromWindows1252(static_cast<std::uint8_t>(b)));
    return out;
}

} // namespace surface
