#include "document/DocumentFile.h"

#include "Names.h"
#include "ReadBytes.h"
#include "RepeatedKey.h"
#include "document/Fields.h"
#include "symbols/Symbologies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace document {

namespace {

using namespace detail;

// A fault in the file: the path of the field and what is wrong with it.
struct Fault {
    std::string path;
    std::string message;
};

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

// A value as the message quotes it: strings in quotes, numbers as written, others by kind.
std::string Shown(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String: return Quoted(v.toString());
    case QJsonValue::Double: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.10g", v.toDouble());
        return buf;
    }
    case QJsonValue::Bool: return v.toBool() ? "true" : "false";
    case QJsonValue::Null: return "null";
    case QJsonValue::Array: return "a list";
    case QJsonValue::Object: return "an object";
    default: return "nothing";
    }
}

// The edits that turn one word into another, for a key that is nearly a known one.
std::size_t Distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// One JSON object of the file and the keys it may have. Its keys are judged before any value is
// read, so a typo is told as itself and not as the key it left missing.
class Fields {
public:
    Fields(const QJsonObject& object, std::string path, std::string what, std::vector<std::string_view> keys)
        : object_(object), path_(std::move(path)), what_(std::move(what)), keys_(std::move(keys))
    {
    }

    std::string pathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

    bool has(const char* key)
    {
        assert(std::find(keys_.begin(), keys_.end(), key) != keys_.end());
        return object_.contains(QLatin1String(key));
    }

    QJsonValue value(const char* key)
    {
        if (!has(key))
            throw Fault{pathOf(key), "missing"};
        return object_.value(QLatin1String(key));
    }

    Length length(const char* key)
    {
        const QJsonValue v = value(key);
        if (v.isDouble() && std::isfinite(v.toDouble()))
            return Mm(v.toDouble());
        if (v.isString())
            if (std::optional<Length> l = ParseLength(v.toString().toStdString()))
                return *l;
        throw Fault{pathOf(key), Shown(v) + " is not a length"};
    }

    Length positive(const char* key)
    {
        const Length l = length(key);
        if (l.mm <= 0)
            throw Fault{pathOf(key), LengthText(l) + " is not more than 0"};
        return l;
    }

    Length notNegative(const char* key)
    {
        const Length l = length(key);
        if (l.mm < 0)
            throw Fault{pathOf(key), LengthText(l) + " is less than 0"};
        return l;
    }

    std::optional<Length> optionalPositive(const char* key)
    {
        return has(key) ? std::optional<Length>(positive(key)) : std::nullopt;
    }

    std::string string(const char* key)
    {
        const QJsonValue v = value(key);
        if (!v.isString())
            throw Fault{pathOf(key), Shown(v) + " is not a string"};
        return v.toString().toStdString();
    }

    // A string that may hold fields, checked for their form.
    std::string fieldText(const char* key)
    {
        std::string text = string(key);
        std::string error;
        if (!FieldText::parse(text, error))
            throw Fault{pathOf(key), error};
        return text;
    }

    bool boolean(const char* key, bool otherwise)
    {
        if (!has(key))
            return otherwise;
        const QJsonValue v = value(key);
        if (!v.isBool())
            throw Fault{pathOf(key), Shown(v) + " is not true or false"};
        return v.toBool();
    }

    int integer(const char* key, int least, int most)
    {
        const QJsonValue v = value(key);
        const double d = v.toDouble();
        if (!v.isDouble() || d != std::floor(d))
            throw Fault{pathOf(key), Shown(v) + " is not a whole number"};
        if (d < least || d > most)
            throw Fault{pathOf(key), Shown(v) + " is not " + std::to_string(least) + " to " + std::to_string(most)};
        return int(d);
    }

    double number(const char* key, double least, double most)
    {
        const QJsonValue v = value(key);
        if (!v.isDouble())
            throw Fault{pathOf(key), Shown(v) + " is not a number"};
        const double d = v.toDouble();
        if (!(d >= least && d <= most)) {
            char range[64];
            std::snprintf(range, sizeof range, "%g to %g", least, most);
            throw Fault{pathOf(key), Shown(v) + " is not " + range};
        }
        return d;
    }

    surface::Color colour(const char* key)
    {
        const QJsonValue v = value(key);
        if (v.isString())
            if (std::optional<surface::Color> c = ParseColour(v.toString().toStdString()))
                return *c;
        throw Fault{pathOf(key), Shown(v) + " is not a colour (#RRGGBB, or black, white, red, green, blue, yellow, "
                                            "cyan, magenta, grey)"};
    }

    // A colour, or "none" for none.
    std::optional<surface::Color> optionalColour(const char* key)
    {
        if (!has(key))
            return std::nullopt;
        if (const QJsonValue v = value(key); v.isString() && v.toString() == QLatin1String("none"))
            return std::nullopt;
        return colour(key);
    }

    // One of the names in `names`, in their order; `otherwise` when the key is not there.
    template <typename E, std::size_t N>
    E choice(const char* key, const std::pair<const char*, E> (&names)[N], E otherwise)
    {
        if (!has(key))
            return otherwise;
        const QJsonValue v = value(key);
        std::string list;
        for (std::size_t i = 0; i < N; ++i) {
            if (v.isString() && v.toString() == QLatin1String(names[i].first))
                return names[i].second;
            list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i].first);
        }
        throw Fault{pathOf(key), Shown(v) + " is not " + list};
    }

    // A key the object may not have is a fault, named with the nearest key it may.
    void refuseUnknownKeys() const
    {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            const std::string key = it.key().toStdString();
            if (std::find(keys_.begin(), keys_.end(), key) != keys_.end())
                continue;
            std::string message = "unknown key for " + what_;
            std::string_view nearest;
            std::size_t best = 3;
            for (const std::string_view k : keys_)
                if (const std::size_t d = Distance(key, k); d < best)
                    best = d, nearest = k;
            if (!nearest.empty())
                message += " (did you mean " + std::string(nearest) + "?)";
            throw Fault{pathOf(key.c_str()), message};
        }
    }

private:
    const QJsonObject& object_;
    std::string path_;
    std::string what_;
    std::vector<std::string_view> keys_;
};

QJsonObject ObjectAt(const QJsonValue& v, const std::string& path)
{
    if (!v.isObject())
        throw Fault{path, Shown(v) + " is not an object ({...})"};
    return v.toObject();
}

// A face name as the text drawing takes it: Windows-1252, at most 31 bytes.
std::string FontName(Fields& f, const char* key)
{
    std::string name = f.string(key);
    bool fits = !name.empty() && name.size() <= 31;
    for (unsigned char c : name)
        fits = fits && c >= 0x20 && c < 0x7F;
    if (!fits)
        throw Fault{f.pathOf(key), "\"" + name + "\" is not a font name (1 to 31 printable ASCII characters)"};
    return name;
}

Barcode ReadBarcode(Fields& f)
{
    Barcode b;
    b.symbology = f.string("symbology");
    if (!symbols::SymbologyNamed(b.symbology))
        throw Fault{f.pathOf("symbology"),
                    "\"" + b.symbology + "\" is not a symbology (barcodegen --list-symbologies names them)"};
    b.data = f.fieldText("data");
    if (f.has("caption"))
        b.caption = f.fieldText("caption");
    b.xdim = f.optionalPositive("xdim");
    b.fit = f.boolean("fit", false);
    if (b.fit && b.xdim)
        throw Fault{f.pathOf("fit"), "fit and xdim cannot both be given: fit chooses the X-dimension"};
    b.barHeight = f.optionalPositive("bar_height");
    if (f.has("quiet"))
        b.quiet = f.integer("quiet", 0, 100);
    if (f.has("bar_reduction"))
        b.barReduction = f.notNegative("bar_reduction");
    if (f.has("ratio"))
        b.ratio = f.number("ratio", 2.25, 3);
    b.humanReadable = f.boolean("human_readable", true);
    b.textPosition = f.choice("text_position", kTextPositions, TextPosition::Below);
    b.textStyle = f.choice("text_style", kTextStyles, TextStyle::Bold);
    if (f.has("font"))
        b.font = FontName(f, "font");
    if (f.has("font_size"))
        b.fontSize = f.number("font_size", 1, 500);
    b.ecc = f.choice("ecc", kEccs, Ecc::Default);
    if (f.has("version"))
        b.version = f.integer("version", 1, 40);
    b.checkDigits = f.boolean("check_digits", false);
    if (f.has("colour"))
        b.colour = f.colour("colour");
    b.background = f.optionalColour("background");
    if (f.has("text_colour"))
        b.textColour = f.colour("text_colour");
    return b;
}

Text ReadText(Fields& f)
{
    Text t;
    t.text = f.fieldText("text");
    if (f.has("font"))
        t.font = FontName(f, "font");
    if (f.has("size")) {
        // Points, or a length in a unit of one's own ("3mm").
        const QJsonValue v = f.value("size");
        if (v.isString()) {
            const Length l = f.positive("size");
            t.size = l.mm * 72 / 25.4;
        } else {
            t.size = f.number("size", 0.5, 1000);
        }
    }
    t.bold = f.boolean("bold", false);
    t.italic = f.boolean("italic", false);
    t.align = f.choice("align", kAligns, Align::Left);
    t.valign = f.choice("valign", kVerticalAligns, VerticalAlign::Top);
    if (f.has("colour"))
        t.colour = f.colour("colour");
    t.overflow = f.choice("overflow", kOverflows, Overflow::None);
    return t;
}

Shape ReadShape(Fields& f, bool ellipse)
{
    Shape s;
    s.ellipse = ellipse;
    if (f.has("line"))
        s.line = f.notNegative("line");
    if (f.has("line_colour"))
        s.lineColour = f.colour("line_colour");
    s.fill = f.optionalColour("fill");
    return s;
}

Line ReadLine(Fields& f)
{
    Line l;
    if (f.has("line"))
        l.width = f.positive("line");
    if (f.has("colour"))
        l.colour = f.colour("colour");
    return l;
}

Image ReadImage(Fields& f)
{
    Image i;
    i.file = f.string("file");
    if (i.file.empty())
        throw Fault{f.pathOf("file"), "empty: the PNG or SVG file to show"};
    return i;
}

// The keys of every object: its type, its box and its turn, before those of its type.
constexpr std::string_view kObjectKeys[] = {"type", "x", "y", "width", "height", "rotate"};

// A type of object: its name in the file, its name in a message, its own keys and its reader.
struct Kind {
    std::string_view type;
    const char* what;
    std::vector<std::string_view> keys;
    Content (*read)(Fields&);
};

const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"barcode", "a barcode object",
         {"symbology", "data", "caption", "xdim", "fit", "bar_height", "quiet", "bar_reduction", "ratio",
          "human_readable", "text_position", "text_style", "font", "font_size", "ecc", "version", "check_digits",
          "colour", "background", "text_colour"},
         [](Fields& f) -> Content { return ReadBarcode(f); }},
        {"text", "a text object", {"text", "font", "size", "bold", "italic", "align", "valign", "colour", "overflow"},
         [](Fields& f) -> Content { return ReadText(f); }},
        {"box", "a box object", {"line", "line_colour", "fill"}, [](Fields& f) -> Content { return ReadShape(f, false); }},
        {"ellipse", "an ellipse object", {"line", "line_colour", "fill"},
         [](Fields& f) -> Content { return ReadShape(f, true); }},
        {"line", "a line object", {"line", "colour"}, [](Fields& f) -> Content { return ReadLine(f); }},
        {"image", "an image object", {"file"}, [](Fields& f) -> Content { return ReadImage(f); }},
    };
    return kinds;
}

// The object's type, before any other of its keys is read: it says which keys it may have.
const Kind* KindOf(const QJsonObject& json, const std::string& path)
{
    if (!json.contains(QLatin1String("type")))
        return nullptr;
    const std::string type = Fields(json, path, "", {"type"}).string("type");
    for (const Kind& kind : Kinds())
        if (kind.type == type)
            return &kind;
    throw Fault{path + ".type", "\"" + type + "\" is not a type of object (barcode, text, box, ellipse, line or image)"};
}

Object ReadObject(const QJsonValue& value, const std::string& path)
{
    const QJsonObject json = ObjectAt(value, path);
    const Kind* kind = KindOf(json, path);
    std::vector<std::string_view> keys(std::begin(kObjectKeys), std::end(kObjectKeys));
    // With no type, a key no type has is the fault, before the type it may have meant.
    for (const Kind& k : Kinds())
        if (!kind || &k == kind)
            keys.insert(keys.end(), k.keys.begin(), k.keys.end());
    Fields f(json, path, kind ? kind->what : "an object", std::move(keys));
    f.refuseUnknownKeys();
    if (!kind)
        throw Fault{path + ".type", "missing"};
    Object o;
    o.content = kind->read(f);
    o.box.x = f.length("x");
    o.box.y = f.length("y");
    if (std::holds_alternative<Line>(o.content)) {
        o.box.width = f.notNegative("width");
        o.box.height = f.notNegative("height");
        if (o.box.width.mm == 0 && o.box.height.mm == 0)
            throw Fault{path + ".width", "a line needs a width or a height: it goes from its box's top left "
                                         "corner to its bottom right one"};
    } else {
        o.box.width = f.positive("width");
        o.box.height = f.positive("height");
    }
    if (f.has("rotate")) {
        const QJsonValue r = f.value("rotate");
        const double d = r.toDouble();
        if (!r.isDouble() || (d != 0 && d != 90 && d != 180 && d != 270))
            throw Fault{path + ".rotate", Shown(r) + " is not 0, 90, 180 or 270"};
        o.rotate = int(d);
    }
    return o;
}

void CheckFormat(const QJsonValue& format)
{
    if (!format.isString() || format.toString() != QLatin1String(kFormat))
        throw Fault{"format", Shown(format) + " is not a format this program reads (\"" + std::string(kFormat) + "\")"};
}

Document Read(const QJsonObject& root)
{
    Fields f(root, "", "a label document", {"format", "size", "objects"});
    // A file of another format is told so before its keys are judged as this one's.
    if (f.has("format"))
        CheckFormat(f.value("format"));
    f.refuseUnknownKeys();
    CheckFormat(f.value("format"));
    Document d;
    {
        const QJsonObject size = ObjectAt(f.value("size"), "size");
        Fields s(size, "size", "the label's size", {"width", "height", "radius"});
        s.refuseUnknownKeys();
        d.width = s.positive("width");
        d.height = s.positive("height");
        if (s.has("radius")) {
            d.radius = s.notNegative("radius");
            if (d.radius.mm * 2 > std::min(d.width.mm, d.height.mm))
                throw Fault{"size.radius", LengthText(d.radius) + " is more than half the label's " +
                                               (d.width.mm < d.height.mm ? "width" : "height")};
        }
    }
    const QJsonValue objects = f.value("objects");
    if (!objects.isArray())
        throw Fault{"objects", Shown(objects) + " is not a list ([...]) of objects"};
    const QJsonArray list = objects.toArray();
    for (qsizetype i = 0; i < list.size(); ++i)
        d.objects.push_back(ReadObject(list.at(i), "objects[" + std::to_string(i) + "]"));
    return d;
}

// Where a byte offset falls in the text: its line and column, both from 1.
std::pair<int, int> LineAndColumn(std::string_view text, std::size_t offset)
{
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

} // namespace

std::optional<Document> ReadDocument(std::string_view json, const std::string& fileName, std::string& error,
                                     const std::string& folder)
{
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json.data(), qsizetype(json.size())), &parse);
    if (parse.error != QJsonParseError::NoError) {
        const auto [line, column] = LineAndColumn(json, std::size_t(std::max(0, parse.offset)));
        error = fileName + ":" + std::to_string(line) + ":" + std::to_string(column) + ": not JSON: " +
                parse.errorString().toStdString();
        return std::nullopt;
    }
    if (!doc.isObject()) {
        error = fileName + ": not a label document: it holds a list, where {\"format\": \"" + kFormat + "\", ...} goes";
        return std::nullopt;
    }
    if (const std::optional<std::string> key = detail::RepeatedKey(json)) {
        error = fileName + ": " + *key + ": given more than once (one of its values would be lost)";
        return std::nullopt;
    }
    try {
        Document d = Read(doc.object());
        d.folder = folder;
        return d;
    } catch (const Fault& fault) {
        error = fileName + ": " + fault.path + ": " + fault.message;
        return std::nullopt;
    }
}

std::optional<Document> LoadDocument(const std::string& path, std::string& error)
{
    std::string bytes;
    if (const int failed = detail::ReadBytes(path, kMaxDocumentBytes, bytes); failed == EISDIR) {
        error = path + ": a folder, not a label document";
        return std::nullopt;
    } else if (failed == ENODEV) {
        error = path + ": a device, not a label document";
        return std::nullopt;
    } else if (failed == EFBIG) {
        error = path + ": more than " + std::to_string(kMaxDocumentBytes / (1024 * 1024)) + " MB: not a label document";
        return std::nullopt;
    } else if (failed != 0) {
        error = path + ": cannot read: " + std::strerror(failed);
        return std::nullopt;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return ReadDocument(bytes, path, error, folder.empty() ? "." : folder);
}

} // namespace document
