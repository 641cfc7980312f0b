#include "surface/Text.h"

#include "surface/Windows1252.h"

namespace surface {

std::optional<Text> Text::fromUtf8(std::string_view utf8)
{
    Text text;
    text.utf8_ = std::string(utf8);
    text.characters_.reserve(utf8.size());
    text.codes_.reserve(utf8.size());
    // ASCII, the usual text, is its own characters and codes; only other text needs decoding.
    if (IsAscii(utf8)) {
        text.characters_.assign(utf8.begin(), utf8.end());
        text.codes_.assign(utf8.begin(), utf8.end());
        return text;
    }
    for (const Utf8Char& ch : DecodeUtf8(utf8)) {
        if (!ch.valid)
            return std::nullopt;
        text.characters_.push_back(ch.code);
        text.codes_.push_back(Windows1252Code(ch.code));
    }
    return text;
}

Text Text::decoded(std::string_view utf8)
{
    if (std::optional<Text> wellFormed = fromUtf8(utf8))
        return std::move(*wellFormed);
    Text text;
    text.utf8_ = std::string(utf8);
    for (const Utf8Char& ch : DecodeUtf8(utf8)) {
        text.characters_.push_back(ch.code);
        text.codes_.push_back(ch.valid ? Windows1252Code(ch.code) : -1);
    }
    return text;
}

} // namespace surface
