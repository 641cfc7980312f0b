#include "document/DocumentFile.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace document {

namespace {

struct UnitName {
    Unit unit;
    const char* name;
    double mm; // one of it
};

constexpr std::array<UnitName, 5> kUnits{{
    {Unit::Mm, "mm", 1},
    {Unit::Cm, "cm", 10},
    {Unit::In, "in", 25.4},
    {Unit::Pt, "pt", 25.4 / 72},
    {Unit::Mil, "mil", 0.0254},
}};

struct ColourName {
    const char* name;
    surface::Color colour;
};

constexpr std::array<ColourName, 9> kColours{{
    {"black", surface::kBlack},
    {"white", surface::kWhite},
    {"red", surface::Rgb(255, 0, 0)},
    {"green", surface::Rgb(0, 128, 0)},
    {"blue", surface::Rgb(0, 0, 255)},
    {"yellow", surface::Rgb(255, 255, 0)},
    {"cyan", surface::Rgb(0, 255, 255)},
    {"magenta", surface::Rgb(255, 0, 255)},
    {"grey", surface::Rgb(128, 128, 128)},
}};

// Ten significant digits, where they give the number back: a length converted to its unit and
// back loses its binary noise; else the shortest form that does.
std::string Number(double v, double scale, double exact)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    if (std::strtod(buf, nullptr) * scale == exact)
        return buf;
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

// The same as a length's text takes it: plain decimals, never an exponent, which the reader
// refuses in a length ("1e-05in" would make a file that does not read back).
std::string Decimal(double v, double scale, double exact)
{
    std::string text = Number(v, scale, exact);
    if (text.find('e') == std::string::npos)
        return text;
    char buf[400]; // the longest double in fixed notation has some 330 characters
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
    return std::string(buf, end);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string NumberText(double v) { return Number(v, 1, v); }

std::optional<Length> ParseLength(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // A plain decimal number: no exponent, hex, infinity or sign of its own but a leading minus.
    std::size_t end = 0;
    if (end < text.size() && text[end] == '-')
        ++end;
    bool point = false, digits = false;
    for (; end < text.size(); ++end) {
        if (std::isdigit(static_cast<unsigned char>(text[end])))
            digits = true;
        else if (text[end] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return std::nullopt;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, value);
    if (ec != std::errc() || ptr != text.data() + end || !std::isfinite(value))
        return std::nullopt;
    std::string_view unit = text.substr(end);
    while (!unit.empty() && unit.front() == ' ')
        unit.remove_prefix(1);
    if (unit == "mils")
        unit = "mil";
    for (const UnitName& u : kUnits)
        if (unit == u.name)
            return Length{value * u.mm, u.unit};
    return std::nullopt;
}

std::string LengthText(const Length& length)
{
    for (const UnitName& u : kUnits)
        if (u.unit == length.unit && u.unit != Unit::Mm) {
            const std::string value = Decimal(length.mm / u.mm, u.mm, length.mm);
            if (std::strtod(value.c_str(), nullptr) * u.mm == length.mm)
                return value + u.name;
        }
    return Decimal(length.mm, 1, length.mm) + "mm";
}

std::optional<surface::Color> ParseColour(std::string_view text)
{
    for (const ColourName& c : kColours)
        if (text == c.name)
            return c.colour;
    if (text == "gray")
        return kColours.back().colour;
    if (text.size() != 7 || text.front() != '#')
        return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = HexDigit(text[std::size_t(i) + 1])) < 0)
            return std::nullopt;
    return surface::Rgb(std::uint8_t(v[0] * 16 + v[1]), std::uint8_t(v[2] * 16 + v[3]), std::uint8_t(v[4] * 16 + v[5]));
}

std::string ColourText(surface::Color colour)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", surface::RedOf(colour), surface::GreenOf(colour),
                  surface::BlueOf(colour));
    return buf;
}

const char* TypeName(const Object& object)
{
    switch (object.content.index()) {
    case 0: return "barcode";
    case 1: return "text";
    case 2: return std::get<Shape>(object.content).ellipse ? "ellipse" : "box";
    case 3: return "line";
    default: return "image";
    }
}

} // namespace document
