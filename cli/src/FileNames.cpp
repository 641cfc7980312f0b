#include "FileNames.h"

#include <algorithm>
#include <cstdio>

namespace cli {

std::string NumberedName(int lineNumber, std::string_view extension)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", lineNumber);
    return std::string(digits) + "." + std::string(extension);
}

namespace {

bool Replaced(unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7F; }

// The length of the UTF-8 sequence that `lead` opens (continuation bytes count as one).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string TextName(std::string_view text, std::string_view extension, std::size_t maxNameBytes)
{
    const std::string suffix = std::string(".").append(extension);
    const std::size_t room = maxNameBytes > suffix.size() + 1 ? maxNameBytes - suffix.size() : 1;

    std::string stem;
    bool opening = true;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = std::min(SequenceLength(c), text.size() - i);
        if (stem.size() + length > room)
            break;
        // C1 controls (U+0080..U+009F) are control characters too.
        const bool c1 = c == 0xC2 && length == 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (Replaced(c) || c1 || (opening && c == '.'))
            stem += '_';
        else
            stem.append(text.substr(i, length));
        opening = opening && c == '.';
        i += length;
    }
    if (stem.empty())
        stem.push_back('_');
    return stem + suffix;
}

} // namespace cli
