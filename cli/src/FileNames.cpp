#include "FileNames.h"

#include "surface/Windows1252.h"

#include <cstdio>

namespace cli {

std::string NumberedName(int lineNumber, std::string_view extension)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", lineNumber);
    return std::string(digits) + "." + std::string(extension);
}

namespace {

// Path separators and control characters, C1 controls (U+0080..U+009F) included.
bool Replaced(char32_t c) { return c == '/' || c == '\\' || c < 0x20 || (c >= 0x7F && c < 0xA0); }

} // namespace

std::string TextName(const surface::Text& text, std::string_view extension, std::size_t maxNameBytes)
{
    const std::string suffix = std::string(".").append(extension);
    const std::size_t room = maxNameBytes > suffix.size() + 1 ? maxNameBytes - suffix.size() : 1;

    std::string stem;
    bool opening = true;
    for (const char32_t c : text.characters()) {
        // The text is well-formed, so each character is spelt as it came.
        const std::string bytes = surface::EncodeUtf8(c);
        if (stem.size() + bytes.size() > room)
            break;
        if (Replaced(c) || (opening && c == '.'))
            stem += '_';
        else
            stem += bytes;
        opening = opening && c == '.';
    }
    if (stem.empty())
        stem.push_back('_');
    return stem + suffix;
}

std::string TextName(std::string_view text, std::string_view extension, std::size_t maxNameBytes)
{
    return TextName(surface::Text::decoded(text), extension, maxNameBytes);
}

} // namespace cli
