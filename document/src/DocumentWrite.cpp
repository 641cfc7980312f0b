#include "document/DocumentFile.h"

#include "Names.h"

#include <cstdio>

namespace document {

namespace {

using namespace detail;

// JSON string contents: quotes, backslashes and control characters escaped; UTF-8 kept.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// A length as a plain number where it is in millimetres, else with its unit.
std::string LengthValue(const Length& l) { return l.unit == Unit::Mm ? NumberText(l.mm) : Quoted(LengthText(l)); }

// The members of one JSON object, on one line.
class Members {
public:
    void add(const char* key, const std::string& json) { items_.push_back(Quoted(key) + ": " + json); }
    void text(const char* key, std::string_view value) { add(key, Quoted(value)); }
    void length(const char* key, const Length& l) { add(key, LengthValue(l)); }
    void flag(const char* key, bool value) { add(key, value ? "true" : "false"); }
    void colour(const char* key, surface::Color c) { add(key, Quoted(ColourText(c))); }

    std::string join() const
    {
        std::string out = "{";
        for (std::size_t i = 0; i < items_.size(); ++i)
            out += (i ? ", " : "") + items_[i];
        return out + "}";
    }

private:
    std::vector<std::string> items_;
};

void Add(Members& m, const Barcode& b)
{
    const Barcode d;
    m.text("symbology", b.symbology);
    m.text("data", b.data);
    if (b.caption)
        m.text("caption", *b.caption);
    if (b.xdim)
        m.length("xdim", *b.xdim);
    if (b.fit)
        m.flag("fit", true);
    if (b.barHeight)
        m.length("bar_height", *b.barHeight);
    if (b.quiet)
        m.add("quiet", std::to_string(*b.quiet));
    if (b.barReduction)
        m.length("bar_reduction", *b.barReduction);
    if (b.ratio)
        m.add("ratio", NumberText(*b.ratio));
    if (b.humanReadable != d.humanReadable)
        m.flag("human_readable", b.humanReadable);
    if (b.textPosition != d.textPosition)
        m.text("text_position", NameOf(kTextPositions, b.textPosition));
    if (b.textStyle != d.textStyle)
        m.text("text_style", NameOf(kTextStyles, b.textStyle));
    if (b.font)
        m.text("font", *b.font);
    if (b.fontSize)
        m.add("font_size", NumberText(*b.fontSize));
    if (b.ecc != d.ecc)
        m.text("ecc", NameOf(kEccs, b.ecc));
    if (b.version != d.version)
        m.add("version", std::to_string(b.version));
    if (b.checkDigits)
        m.flag("check_digits", true);
    if (b.colour != d.colour)
        m.colour("colour", b.colour);
    if (b.background)
        m.colour("background", *b.background);
    if (b.textColour)
        m.colour("text_colour", *b.textColour);
}

void Add(Members& m, const Text& t)
{
    const Text d;
    m.text("text", t.text);
    if (t.font != d.font)
        m.text("font", t.font);
    if (t.size != d.size)
        m.add("size", NumberText(t.size));
    if (t.bold)
        m.flag("bold", true);
    if (t.italic)
        m.flag("italic", true);
    if (t.align != d.align)
        m.text("align", NameOf(kAligns, t.align));
    if (t.valign != d.valign)
        m.text("valign", NameOf(kVerticalAligns, t.valign));
    if (t.colour != d.colour)
        m.colour("colour", t.colour);
    if (t.overflow != d.overflow)
        m.text("overflow", NameOf(kOverflows, t.overflow));
}

void Add(Members& m, const Shape& s)
{
    if (s.line != kDefaultLine)
        m.length("line", s.line);
    if (s.lineColour != surface::kBlack)
        m.colour("line_colour", s.lineColour);
    if (s.fill)
        m.colour("fill", *s.fill);
}

void Add(Members& m, const Line& l)
{
    if (l.width != kDefaultLine)
        m.length("line", l.width);
    if (l.colour != surface::kBlack)
        m.colour("colour", l.colour);
}

void Add(Members& m, const Image& i) { m.text("file", i.file); }

} // namespace

std::string WriteDocument(const Document& document)
{
    Members size;
    size.length("width", document.width);
    size.length("height", document.height);
    if (document.radius.mm != 0)
        size.length("radius", document.radius);
    std::string out = "{\n  \"format\": " + Quoted(kFormat) + ",\n  \"size\": " + size.join() + ",\n  \"objects\": [";
    for (std::size_t i = 0; i < document.objects.size(); ++i) {
        const Object& o = document.objects[i];
        Members m;
        m.text("type", TypeName(o));
        m.length("x", o.box.x);
        m.length("y", o.box.y);
        m.length("width", o.box.width);
        m.length("height", o.box.height);
        if (o.rotate != 0)
            m.add("rotate", std::to_string(o.rotate));
        std::visit([&](const auto& content) { Add(m, content); }, o.content);
        out += (i ? ",\n    " : "\n    ") + m.join();
    }
    out += document.objects.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace document
