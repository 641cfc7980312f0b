#include "export/Zpl.h"

#include "Painters.h"

#include "export/detail/PngRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace label {

namespace {

constexpr double kMmPerInch = 25.4;
// ^GF takes at most this many bytes of dots in one field.
constexpr int kMostGraphicBytes = 99999;
// ^BY and the 2D commands take a module of 1 to 10 dots.
constexpr int kMostModuleDots = 10;

const char kHex[] = "0123456789ABCDEF";

int Dots(double mm, int dpi) { return int(std::lround(mm * dpi / kMmPerInch)); }

// A repeat count in ZPL's compression: G to Y for 1 to 19, g to z for 20 to 400 in twenties.
void PutCount(std::string& out, int n)
{
    for (; n >= 400; n -= 400)
        out += 'z';
    if (n >= 20) {
        out += char('g' + n / 20 - 1);
        n %= 20;
    }
    if (n > 0)
        out += char('G' + n - 1);
}

// One row of packed dots as compressed hex: runs of a digit counted, a row that ends blank as
// ',' and one that ends black as '!'.
void PutRow(std::string& out, const std::uint8_t* row, int bytes)
{
    thread_local std::string hex;
    hex.resize(std::size_t(bytes) * 2);
    for (int i = 0; i < bytes; ++i) {
        hex[std::size_t(2 * i)] = kHex[row[i] >> 4];
        hex[std::size_t(2 * i + 1)] = kHex[row[i] & 15];
    }
    std::size_t end = hex.size();
    const char last = hex.back();
    while (end > 0 && hex[end - 1] == last)
        --end;
    const bool filled = last == '0' || last == 'F';
    if (!filled)
        end = hex.size();
    for (std::size_t i = 0; i < end;) {
        std::size_t j = i + 1;
        while (j < end && hex[j] == hex[i])
            ++j;
        if (j - i > 1)
            PutCount(out, int(j - i));
        out += hex[i];
        i = j;
    }
    if (filled)
        out += last == '0' ? ',' : '!';
}

int Luma(surface::Color c)
{
    return (299 * surface::RedOf(c) + 587 * surface::GreenOf(c) + 114 * surface::BlueOf(c)) / 1000;
}

// A pixel prints where it is darker than mid grey.
bool Dark(surface::Color c) { return Luma(c) < 128; }

// A picture's dots: which of its palette's colours print. A colour prints where it is darker
// than mid grey and not clear; so does nothing else.
std::vector<bool> InkOf(const std::vector<surface::Color>& palette, const std::vector<std::uint8_t>& alpha)
{
    std::vector<bool> ink(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int opacity = i < alpha.size() ? alpha[i] : 255;
        ink[i] = opacity >= 128 && Dark(palette[i]);
    }
    return ink;
}

// Packs a row of palette indices into dots, MSB the leftmost.
void Pack(const std::uint8_t* indices, int width, const std::vector<bool>& ink, std::uint8_t* out)
{
    std::memset(out, 0, std::size_t(width + 7) / 8);
    for (int x = 0; x < width; ++x)
        if (ink[indices[x]])
            out[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
}

// The fields of a picture given a row at a time, placed at (x, y): bands of whole rows, each
// its own ^FO ^GF, a row the same as the one above it written ':'.
template <typename RowAt>
std::string Fields(int width, int height, RowAt rowAt, int x, int y)
{
    const int bytes = (width + 7) / 8;
    const int rowsPerBand = std::max(1, kMostGraphicBytes / bytes);
    std::vector<std::uint8_t> previous(static_cast<std::size_t>(bytes)), row(static_cast<std::size_t>(bytes));
    std::string out;
    std::string body;
    for (int top = 0; top < height; top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, height - top);
        body.clear();
        for (int r = 0; r < rows; ++r) {
            rowAt(top + r, row.data());
            if (r > 0 && row == previous) {
                body += ':';
                continue;
            }
            PutRow(body, row.data(), bytes);
            previous.swap(row);
        }
        const std::string total = std::to_string(bytes * rows);
        out += "^FO" + std::to_string(x) + "," + std::to_string(y + top) + "^GFA," + total + "," + total + "," +
               std::to_string(bytes) + "," + body + "^FS\n";
    }
    return out;
}

// A painted picture's fields, a dot where its pixel is dark.
std::string ImageFields(const surface::Image& image, int x, int y)
{
    if (image.width() <= 0 || image.height() <= 0)
        return {};
    return Fields(image.width(), image.height(), [&](int r, std::uint8_t* out) {
        std::memset(out, 0, std::size_t(image.width() + 7) / 8);
        for (int c = 0; c < image.width(); ++c)
            if (Dark(image.pixel(c, r)))
                out[c >> 3] |= std::uint8_t(0x80 >> (c & 7));
    }, x, y);
}

// Field data behind ^FH: every byte that is not plain printable ASCII, and the characters that
// begin a command (^ and ~) or an escape (_), as _XX, so no text can end the field or start a
// command; UTF-8 bytes stay UTF-8 for ^CI28.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || c == '^' || c == '~' || c == '_') {
            out += '_';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string Field(const std::string& text) { return "^FH^FD" + Escaped(text) + "^FS\n"; }

std::string At(int x, int y) { return "^FO" + std::to_string(x) + "," + std::to_string(y); }

// The label's caption and texts as the printer's scalable font, each at its line's place and height.
std::string Texts(const Label& label, int x, int y)
{
    std::string out;
    std::vector<const Caption*> lines;
    if (label.caption)
        lines.push_back(&*label.caption);
    for (const Caption& t : label.texts)
        lines.push_back(&t);
    for (const Caption* c : lines) {
        const int height = std::max(10, c->ascent * 5 / 4);
        out += At(x + c->x, y + c->y) + "^A0N," + std::to_string(height) + "," + std::to_string(height) + "^FB" +
               std::to_string(std::max(1, c->width)) + ",1,0,C" + Field(c->text);
    }
    return out;
}

// A format's opening: UTF-8 text (^CI28), the label's width and length in dots, its home at
// the corner.
std::string Opening(int width, int height)
{
    return "^XA\n^CI28\n^PW" + std::to_string(width) + "\n^LL" + std::to_string(height) + "\n^LH0,0\n";
}

} // namespace

bool IsZplResolution(int dpi) { return std::find(std::begin(kZplResolutions), std::end(kZplResolutions), dpi) != std::end(kZplResolutions); }

std::string ZplGraphic(const Label& label, int x, int y)
{
    thread_local detail::LabelRaster raster;
    if (label.rasterScale != 1)
        return {};
    if (detail::PngRaster(label, raster)) {
        const IndexedRows& rows = raster.picture;
        const std::vector<bool> ink = InkOf(rows.palette, rows.alpha);
        if (label.rotation == 0) {
            // Rows the raster shares are packed once.
            const std::uint8_t* packedFrom = nullptr;
            std::vector<std::uint8_t> packed(std::size_t(rows.width + 7) / 8);
            return Fields(rows.width, rows.height, [&](int r, std::uint8_t* out) {
                if (rows.rows[std::size_t(r)] != packedFrom) {
                    packedFrom = rows.rows[std::size_t(r)];
                    Pack(packedFrom, rows.width, ink, packed.data());
                }
                std::memcpy(out, packed.data(), packed.size());
            }, x, y);
        }
        const IndexedPicture turned = detail::Turned(rows, label.rotation);
        return Fields(turned.width, turned.height, [&](int r, std::uint8_t* out) {
            Pack(turned.pixels.data() + std::size_t(r) * std::size_t(turned.width), turned.width, ink, out);
        }, x, y);
    }
    // A caption of more shades than a palette holds: the painter's picture, dot by dot.
    return ImageFields(detail::PaintedPngRaster(label), x, y);
}

std::string ZplNative(const Label& label, const NativeSymbol& native, int x, int y)
{
    using Kind = NativeSymbol::Kind;
    const int module = label.moduleWidth;
    if (label.rotation != 0 || module < 1 || module > kMostModuleDots || label.rasterScale != 1)
        return {};
    // Where the symbol's ink begins and how high its bars are: a linear symbol's bars, or its
    // boxes (an EAN's bars all drawn as boxes, with guards reaching lower), or a 2D symbol's modules.
    int left = 0, top = 0, bottom = 0;
    bool any = false;
    const auto take = [&](int bx, int by, int h) {
        left = any ? std::min(left, bx) : bx;
        top = any ? std::min(top, by) : by;
        bottom = any ? std::max(bottom, by + h) : by + h;
        any = true;
    };
    if (label.barHeight > 1)
        for (const Bar& b : label.bars)
            take(b.x, label.barTop, label.barHeight);
    for (const Box& b : label.boxes)
        take(b.x, b.y, b.height);
    if (!any)
        return {};
    const std::string height = std::to_string(std::max(1, bottom - top));
    // The printer's own line of text under the bars, where the label has one of the data.
    const bool ownLine = native.humanReadable && label.caption && label.caption->text == native.data;
    const std::string line = ownLine ? "Y" : "N";
    std::string command;
    switch (native.kind) {
    case Kind::Code128: command = "^BCN," + height + "," + line + ",N,N,A"; break;
    case Kind::Gs1_128: command = "^BCN," + height + "," + line + ",N,N,D"; break;
    case Kind::Code39: command = "^B3N,N," + height + "," + line + ",N"; break;
    case Kind::Ean13: command = "^BEN," + height + ",Y,N"; break;
    case Kind::Ean8: command = "^B8N," + height + ",Y,N"; break;
    case Kind::UpcA: command = "^BUN," + height + ",Y,N,Y"; break;
    case Kind::Itf: command = "^B2N," + height + "," + line + ",N,N"; break;
    case Kind::Qr: {
        // The lowest level unless asked: the printer's symbol then needs no more modules than the label's.
        const char ecc = native.errorCorrection ? native.errorCorrection : 'L';
        return At(x + left, y + top) + "^BQN,2," + std::to_string(module) + "," + std::string(1, ecc) + "^FH^FD" +
               std::string(1, ecc) + "A," + Escaped(native.data) + "^FS\n";
    }
    case Kind::DataMatrix:
        return At(x + left, y + top) + "^BXN," + std::to_string(module) + ",200,0,0,6" + Field(native.data);
    case Kind::Pdf417: {
        // Its rows are three modules high, as the label's own.
        return At(x + left, y + top) + "^BY" + std::to_string(module) + "^B7N," + std::to_string(3 * module) +
               ",0,0,0,N" + Field(native.data);
    }
    case Kind::Aztec:
        return At(x + left, y + top) + "^BON," + std::to_string(module) + ",N,0" + Field(native.data);
    default: return {};
    }
    // The wide bars of Code 39 and ITF as wide as the label's own, so the printer's symbol
    // takes the label's width.
    int widest = module;
    for (const Bar& b : label.bars)
        widest = std::max(widest, b.width);
    char ratio[8];
    std::snprintf(ratio, sizeof ratio, "%.1f", std::clamp(double(widest) / module, 2.0, 3.0));
    std::string out = At(x + left, y + top) + "^BY" + std::to_string(module) + "," + ratio + "," + height + command +
                      Field(native.data);
    // EAN and UPC print their own digits; a caption other than the data goes as text.
    const bool digits = native.kind == Kind::Ean13 || native.kind == Kind::Ean8 || native.kind == Kind::UpcA;
    if (!ownLine && !digits)
        out += Texts(label, x, y);
    return out;
}

std::optional<NativeSymbol> NativeSymbolOf(std::string_view symbology, std::string data, bool humanReadable,
                                           char errorCorrection)
{
    using Kind = NativeSymbol::Kind;
    static constexpr std::pair<std::string_view, Kind> kNames[] = {
        {"code128", Kind::Code128}, {"code128b", Kind::Code128}, {"gs1-128", Kind::Gs1_128},
        {"code39", Kind::Code39},   {"ean13", Kind::Ean13},      {"ean8", Kind::Ean8},
        {"upca", Kind::UpcA},       {"itf", Kind::Itf},          {"qr", Kind::Qr},
        {"datamatrix", Kind::DataMatrix}, {"pdf417", Kind::Pdf417}, {"aztec", Kind::Aztec}};
    const auto named = std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& n) { return n.first == symbology; });
    if (named == std::end(kNames))
        return std::nullopt;
    NativeSymbol native;
    native.kind = named->second;
    native.humanReadable = humanReadable;
    native.errorCorrection = native.kind == Kind::Qr ? errorCorrection : 0;
    // EAN and UPC: the digits without the check digit, which the printer adds; no add-on.
    const auto digits = [&](std::size_t withoutCheck) {
        if (data.size() == withoutCheck + 1)
            data.pop_back();
        return data.size() == withoutCheck && data.find_first_not_of("0123456789") == std::string::npos;
    };
    switch (native.kind) {
    case Kind::Ean13:
        if (!digits(12))
            return std::nullopt;
        break;
    case Kind::Ean8:
        if (!digits(7))
            return std::nullopt;
        break;
    case Kind::UpcA:
        if (!digits(11))
            return std::nullopt;
        break;
    case Kind::Code39:
        // Code 39 prints small letters as capitals; the printer's command takes capitals only.
        for (char& c : data)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        break;
    default: break;
    }
    native.data = std::move(data);
    return native;
}

std::optional<std::string> ZplScene(const Scene& scene, bool native, int x, int y)
{
    if (scene.rasterScale != 1)
        return std::nullopt;
    // Symbols the printer draws itself, where it has their command; the rest as one graphic.
    std::string commands;
    Scene rest = scene;
    if (native) {
        rest.items.clear();
        for (const Item& item : scene.items) {
            const auto* symbol = std::get_if<SymbolItem>(&item.content);
            const std::optional<NativeSymbol> own =
                symbol ? NativeSymbolOf(symbol->symbology, symbol->data,
                                        symbol->label.caption.has_value() || !symbol->label.texts.empty())
                       : std::nullopt;
            std::string drawn = own ? ZplNative(symbol->label, *own, x + symbol->x, y + symbol->y) : std::string();
            if (drawn.empty())
                rest.items.push_back(item);
            else
                commands += drawn;
        }
        if (rest.items.empty() && !rest.transparent)
            return commands;
    }
    if (const Label* label = OneLabel(rest))
        return ZplGraphic(*label, x, y) + commands;
    if (PngPixels(rest) > kMaxPngPixels)
        return std::nullopt;
    return ImageFields(Pixels(rest), x, y) + commands;
}

ZplStream::ZplStream(Sheet sheet, int dpi, int copies, Write write)
    : sheet_(std::move(sheet)), dpi_(dpi), copies_(std::max(1, copies)), write_(std::move(write))
{
}

ZplStream::~ZplStream() = default;

void ZplStream::skip(long positions) { next_ += positions; }

bool ZplStream::put(const std::string& text)
{
    if (!failed_)
        failed_ = !write_(text.data(), text.size());
    return !failed_;
}

bool ZplStream::add(const Label& label, int copies, const NativeSymbol* native)
{
    if (label.width <= 0 || label.height <= 0 || label.unitsPerInch != dpi_ || label.rasterScale != 1)
        return false;
    const auto [width, height] = label.rotation == 90 || label.rotation == 270 ? std::pair(label.height, label.width)
                                                                               : std::pair(label.width, label.height);
    return place(width, height, copies, [&](int x, int y) -> std::optional<std::string> {
        std::string objects = native ? ZplNative(label, *native, x, y) : std::string();
        return objects.empty() ? ZplGraphic(label, x, y) : objects;
    });
}

bool ZplStream::add(const Scene& scene, int copies, bool native)
{
    if (scene.width <= 0 || scene.height <= 0 || scene.unitsPerInch != dpi_ || scene.rasterScale != 1)
        return false;
    return place(scene.width, scene.height, copies, [&](int x, int y) { return ZplScene(scene, native, x, y); });
}

bool ZplStream::place(int width, int height, int copies, const std::function<std::optional<std::string>(int, int)>& body)
{
    const double widthMm = width * kMmPerInch / dpi_, heightMm = height * kMmPerInch / dpi_;
    if (failed_ || copies < 1 || !Fits(widthMm, heightMm, sheet_))
        return false;
    if (sheet_.roll) {
        const std::optional<std::string> drawn = body(0, 0);
        if (!drawn || !put(Opening(width, height) + *drawn + "^PQ" + std::to_string(long(copies) * copies_) + "\n^XZ\n"))
            return false;
        ++placed_;
        return true;
    }
    for (int copy = 0; copy < copies; ++copy) {
        const CellPlace cell = PlaceOf(sheet_, next_);
        while (page_ < cell.page) {
            endPage();
            ++page_;
        }
        const CellOffset offset = OffsetInCell(widthMm, heightMm, sheet_);
        const std::optional<std::string> drawn = body(Dots(cell.x + offset.x, dpi_), Dots(cell.y + offset.y, dpi_));
        if (!drawn)
            return false;
        pageText_ += *drawn;
        ++next_;
    }
    ++placed_;
    return !failed_;
}

void ZplStream::endPage()
{
    if (page_ >= 0)
        put(Opening(Dots(sheet_.pageWidth, dpi_), Dots(sheet_.pageHeight, dpi_)) + pageText_ + "^PQ" +
            std::to_string(copies_) + "\n^XZ\n");
    pageText_.clear();
}

bool ZplStream::finish()
{
    if (!sheet_.roll && page_ >= 0)
        endPage();
    page_ = -1;
    return !failed_ && placed_ > 0;
}

} // namespace label
