#include "surface/Text.h"

#include "surface/Windows1252.h"

namespace surface {

std::optional<Text> Text::fromUtf8(std::string_view utf8)
{
    Text text;
    text.utf8_ = std::string(utf8);
    // ASCII, the usual text, is its own characters; only other text needs decoding.
    if (IsAscii(utf8)) {
        text.characters_.assign(utf8.begin(), utf8.end());
        return text;
    }
    text.characters_.reserve(utf8.size());
    for (const Utf8Char& ch : DecodeUtf8(utf8)) {
        if (!ch.valid)
            return std::nullopt;
        text.characters_.push_back(ch.code);
    }
    return text;
}

Text Text::decoded(std::string_view utf8)
{
    if (std::optional<Text> wellFormed = fromUtf8(utf8))
        return std::move(*wellFormed);
    // A malformed byte is U+FFFD, which has no Windows-1252 code either.
    Text text;
    text.utf8_ = std::string(utf8);
    for (const Utf8Char& ch : DecodeUtf8(utf8))
        text.characters_.push_back(ch.code);
    return text;
}

std::vector<int> Text::windows1252() const
{
    std::vector<int> codes;
    codes.reserve(characters_.size());
    for (const char32_t c : characters_)
        codes.push_back(Windows1252Code(c));
    return codes;
}

} // namespace surface
