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

std::string TextElement(int unitsPerInch, const Caption& c)
{
    const QFont font = CaptionFont(c, 1, unitsPerInch > surface::kPixelsPerInch);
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

// What the label draws, in its units: its turn, background, bars, boxes and texts.
std::string SvgBody(const Label& label)
{
    std::string svg;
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
        svg += TextElement(label.unitsPerInch, *label.caption);
    for (const Caption& text : label.texts)
        svg += TextElement(label.unitsPerInch, text);
    if (!turn.empty())
        svg += "</g>\n";
    return svg;
}

std::string SvgHead(int width, int height, int unitsPerInch)
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const auto points = [&](int units) { return Number(units * double(surface::kPointsPerInch) / unitsPerInch) + "pt"; };
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + points(width) + "\" height=\"" +
           points(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">\n";
    return svg;
}

std::string Colour(const char* attribute, surface::Color c) { return std::string(" ") + attribute + "=\"" + Hex(c) + "\""; }

std::string Transform(const Place& box, int rotation)
{
    const bool across = rotation == 90 || rotation == 270;
    const std::string turn = Turn(rotation, across ? box.height : box.width, across ? box.width : box.height);
    return "translate(" + std::to_string(box.x) + " " + std::to_string(box.y) + ")" + (turn.empty() ? "" : " " + turn);
}

std::string ShapeElement(const ShapeItem& s)
{
    const double line = std::min({double(s.line), s.box.width / 2.0, s.box.height / 2.0});
    const double x = s.box.x, y = s.box.y, w = s.box.width, h = s.box.height;
    std::string svg;
    // The outline inside the box: a stroke along the line's middle.
    const std::string fill = s.fill ? Colour("fill", *s.fill) : " fill=\"none\"";
    const std::string stroke =
        line > 0 ? Colour("stroke", s.lineColour) + " stroke-width=\"" + Number(line) + "\"" : std::string();
    if (s.ellipse)
        return "<ellipse cx=\"" + Number(x + w / 2) + "\" cy=\"" + Number(y + h / 2) + "\" rx=\"" + Number((w - line) / 2) +
               "\" ry=\"" + Number((h - line) / 2) + "\"" + fill + stroke + "/>\n";
    return "<rect x=\"" + Number(x + line / 2) + "\" y=\"" + Number(y + line / 2) + "\" width=\"" + Number(w - line) +
           "\" height=\"" + Number(h - line) + "\"" + fill + stroke + " shape-rendering=\"crispEdges\"/>\n";
}

std::string LineElement(const LineItem& l)
{
    if (const std::optional<Place> rule = RuleOf(l))
        return "<rect x=\"" + std::to_string(rule->x) + "\" y=\"" + std::to_string(rule->y) + "\" width=\"" +
               std::to_string(rule->width) + "\" height=\"" + std::to_string(rule->height) + "\"" +
               Colour("fill", l.colour) + " shape-rendering=\"crispEdges\"/>\n";
    return "<line x1=\"" + std::to_string(l.x1) + "\" y1=\"" + std::to_string(l.y1) + "\" x2=\"" +
           std::to_string(l.x2) + "\" y2=\"" + std::to_string(l.y2) + "\"" + Colour("stroke", l.colour) +
           " stroke-width=\"" + std::to_string(l.width) + "\" stroke-linecap=\"butt\"/>\n";
}

std::string Base64(const std::string& bytes)
{
    return QByteArray(bytes.data(), qsizetype(bytes.size())).toBase64().toStdString();
}

std::string ImageElement(const ImageItem& i)
{
    if (!i.bytes)
        return {};
    const bool across = i.rotation == 90 || i.rotation == 270;
    return "<image transform=\"" + Transform(i.box, i.rotation) + "\" width=\"" +
           std::to_string(across ? i.box.height : i.box.width) + "\" height=\"" +
           std::to_string(across ? i.box.width : i.box.height) + "\" preserveAspectRatio=\"none\" href=\"data:" +
           (i.svg ? "image/svg+xml" : "image/png") + ";base64," + Base64(*i.bytes) + "\"/>\n";
}

} // namespace

std::string SvgBytes(const Scene& scene)
{
    std::string svg = SvgHead(scene.width, scene.height, scene.unitsPerInch);
    if (!scene.transparent)
        svg += "<rect width=\"" + std::to_string(scene.width) + "\" height=\"" + std::to_string(scene.height) + "\"" +
               Colour("fill", scene.background) + "/>\n";
    for (const Item& item : scene.items) {
        if (const auto* symbol = std::get_if<SymbolItem>(&item.content)) {
            svg += "<g transform=\"translate(" + std::to_string(symbol->x) + " " + std::to_string(symbol->y) + ")\">\n" +
                   SvgBody(symbol->label) + "</g>\n";
        } else if (const auto* text = std::get_if<TextItem>(&item.content)) {
            svg += "<g transform=\"" + Transform(text->box, text->rotation) + "\">\n";
            for (const Caption& line : text->lines)
                svg += TextElement(scene.unitsPerInch, line);
            svg += "</g>\n";
        } else if (const auto* shape = std::get_if<ShapeItem>(&item.content)) {
            svg += ShapeElement(*shape);
        } else if (const auto* line = std::get_if<LineItem>(&item.content)) {
            svg += LineElement(*line);
        } else if (const auto* image = std::get_if<ImageItem>(&item.content)) {
            svg += ImageElement(*image);
        }
    }
    return svg + "</svg>\n";
}

std::string SvgBytes(const Label& label)
{
    const auto [pageWidth, pageHeight] = TurnedSize(label);
    return SvgHead(pageWidth, pageHeight, label.unitsPerInch) + SvgBody(label) + "</svg>\n";
}

} // namespace label
