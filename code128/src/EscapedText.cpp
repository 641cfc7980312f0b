#include "code128/detail/AutoData.h"
#include "code128/detail/ShortestSets.h"

#include "surface/Windows1252.h"

namespace code128::detail {

namespace {

std::string Position(std::size_t index) { return "character " + std::to_string(index + 1); }

// The character in quotes. Built from a sized string: g++ 12 at -O3 warns of a false overlap
// when a quote is put before a string with +.
std::string Quoted(std::string_view bytes)
{
    std::string out(bytes.size() + 2, '\'');
    bytes.copy(out.data() + 1, bytes.size());
    return out;
}

// The text's `count` characters, the i-th as `at(i)` gives it.
template <typename CharAt>
AutoData Parse(std::size_t count, CharAt at, bool escapes)
{
    AutoData data;
    data.items.reserve(count);
    data.readable.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const surface::Utf8Char c = at(i);
        if (!c.valid) {
            data.error = "the text is not valid UTF-8 (" + Position(i) + ")";
            return data;
        }
        if (escapes && c.code == U'^') {
            const char32_t next = i + 1 < count ? at(i + 1).code : 0;
            if (next == U'1' || next == U'2' || next == U'3') {
                data.items.push_back(kFnc1 + int(next - U'1'));
            } else if (next == U'^') {
                data.items.push_back('^');
                data.readable += '^';
            } else {
                data.error = "'^' must be followed by 1, 2 or 3 (FNC1 to FNC3) or by another '^' (" +
                             Position(i) + ")";
                return data;
            }
            ++i;
            continue;
        }
        if (c.code > 0xFF) {
            data.error = Quoted(c.bytes) + " has no Code 128 character: only Latin-1 (U+0000 to U+00FF) (" +
                         Position(i) + ")";
            return data;
        }
        data.items.push_back(int(c.code));
        data.readable += c.bytes;
    }
    if (data.items.empty())
        data.error = "the text is empty";
    return data;
}

AutoData ParseText(std::string_view utf8, bool escapes)
{
    // The usual label text is ASCII, each byte a character: no list of decoded characters.
    if (surface::IsAscii(utf8))
        return Parse(
            utf8.size(),
            [utf8](std::size_t i) {
                return surface::Utf8Char{char32_t(static_cast<unsigned char>(utf8[i])), utf8.substr(i, 1)};
            },
            escapes);
    const std::vector<surface::Utf8Char> chars = surface::DecodeUtf8(utf8);
    return Parse(chars.size(), [&chars](std::size_t i) { return chars[i]; }, escapes);
}

} // namespace

AutoData ParseEscapedText(std::string_view utf8) { return ParseText(utf8, true); }

AutoData ParsePlainText(std::string_view utf8) { return ParseText(utf8, false); }

} // namespace code128::detail
