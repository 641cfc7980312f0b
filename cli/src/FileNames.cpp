#include "FileNames.h"

#include "surface/Windows1252.h"

#include <cstdio>

namespace cli {

std::string NumberedName(int lineNumber, std::string_view extension, int width)
{
    char digits[24];
    std::snprintf(digits, sizeof digits, "%0*d", std::clamp(width, 5, 12), lineNumber);
    return std::string(digits) + "." + std::string(extension);
}

int NumberWidth(int lastLineNumber)
{
    int digits = 1;
    for (int n = lastLineNumber; n >= 10; n /= 10)
        ++digits;
    return std::max(digits, 5);
}

namespace {

// Separators, controls (C1 controls, U+0080..U+009F, included), and what a Windows share or a FAT
// volume refuses in a name.
bool Replaced(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) ||
           (c < 0x80 && std::string_view("/\\*?<>|:\"").find(char(c)) != std::string_view::npos);
}

// Whether Windows takes the name for a device (CON, NUL, COM1, COM\xC2\xB9, CONIN$...): what comes before the first dot,
// without the spaces that end it, in any case.
bool DeviceName(std::string_view stem)
{
    std::string device(stem.substr(0, stem.find('.')));
    while (device.ends_with(' '))
        device.pop_back();
    for (char& c : device)
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    if (device == "CON" || device == "PRN" || device == "AUX" || device == "NUL" || device == "CONIN$" ||
        device == "CONOUT$")
        return true;
    if (!device.starts_with("COM") && !device.starts_with("LPT"))
        return false;
    // A digit, or the superscripts one to three, which Windows reads as digits here.
    const std::string_view port = std::string_view(device).substr(3);
    return (port.size() == 1 && port[0] >= '0' && port[0] <= '9') || port == "\xC2\xB9" || port == "\xC2\xB2" ||
           port == "\xC2\xB3";
}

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
        // An opening '-' would read as an option to the commands given the name.
        if (Replaced(c) || (opening && c == '.') || (stem.empty() && c == '-'))
            stem += '_';
        else
            stem += bytes;
        opening = opening && c == '.';
    }
    if (stem.empty())
        stem.push_back('_');
    if (DeviceName(stem))
        stem[0] = '_';
    return stem + suffix;
}

std::string TextName(std::string_view text, std::string_view extension, std::size_t maxNameBytes)
{
    return TextName(surface::Text::decoded(text), extension, maxNameBytes);
}

} // namespace cli
