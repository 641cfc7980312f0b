#include "Painters.h"

#include "surface/Units.h"
#include "surface/Windows1252.h"

#include <QFontInfo>

#include <algorithm>
#include <cstdio>

namespace label {

namespace {

// Characters XML 1.0 allows in a document.
bool XmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Text for an element or a quoted attribute. A byte that is no UTF-8 and a character XML cannot
// hold (a control character such as DLE) become U+FFFD, as the window's text drawing shows them.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (const surface::Utf8Char& ch : surface::DecodeUtf8(text)) {
        const char32_t c = ch.valid && XmlChar(ch.code) ? ch.code : surface::kReplacementCharacter;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += surface::EncodeUtf8(c);
        }
    }
    return out;
}

std::string Hex(surface::Color c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", surface::RedOf(c), surface::GreenOf(c), surface::BlueOf(c));
    return buf;
}

// A place or size in units: whole or a half for a symbol's label, a fraction of a dot only where
// bars are reduced by one.
std::string Number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// The physical size: 72 points an inch.
std::string Points(const Label& label, int units) { return Number(units * double(surface::kPointsPerInch) / label.unitsPerInch) + "pt"; }

// What turns the unrotated label, `width` by `height` units, clockwise onto its page.
std::string Turn(int rotation, int width, int height)
{
    switch (rotation) {
    case 90: return "translate(" + std::to_string(height) + " 0) rotate(90)";
    case 180: return "translate(" + std::to_string(width) + " " + std::to_string(height) + ") rotate(180)";
    case 270: return "translate(0 " + std::to_string(width) + ") rotate(270)";
    default: return {};
    }
}

// The face asked for, then the face this system shows in its place and a generic family, so a
// viewer without the first falls back as the window does.
std::string FontFamilies(const Caption& caption, const QFont& font)
{
    const auto nameEnd = std::find(caption.font.lfFaceName.begin(), caption.font.lfFaceName.end(), '\0');
    const std::string asked = surface::Windows1252ToUtf8(
        std::string_view(caption.font.lfFaceName.data(), std::size_t(nameEnd - caption.font.lfFaceName.begin())));
    const QFontInfo info(font);
    const std::string shown = info.family().toStdString();
    std::string families = "'" + asked + "'";
    if (shown != asked && !shown.empty())
        families += ", '" + shown + "'";
    return families + (info.fixedPitch() ? ", monospace" : ", sans-serif");
}

// A bar's or box's rectangle with the label's bar reduction taken off its width.
std::string Rect(const Label& label, int x, int y, int width, int height)
{
    const auto [left, right] = BarEdges(label, Bar{x, width}, 1, false);
    return "<rect x=\"" + Number(left) + "\" y=\"" + std::to_string(y) + "\" width=\"" + Number(right - left) +
           "\" height=\"" + std::to_string(height) + "\"/>\n";
}

std::string TextElement(const Label& label, const Caption& c)
{
    const QFont font = CaptionFont(c, 1, Smooth(label, 1));
    std::string style = "font-family=\"" + Escaped(FontFamilies(c, font)) + "\" font-size=\"" +
                        std::to_string(font.pixelSize()) + "px\"";
    if (font.bold())
        style += " font-weight=\"bold\"";
    if (font.italic())
        style += " font-style=\"italic\"";
    if (font.underline() || font.strikeOut())
        style += std::string(" text-decoration=\"") + (font.underline() ? "underline" : "") +
                 (font.underline() && font.strikeOut() ? " " : "") + (font.strikeOut() ? "line-through" : "") +
                 "\"";
    if (c.characterExtra != 0)
        style += " letter-spacing=\"" + std::to_string(c.characterExtra) + "\"";
    return "<text x=\"" + Number(c.x + c.width / 2.0) + "\" y=\"" + std::to_string(c.y + c.ascent) +
           "\" text-anchor=\"middle\" " + style + " fill=\"" + Hex(c.color) + "\" xml:space=\"preserve\">" +
           Escaped(c.text) + "</text>\n";
}

} // namespace

std::string SvgBytes(const Label& label)
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const auto [pageWidth, pageHeight] = TurnedSize(label);
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Points(label, pageWidth) +
           "\" height=\"" + Points(label, pageHeight) + "\" viewBox=\"0 0 " + std::to_string(pageWidth) + " " +
           std::to_string(pageHeight) + "\">\n";
    const std::string turn = Turn(label.rotation, label.width, label.height);
    if (!turn.empty())
        svg += "<g transform=\"" + turn + "\">\n";
    if (!label.transparent)
        svg += "<rect width=\"" + std::to_string(label.width) + "\" height=\"" + std::to_string(label.height) +
               "\" fill=\"" + Hex(label.background) + "\"/>\n";
    // One unit is 1/unitsPerInch inch (a window pixel or a printer's dot); every bar is a whole
    // number of modules, less the bar reduction.
    svg += "<g fill=\"" + Hex(label.barColor) + "\" shape-rendering=\"crispEdges\">\n";
    for (const Bar& bar : label.bars)
        svg += Rect(label, bar.x, label.barTop, bar.width, label.barHeight);
    for (const Box& box : label.boxes)
        svg += Rect(label, box.x, box.y, box.width, box.height);
    svg += "</g>\n";
    if (label.caption)
        svg += TextElement(label, *label.caption);
    for (const Caption& text : label.texts)
        svg += TextElement(label, text);
    if (!turn.empty())
        svg += "</g>\n";
    svg += "</svg>\n";
    return svg;
}

} // namespace label
