#include "document/Scene.h"

#include "Items.h"
#include "ReadBytes.h"

#include "symbols/Symbologies.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace document {

using detail::DotsOf;
using detail::MmOf;
using detail::MmText;

namespace {

// A logo is some kilobytes; this keeps a wrong file (a video) from being read whole.
constexpr std::size_t kMaxPictureBytes = 32 * 1024 * 1024;

// A field's value in GS1 data is data: its brackets are written \( and \), so that a row cannot
// open an element string of its own. A backslash is no GS1 data, and one at a value's end would
// turn the next element's bracket into data.
std::optional<std::string> BracketsAsData(std::string& value)
{
    if (value.find('\\') != std::string::npos)
        return std::string("a backslash is not a character of GS1 data");
    std::string out;
    for (const char c : value) {
        if (c == '(' || c == ')')
            out += '\\';
        out += c;
    }
    value = std::move(out);
    return std::nullopt;
}

// A field's value in escaped Code 128 data is data: its carets stay carets.
std::optional<std::string> CaretsAsData(std::string& value)
{
    std::string out;
    for (const char c : value) {
        out += c;
        if (c == '^')
            out += '^';
    }
    value = std::move(out);
    return std::nullopt;
}

std::optional<std::string> ReadPicture(const std::string& path, std::string& bytes)
{
    if (const int error = detail::ReadBytes(path, kMaxPictureBytes, bytes); error == EFBIG)
        return path + " is more than " + std::to_string(kMaxPictureBytes >> 20) + " MB: not a label's picture";
    else if (error == ENODEV)
        return path + " is a device, not a picture's file";
    else if (error != 0)
        return "cannot read " + path + ": " + std::strerror(error);
    return std::nullopt;
}

// A picture's place in its box: as large as fits with its own aspect, centred; turned boxes
// swap the picture's sides.
label::Place PictureBox(const label::Place& box, int rotate, double pictureWidth, double pictureHeight)
{
    const bool across = rotate == 90 || rotate == 270;
    const double w = across ? box.height : box.width, h = across ? box.width : box.height;
    double fw = w, fh = w * pictureHeight / pictureWidth;
    if (fh > h) {
        fh = h;
        fw = h * pictureWidth / pictureHeight;
    }
    const int iw = std::max(1, int(std::lround(fw))), ih = std::max(1, int(std::lround(fh)));
    const int pw = across ? ih : iw, ph = across ? iw : ih;
    return {box.x + (box.width - pw) / 2, box.y + (box.height - ph) / 2, pw, ph};
}

// A box that leaves the label: the key of its edge and how far.
std::optional<Problem> OffTheLabel(const Frame& box, const Document& d)
{
    constexpr double kSlack = 0.005; // mm: a length's binary noise
    if (box.x.mm < -kSlack)
        return Problem{"x", "the box starts " + MmText(-box.x.mm) + " left of the label"};
    if (box.y.mm < -kSlack)
        return Problem{"y", "the box starts " + MmText(-box.y.mm) + " above the label"};
    if (const double past = box.x.mm + box.width.mm - d.width.mm; past > kSlack)
        return Problem{"width", "the box ends " + MmText(past) + " past the label's right edge"};
    if (const double past = box.y.mm + box.height.mm - d.height.mm; past > kSlack)
        return Problem{"height", "the box ends " + MmText(past) + " past the label's bottom edge"};
    return std::nullopt;
}

} // namespace

struct SceneBuilder::Prepared {
    std::optional<FieldText> data, caption, text;
    FieldText::Filter dataFilter = nullptr;
    std::shared_ptr<const std::string> picture;
    label::PictureSize pictureSize;
    std::optional<Problem> error; // the same for every row
};

std::string PathOf(std::size_t object, const std::string& key)
{
    return "objects[" + std::to_string(object) + "]" + (key.empty() ? "" : "." + key);
}

bool Built::ok() const
{
    return std::none_of(objects.begin(), objects.end(), [](const ObjectResult& r) { return r.error.has_value(); });
}

std::optional<std::string> Built::error() const
{
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].error)
            return PathOf(i, objects[i].error->key) + ": " + objects[i].error->message;
    return std::nullopt;
}

std::vector<std::string> Built::warnings() const
{
    std::vector<std::string> all;
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (const Problem& w : objects[i].warnings)
            all.push_back(PathOf(i, w.key) + ": " + w.message);
    return all;
}

SceneBuilder::SceneBuilder(const Document& document, const RenderOptions& options)
    : document_(document), options_(options)
{
    for (const Object& object : document_.objects) {
        Prepared p;
        // A document made in memory (the designer's) may hold a field of a broken form.
        const auto parse = [&](const std::string& text, const char* key) {
            std::string error;
            std::optional<FieldText> parsed = FieldText::parse(text, error);
            if (!parsed && !p.error)
                p.error = Problem{key, error};
            return parsed;
        };
        if (const auto* b = std::get_if<Barcode>(&object.content)) {
            p.data = parse(b->data, "data");
            if (b->caption)
                p.caption = parse(*b->caption, "caption");
            const symbols::SymbologyName* s = symbols::SymbologyNamed(b->symbology);
            if (s && detail::TakesElementStrings(*s))
                p.dataFilter = BracketsAsData;
            else if (s && s->symbology == symbols::Symbology::Code128 && options.escape)
                p.dataFilter = CaretsAsData;
        } else if (const auto* t = std::get_if<Text>(&object.content)) {
            p.text = parse(t->text, "text");
        } else if (const auto* i = std::get_if<Image>(&object.content)) {
            const std::filesystem::path file(i->file);
            const std::string path = file.is_absolute() ? i->file : (std::filesystem::path(document_.folder) / file).string();
            std::string bytes;
            if (std::optional<std::string> failed = ReadPicture(path, bytes)) {
                p.error = Problem{"file", *failed};
            } else if (std::optional<label::PictureSize> size = label::PictureSizeOf(bytes)) {
                p.pictureSize = *size;
                p.picture = std::make_shared<const std::string>(std::move(bytes));
            } else {
                p.error = Problem{"file", path + " is not a PNG or SVG picture this program can read"};
            }
        }
        if (!p.error)
            p.error = OffTheLabel(object.box, document_);
        prepared_.push_back(std::move(p));
    }
}

SceneBuilder::~SceneBuilder() = default;

std::optional<std::string> SceneBuilder::problem() const
{
    for (std::size_t i = 0; i < prepared_.size(); ++i)
        if (const std::optional<Problem>& error = prepared_[i].error)
            return PathOf(i, error->key) + ": " + error->message;
    return std::nullopt;
}

Built SceneBuilder::build(const Row& row) const
{
    const int dpi = options_.dpi;
    Built built;
    label::Scene& scene = built.scene;
    scene.width = std::max(1, DotsOf(document_.width.mm, dpi));
    scene.height = std::max(1, DotsOf(document_.height.mm, dpi));
    scene.radius = DotsOf(document_.radius.mm, dpi);
    scene.unitsPerInch = dpi;
    scene.transparent = options_.transparent;
    built.objects.resize(document_.objects.size());
    for (std::size_t i = 0; i < document_.objects.size(); ++i) {
        const Object& object = document_.objects[i];
        const Prepared& p = prepared_[i];
        ObjectResult& result = built.objects[i];
        if (p.error) {
            result.error = p.error;
            continue;
        }
        // Both edges rounded to dots, so objects that touch in millimetres touch in dots.
        const int left = DotsOf(object.box.x.mm, dpi), top = DotsOf(object.box.y.mm, dpi);
        const label::Place box{left, top, DotsOf(object.box.x.mm + object.box.width.mm, dpi) - left,
                               DotsOf(object.box.y.mm + object.box.height.mm, dpi) - top};
        std::string error;
        std::optional<label::Item> item;
        const auto fail = [&](std::string key, std::string message) {
            result.error = Problem{std::move(key), std::move(message)};
        };
        if (const auto* b = std::get_if<Barcode>(&object.content)) {
            const std::optional<std::string> data = p.data->fill(row, error, p.dataFilter);
            if (!data) {
                fail("data", error);
                continue;
            }
            std::optional<std::string> caption;
            if (p.caption && !(caption = p.caption->fill(row, error))) {
                fail("caption", error);
                continue;
            }
            auto made = detail::SymbolItemOf(*b, box, object.rotate, *data, caption ? &*caption : nullptr, options_,
                                             result);
            if (auto* problem = std::get_if<Problem>(&made))
                result.error = std::move(*problem);
            else
                item = label::Item{int(i), std::get<label::SymbolItem>(std::move(made))};
        } else if (const auto* t = std::get_if<Text>(&object.content)) {
            const std::optional<std::string> text = p.text->fill(row, error);
            if (!text) {
                fail("text", error);
                continue;
            }
            auto made = detail::TextItemOf(*t, box, object.rotate, *text, dpi);
            if (auto* problem = std::get_if<Problem>(&made))
                result.error = std::move(*problem);
            else
                item = label::Item{int(i), std::get<label::TextItem>(std::move(made))};
        } else if (const auto* s = std::get_if<Shape>(&object.content)) {
            const int line = s->line.mm > 0 ? std::max(1, DotsOf(s->line.mm, dpi)) : 0;
            item = label::Item{int(i), label::ShapeItem{box, s->ellipse, line, s->lineColour, s->fill}};
        } else if (const auto* l = std::get_if<Line>(&object.content)) {
            label::LineItem line{box.x, box.y, box.x + box.width, box.y + box.height,
                                 std::max(1, DotsOf(l->width.mm, dpi)), l->colour};
            // A quarter turn takes the line's other diagonal.
            if (object.rotate == 90 || object.rotate == 270)
                std::swap(line.x1, line.x2);
            item = label::Item{int(i), line};
        } else if (std::holds_alternative<Image>(object.content)) {
            item = label::Item{int(i), label::ImageItem{PictureBox(box, object.rotate, p.pictureSize.width,
                                                                   p.pictureSize.height),
                                                        object.rotate, p.picture, p.pictureSize.svg}};
        }
        if (item)
            scene.items.push_back(std::move(*item));
    }
    return built;
}

Built BuildScene(const Document& document, const Row& row, const RenderOptions& options)
{
    return SceneBuilder(document, options).build(row);
}

std::string Literal(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == '{' || c == '}')
            out += c;
    }
    return out;
}

std::optional<SymbolLabel> SymbolDocument(const Barcode& barcode, int rotate, const RenderOptions& options,
                                          Problem& error)
{
    Row none;
    std::string failed;
    const std::optional<FieldText> data = FieldText::parse(barcode.data, failed);
    std::optional<FieldText> caption;
    if (data && barcode.caption)
        caption = FieldText::parse(*barcode.caption, failed);
    const std::optional<std::string> text = data ? data->fill(none, failed) : std::nullopt;
    const std::optional<std::string> captionText = caption ? caption->fill(none, failed) : std::nullopt;
    if (!text || (barcode.caption && !captionText)) {
        error = Problem{text ? "caption" : "data", failed};
        return std::nullopt;
    }
    // The symbol at its own size: in a box no symbol reaches past.
    constexpr int kUnbounded = 1 << 24;
    ObjectResult result;
    auto made = detail::SymbolItemOf(barcode, {0, 0, kUnbounded, kUnbounded}, rotate, *text,
                                     captionText ? &*captionText : nullptr, options, result, true);
    if (auto* problem = std::get_if<Problem>(&made)) {
        error = std::move(*problem);
        return std::nullopt;
    }
    label::SymbolItem& item = std::get<label::SymbolItem>(made);
    const label::Label& printed = item.label;
    const int dpi = options.dpi;
    const int width = printed.rotation % 180 ? printed.height : printed.width;
    const int height = printed.rotation % 180 ? printed.width : printed.height;
    SymbolLabel one;
    one.document.width = Mm(MmOf(width, dpi));
    one.document.height = Mm(MmOf(height, dpi));
    Barcode placed = barcode;
    // Its bar height as printed, in millimetres that round back to the same dots.
    const symbols::SymbologyName* symbology = symbols::SymbologyNamed(barcode.symbology);
    if (!placed.barHeight && !symbols::TwoDimensional(*symbology)) {
        const label::BarSpan bars = label::BarSpanOf(printed);
        placed.barHeight = Mm(MmOf(bars.bottom - bars.top, dpi));
    }
    one.document.objects.push_back({{Mm(0), Mm(0), one.document.width, one.document.height}, rotate, placed});
    // The scene its document builds, without building the symbol again.
    label::Scene& scene = one.built.scene;
    scene.width = width;
    scene.height = height;
    scene.unitsPerInch = dpi;
    scene.transparent = options.transparent;
    item.x = 0;
    item.y = 0;
    scene.items.push_back({0, std::move(item)});
    one.built.objects.push_back(std::move(result));
    return one;
}

} // namespace document
