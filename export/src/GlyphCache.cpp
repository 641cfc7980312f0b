#include "GlyphCache.h"

#include "Painters.h"

#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>

namespace label {

namespace {

constexpr int kPhases = 4; // quarter-pixel places across
constexpr std::size_t kMostGlyphs = 4096;

struct Glyph {
    QImage picture; // premultiplied, the glyph's colour in its coverage
    QPoint offset;  // of the picture's top left from the pen position
};

// What a glyph's picture is drawn from besides its index: the run's face and size, and the font's
// strategy and hinting, since a face smoothed and the same face in whole pixels are two engines
// under the same names.
std::string FaceKeyOf(const QRawFont& raw, const QFont& font)
{
    return raw.familyName().toStdString() + '\n' + raw.styleName().toStdString() + '\n' +
           std::to_string(raw.pixelSize()) + '\n' + std::to_string(int(raw.weight())) + '\n' +
           std::to_string(int(raw.style())) + '\n' + std::to_string(int(font.styleStrategy())) + '\n' +
           std::to_string(int(font.hintingPreference()));
}

// The glyph drawn by the engine onto a clear picture, its pen `phase` quarters of a pixel in.
Glyph Drawn(const QRawFont& font, quint32 index, int phase, const QColor& colour, QPainter::RenderHints hints)
{
    const QRectF bounds = font.boundingRect(index);
    const int pad = 2;
    const QPoint offset(int(std::floor(bounds.left())) - pad, int(std::floor(bounds.top())) - pad);
    const QSize size(int(std::ceil(bounds.right())) - offset.x() + pad + 1,
                     int(std::ceil(bounds.bottom())) - offset.y() + pad + 1);
    Glyph g{QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied), offset};
    g.picture.fill(Qt::transparent);
    QPainter p(&g.picture);
    p.setRenderHints(hints);
    p.setPen(colour);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({index});
    run.setPositions({QPointF(double(phase) / kPhases - offset.x(), -offset.y())});
    p.drawGlyphRun(QPointF(0, 0), run);
    return g;
}

// A line of text as Qt lays it out, on one line whatever its width.
struct LaidOut {
    QTextLayout layout;
    QTextLine line;
    LaidOut(const QString& text, const QFont& font, const QPaintDevice* device) : layout(text, font, device)
    {
        layout.beginLayout();
        line = layout.createLine();
        line.setNumColumns(int(text.size()));
        layout.endLayout();
    }
    // Each glyph with its baseline's start at `origin`: `each(raw font, glyph index, pen position)`,
    // in the order of the layout's runs (`merged`: a face's runs as one, in the order the layout
    // draws them) or of the line's own.
    template <typename Each>
    void eachGlyph(QPoint origin, bool merged, Each each) const
    {
        const QPointF top(origin.x(), origin.y() - line.ascent());
        for (const QGlyphRun& run : merged ? layout.glyphRuns() : line.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i)
                each(raw, indexes[i], top + positions[i]);
        }
    }
};

// Where DrawCachedText puts a glyph's pen: the whole pixel and quarter across, the nearest row.
struct Quartered {
    int whole;
    int phase;
    int y;
};

Quartered QuarterPlaced(QPointF pen)
{
    const double x = std::floor(pen.x() * kPhases + 0.5) / kPhases;
    const int whole = int(std::floor(x));
    return {whole, int(std::lround((x - whole) * kPhases)), int(std::lround(pen.y()))};
}

bool Decorated(const QFont& font) { return font.underline() || font.strikeOut() || font.overline(); }

// A glyph's full-coverage pixels as runs from its pen's whole pixel; `whole` false when it has
// pixels of any other coverage or colour.
struct Ink {
    std::vector<InkRun> runs;
    bool whole = true;
};

// The runs of `picture` whose pixels `isInk` takes, those `isClear` takes left out, from `offset`.
template <typename IsInk, typename IsClear>
Ink InkOf(const QImage& picture, QPoint offset, IsInk isInk, IsClear isClear)
{
    Ink ink;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width();) {
            if (isClear(row[x])) {
                ++x;
                continue;
            }
            if (!isInk(row[x]))
                return {{}, false};
            int end = x + 1;
            while (end < picture.width() && isInk(row[end]))
                ++end;
            ink.runs.push_back({offset.x() + x, offset.y() + y, end - x});
            x = end;
        }
    }
    return ink;
}

// A large glyph's pixels as DrawCachedText draws its picture: full coverage sets the text's
// colour, none leaves the pixel.
Ink LargeInk(const QRawFont& raw, quint32 index, int phase)
{
    QImage device(1, 1, QImage::Format_RGB32);
    QPainter like(&device);
    SetRasterHints(like);
    const Glyph g = Drawn(raw, index, phase, Qt::black, like.renderHints());
    return InkOf(
        g.picture, g.offset, [](QRgb p) { return qAlpha(p) == 255; }, [](QRgb p) { return qAlpha(p) == 0; });
}

// A glyph of a size the engine keeps pictures of, drawn alone on white with its pen `fraction`
// past a whole pixel, as a raster painter draws the line: black where it sets the text's colour.
// A glyph that reaches the picture's edge may reach past it, and is not told whole.
Ink SmallInk(const QRawFont& raw, quint32 index, QPointF fraction)
{
    const QRectF bounds = raw.boundingRect(index);
    const int pad = 4 + int(raw.pixelSize()) / 4;
    const QPoint offset(int(std::floor(bounds.left())) - pad, int(std::floor(bounds.top())) - pad);
    const QSize size(int(std::ceil(bounds.right())) - offset.x() + pad + 1,
                     int(std::ceil(bounds.bottom())) - offset.y() + pad + 1);
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        SetRasterHints(p);
        p.setPen(Qt::black);
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes({index});
        run.setPositions({fraction - QPointF(offset)});
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    Ink ink = InkOf(
        picture, offset, [](QRgb p) { return (p & 0xFFFFFF) == 0; }, [](QRgb p) { return (p & 0xFFFFFF) == 0xFFFFFF; });
    for (const InkRun& r : ink.runs)
        if (r.y == offset.y() || r.y == offset.y() + size.height() - 1 || r.x == offset.x() ||
            r.x + r.length == offset.x() + size.width())
            return {{}, false};
    return ink;
}

// Characters whose place in a line is the layout's own business (controls, tabs and breaks,
// format characters such as a soft hyphen or a direction mark, line and paragraph separators),
// or that turn the line's direction: without them a line's advance is the sum of its glyphs'.
bool LaidOutAlone(const QString& text)
{
    for (const QChar c : text) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default: break;
        }
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirAN:
            return false;
        default: break;
        }
    }
    return true;
}

} // namespace

bool DrawCachedText(QPainter& painter, const QFont& font, const QColor& colour, QPoint origin, const QString& text)
{
    if (Decorated(font))
        return false;
    thread_local std::unordered_map<std::string, Glyph> glyphs;
    if (glyphs.size() > kMostGlyphs)
        glyphs.clear();
    const LaidOut laid(text, font, painter.device());
    QRawFont lastRaw;
    std::string face;
    laid.eachGlyph(origin, true, [&](const QRawFont& raw, quint32 index, QPointF pen) {
        if (!(raw == lastRaw)) {
            lastRaw = raw;
            face = FaceKeyOf(raw, font);
        }
        const Quartered at = QuarterPlaced(pen);
        const std::string key =
            face + '\n' + std::to_string(index) + '\n' + std::to_string(at.phase) + '\n' + std::to_string(colour.rgba());
        auto it = glyphs.find(key);
        if (it == glyphs.end())
            it = glyphs.emplace(key, Drawn(raw, index, at.phase, colour, painter.renderHints())).first;
        painter.drawImage(QPoint(at.whole, at.y) + it->second.offset, it->second.picture);
    });
    return true;
}

bool TextInk(const QFont& font, const QString& text, const std::function<QPoint(int advance)>& place,
             std::vector<GlyphInk>& glyphs)
{
    if (Decorated(font) || !LaidOutAlone(text))
        return false;
    // A face's glyphs by index and place, kept a thread as the engine keeps its own. A face is
    // its engine, held by the raw font kept with it, so that no other engine takes its place.
    struct Face {
        QRawFont raw;
        std::unordered_map<std::uint64_t, Ink> inks;
    };
    thread_local std::deque<Face> faces; // where a face stays while others are added: its glyphs are handed out
    thread_local std::size_t kept = 0;
    if (kept > kMostGlyphs) {
        faces.clear();
        kept = 0;
    }
    thread_local const QImage device(1, 1, QImage::Format_RGB32);
    const LaidOut laid(text, font, &device);
    // The line's advance is QFontMetrics' for the characters let through: the same glyphs'
    // advances, rounded as it rounds them, half up; one made negative by letter spacing taken off
    // is left to QFontMetrics itself.
    const qreal advance = laid.line.horizontalAdvance();
    const QPoint origin = place(advance >= 0 ? int(std::floor(advance + 0.5))
                                             : QFontMetrics(font, &device).horizontalAdvance(text));
    const bool large = font.pixelSize() > kEngineCachedGlyphPixels;
    bool told = true;
    Face* face = nullptr;
    // Glyphs of whole coverage are the same pixels in any order: the line's runs as they come.
    laid.eachGlyph(origin, false, [&](const QRawFont& raw, quint32 index, QPointF pen) {
        if (!told)
            return;
        if (!face || !(face->raw == raw)) {
            const auto same = std::find_if(faces.begin(), faces.end(), [&](const Face& f) { return f.raw == raw; });
            face = same != faces.end() ? &*same : &faces.emplace_back(Face{raw, {}});
        }
        QPoint at;
        std::uint64_t key = std::uint64_t(index) << 16;
        QPointF fraction;
        if (large) {
            const Quartered q = QuarterPlaced(pen);
            at = QPoint(q.whole, q.y);
            key |= std::uint64_t(q.phase);
        } else {
            // The engine places a glyph to 1/64 of a pixel: the pen's fraction of a pixel is one of those.
            at = QPoint(int(std::floor(pen.x())), int(std::floor(pen.y())));
            fraction = pen - QPointF(at);
            const double across = fraction.x() * 64, down = fraction.y() * 64;
            if (across != std::floor(across) || down != std::floor(down)) {
                told = false;
                return;
            }
            key |= std::uint64_t(across) << 8 | std::uint64_t(down);
        }
        auto it = face->inks.find(key);
        if (it == face->inks.end()) {
            it = face->inks.emplace(key, large ? LargeInk(raw, index, int(key & 0xFF)) : SmallInk(raw, index, fraction)).first;
            ++kept;
        }
        if (!it->second.whole) {
            told = false;
            return;
        }
        glyphs.push_back({it->second.runs.data(), it->second.runs.size(), at});
    });
    return told;
}

} // namespace label
