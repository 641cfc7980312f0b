#include "FontCache.h"

#include "ImageImpl.h"
#include "surface/Windows1252.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <map>
#include <cstring>
#include <string>
#include <tuple>

namespace surface {

// MetricsOf reads font_, so font_ must stay declared before metrics_ in the class.
CachedFont::CachedFont(QFont font)
    : font_(std::move(font)), metrics_(MetricsOf(font_)), decorated_(font_.underline() || font_.strikeOut())
{
    textMetrics_.tmHeight = metrics_.height;
    textMetrics_.tmAscent = metrics_.ascent;
    textMetrics_.tmDescent = metrics_.descent;
    textMetrics_.tmInternalLeading = metrics_.internalLeading;
    textMetrics_.tmExternalLeading = metrics_.externalLeading;
    textMetrics_.tmAveCharWidth = metrics_.aveCharWidth;
}

namespace {

// Characters Qt lays out by rules of their own: C0 controls, DEL and C1 controls.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Qt's default tab stops, from a line's start.
constexpr int kTabStop = 80;

// Room on every side of a glyph drawn alone, for overhanging and slanted ones.
int PadOf(const QFont& font) { return 2 * std::max(1, font.pixelSize()) + 4; }

// `text` in white on `image`, unsmoothed, its baseline starting at `origin`: the pixels a glyph's
// cache keeps, and those Qt's own drawing is compared with.
void DrawUnsmoothed(QImage& image, const QFont& font, QPoint origin, const QString& text)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    p.drawText(origin, text);
}

} // namespace

bool CachedFont::simpleText(std::string_view text, std::u32string& chars) const
{
    // The usual Latin ligatures all start with an f.
    const auto joins = [](char32_t c, char32_t next) {
        return c == U'f' && std::u32string_view(U"fijlt").find(next) != std::u32string_view::npos;
    };
    chars.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x80)
            return simpleLatin1(text, chars, joins);
        if (IsControl(b) && glyphOf(b).place == Place::Qt)
            return false;
        if (i + 1 < text.size() && joins(b, static_cast<unsigned char>(text[i + 1])))
            return false;
        chars[i] = b;
    }
    return true;
}

template <typename Joins>
bool CachedFont::simpleLatin1(std::string_view text, std::u32string& chars, Joins joins) const
{
    chars.clear();
    for (const Utf8Char& c : DecodeUtf8(text)) {
        if (!c.valid || c.code > 0xFF || (IsControl(c.code) && glyphOf(c.code).place == Place::Qt))
            return false;
        if (!chars.empty() && joins(chars.back(), c.code))
            return false;
        chars.push_back(c.code);
    }
    return true;
}

template <typename At>
int CachedFont::lay(const std::u32string& chars, int pen, int charExtra, At at) const
{
    const int start = pen;
    for (const char32_t c : chars) {
        const Glyph& glyph = glyphOf(c);
        switch (glyph.place) {
        case Place::Drawn:
            at(glyph, pen);
            pen += glyph.advance + charExtra;
            break;
        case Place::Tab: pen = start + ((pen - start) / kTabStop + 1) * kTabStop; break;
        default: break; // left out
        }
    }
    return pen - start;
}

const CachedFont::Glyph& CachedFont::makeGlyph(char32_t c) const
{
    const QString s{QChar(char16_t(c))};
    Glyph glyph;
    glyph.advance = QFontMetrics(font_).horizontalAdvance(s);
    const int pad = PadOf(font_);
    QImage img(glyph.advance + 2 * pad, metrics_.height + 2 * pad, QImage::Format_RGB32);
    img.fill(0);
    DrawUnsmoothed(img, font_, QPoint(pad, pad + metrics_.ascent), s);
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((row[x] & 0xFFFFFF) != 0) {
                glyph.pixels.emplace_back(std::int16_t(x - pad), std::int16_t(y - pad));
                glyph.bounds |= QRect(x - pad, y - pad, 1, 1);
            }
    }
    glyph.left = glyph.bounds.left();
    glyph.top = glyph.bounds.top();
    glyph.right = glyph.bounds.right();
    glyph.bottom = glyph.bounds.bottom();
    glyph.reach = glyph.left + (glyph.right - glyph.left + 4) / 4 * 4 - 1;
    if (IsControl(c)) {
        glyph.place = placeOf(c, glyph);
        if (glyph.place != Place::Drawn) {
            glyph.pixels.clear();
            glyph.bounds = {};
            glyph.left = glyph.top = 0;
            glyph.right = glyph.bottom = glyph.reach = -1;
        }
    }
    glyphs_[c] = std::make_unique<Glyph>(std::move(glyph));
    return *glyphs_[c];
}

CachedFont::Place CachedFont::placeOf(char32_t c, const Glyph& glyph) const
{
    // The lines Qt draws and measures, with and without letter spacing, and the same laid out
    // glyph by glyph under each place in turn: the first place that gives every pixel and width.
    const QString control{QChar(char16_t(c))};
    const QString probes[] = {"A" + control + "B", "AAA" + control + control + "B"};
    const int pad = PadOf(font_);
    for (const Place place : {Place::Drawn, Place::Left, Place::Tab}) {
        glyphs_[c] = std::make_unique<Glyph>(glyph);
        glyphs_[c]->place = place;
        bool same = true;
        for (const int extra : {0, 3}) {
            QFont font = font_;
            if (extra != 0)
                font.setLetterSpacing(QFont::AbsoluteSpacing, extra);
            for (const QString& probe : probes) {
                const int width = QFontMetrics(font).horizontalAdvance(probe);
                QImage qt(width + 2 * pad + kTabStop, metrics_.height + 2 * pad, QImage::Format_RGB32);
                qt.fill(0);
                QImage ours = qt;
                DrawUnsmoothed(qt, font, QPoint(pad, pad + metrics_.ascent), probe);
                std::u32string chars;
                for (const QChar ch : probe)
                    chars.push_back(ch.unicode());
                const int laid = lay(chars, pad, extra, [&](const Glyph& g, int pen) {
                    for (const auto& [dx, dy] : g.pixels)
                        if (ours.rect().contains(pen + dx, pad + dy))
                            ours.setPixel(pen + dx, pad + dy, qRgb(255, 255, 255));
                });
                same = same && laid == width && ours == qt;
            }
        }
        if (same)
            return place;
    }
    return Place::Qt;
}

const std::vector<CachedFont::Glyph::Block>& CachedFont::makeBlocks(const Glyph& glyph, qsizetype stride)
{
    // The pixels come row by row, left to right; a block no pixel of the glyph falls in is left
    // out.
    glyph.blocks.clear();
    for (const auto& [dx, dy] : glyph.pixels) {
        const int column = dx - glyph.left;
        const qsizetype offset = dy * stride + glyph.left + column / 4 * 4;
        if (glyph.blocks.empty() || glyph.blocks.back().offset != offset)
            glyph.blocks.push_back({offset, Pixels4{}});
        glyph.blocks.back().mask[column % 4] = ~0u;
    }
    glyph.blocksStride = stride;
    return glyph.blocks;
}

int CachedFont::advance(std::string_view text, int charExtra) const
{
    const std::lock_guard lock(mutex_);
    std::u32string& chars = chars_;
    if (!simpleText(text, chars))
        return TextAdvance(font_, text, charExtra);
    return lay(chars, 0, charExtra, [](const Glyph&, int) {});
}

void CachedFont::paint(Image::Impl& image, TextPaint paint) const
{
    QImage& img = image.img;
    // An empty box clips everything, whatever its corner.
    if (img.format() != QImage::Format_RGB32 || paint.text.empty() || (paint.clip && paint.clip->isEmpty()))
        return;
    const std::lock_guard lock(mutex_);
    std::u32string& chars = chars_;
    const bool upright = (paint.escapementTenths % 3600) / 10 == 0;
    if (decorated_ || !upright || !simpleText(paint.text, chars)) {
        paint.font = &font_;
        // Shaped text may reach anywhere the clip lets it.
        image.drew(paint.clip ? *paint.clip : img.rect());
        PaintText(img, paint);
        return;
    }
    QRect area(0, 0, img.width(), img.height());
    if (paint.clip)
        area &= *paint.clip;
    Image::Impl::Box drawn;
    const Image::Impl::Box inside = Image::Impl::boxOf(area);
    const int left = area.left(), top = area.top(), right = area.right(), bottom = area.bottom();
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    const auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    const qsizetype pixelStride = stride / qsizetype(sizeof(QRgb));

    if (paint.opaque) {
        const int width = lay(chars, 0, paint.charExtra, [](const Glyph&, int) {});
        const QRect box = QRect(paint.x, paint.y, width, metrics_.height) & area;
        const QRgb q = ToQRgb(paint.background);
        for (int y = box.top(); y <= box.bottom(); ++y)
            std::fill(row(y) + box.left(), row(y) + box.right() + 1, q);
        drawn = Image::Impl::boxOf(box);
    }
    const QRgb q = ToQRgb(paint.color);
    const Pixels4 colour = {q, q, q, q};
    const int imageWidth = img.width();
    lay(chars, paint.x, paint.charExtra, [&](const Glyph& glyph, int pen) {
        if (!glyph.pixels.empty())
            drawn |= Image::Impl::Box{pen + glyph.left, paint.y + glyph.top, pen + glyph.right + 1,
                                      paint.y + glyph.bottom + 1} & inside;
        if (pen + glyph.left >= left && pen + glyph.right <= right && paint.y + glyph.top >= top &&
            paint.y + glyph.bottom <= bottom && pen + glyph.reach < imageWidth) {
            // Wholly inside, its blocks within their rows: no pixel needs its own test, and the
            // pixels a block passes over beside the glyph are stored back as they were.
            QRgb* const pixels = reinterpret_cast<QRgb*>(bits) + paint.y * pixelStride + pen;
            for (const auto& [offset, mask] : blocksOf(glyph, pixelStride))
                BlendBlock(pixels + offset, mask, colour);
        } else {
            for (const auto& [dx, dy] : glyph.pixels) {
                const int x = pen + dx;
                const int y = paint.y + dy;
                if (x >= left && x <= right && y >= top && y <= bottom)
                    row(y)[x] = q;
            }
        }
    });
    image.drew(drawn);
}

namespace {

// What realises a font: the fields RealiseFont reads, the face up to its terminator.
struct LogFontKey {
    std::int32_t height, weight;
    std::uint8_t italic, underline, strikeOut;
    // Zeroed so that the bytes after the name are equal in all keys; memcmp compares them too.
    std::array<char, DeviceContext::LF_FACESIZE> face{};
    // The face as one block of bytes, not character by character: every look-up compares it.
    bool operator<(const LogFontKey& other) const
    {
        if (const auto c = std::tie(height, weight, italic, underline, strikeOut) <=>
                           std::tie(other.height, other.weight, other.italic, other.underline, other.strikeOut);
            c != 0)
            return c < 0;
        return std::memcmp(face.data(), other.face.data(), face.size()) < 0;
    }
};

// Bytes after the terminator are left out, so leftovers there don't make a second font. Escapement
// is left out as well: rotated and upright text share a font, and the angle comes with each paint.
LogFontKey KeyOf(const DeviceContext::LogFont& lf)
{
    LogFontKey key{lf.lfHeight, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut};
    const auto nameEnd = std::find(lf.lfFaceName.begin(), lf.lfFaceName.end(), '\0');
    std::copy(lf.lfFaceName.begin(), nameEnd, key.face.begin());
    return key;
}

struct SurfaceFontKey {
    int pixelSize;
    bool bold, italic;
    std::string family;
    auto operator<=>(const SurfaceFontKey&) const = default;
};

// Fonts by what realises them. Kept for the life of the process (the few faces, sizes and
// styles a program draws with); never destroyed, so no QFont outlives the application object
// at exit.
struct Cache {
    std::mutex mutex;
    std::map<LogFontKey, std::shared_ptr<const CachedFont>> logFonts;
    std::map<SurfaceFontKey, std::shared_ptr<const CachedFont>> surfaceFonts;
};

Cache& TheCache()
{
    static Cache* cache = new Cache;
    return *cache;
}

// Runs make only when the key has no font, and under the cache's lock, so two threads can't
// realise the same font twice. make must not call FontFor, as the mutex isn't recursive. If it
// throws, the slot stays empty and the next call tries again.
template <typename Fonts, typename Make>
std::shared_ptr<const CachedFont> Lookup(Fonts Cache::*fonts, const typename Fonts::key_type& key, Make make)
{
    Cache& cache = TheCache();
    const std::lock_guard lock(cache.mutex);
    Fonts& map = cache.*fonts;
    // A batch of many different fonts starts over rather than growing without bound.
    if (map.size() >= 512 && !map.contains(key))
        map.clear();
    auto& slot = map[key];
    if (!slot)
        slot = std::make_shared<const CachedFont>(make());
    return slot;
}

} // namespace

std::shared_ptr<const CachedFont> FontFor(const DeviceContext::LogFont& lf)
{
    // A symbol measures and then draws its caption in one font, and the next symbol mostly asks
    // for it again: the thread's last is kept at hand, which spares the shared cache's lock and
    // look-up.
    thread_local DeviceContext::LogFont last;
    thread_local std::shared_ptr<const CachedFont> lastFont;
    if (!lastFont || !(lf == last)) {
        lastFont = Lookup(&Cache::logFonts, KeyOf(lf), [&] { return RealiseFont(lf); });
        last = lf;
    }
    return lastFont;
}

std::shared_ptr<const CachedFont> FontFor(const std::string& family, int pixelSize, bool bold, bool italic)
{
    return Lookup(&Cache::surfaceFonts, SurfaceFontKey{pixelSize, bold, italic, family},
                  [&] { return SurfaceFont(QString::fromStdString(family), pixelSize, bold, italic); });
}

} // namespace surface
