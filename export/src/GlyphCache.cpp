#include "GlyphCache.h"

#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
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

// What a glyph's picture is drawn from: the run's face and size, the font's strategy and hinting
// (a face smoothed and the same face in whole pixels are two engines under the same names), the
// glyph, its place and colour.
std::string KeyOf(const QRawFont& font, const QFont& asked, quint32 index, int phase, QRgb colour)
{
    return font.familyName().toStdString() + '\n' + font.styleName().toStdString() + '\n' +
           std::to_string(font.pixelSize()) + '\n' + std::to_string(int(font.weight())) + '\n' +
           std::to_string(int(font.style())) + '\n' + std::to_string(int(asked.styleStrategy())) + '\n' +
           std::to_string(int(asked.hintingPreference())) + '\n' + std::to_string(index) + '\n' +
           std::to_string(phase) + '\n' + std::to_string(colour);
}

// The glyph drawn by the engine onto a clear picture, its pen `phase` quarters of a pixel in.
Glyph Drawn(const QRawFont& font, quint32 index, int phase, const QColor& colour, const QPainter& like)
{
    const QRectF bounds = font.boundingRect(index);
    const int pad = 2;
    const QPoint offset(int(std::floor(bounds.left())) - pad, int(std::floor(bounds.top())) - pad);
    const QSize size(int(std::ceil(bounds.right())) - offset.x() + pad + 1,
                     int(std::ceil(bounds.bottom())) - offset.y() + pad + 1);
    Glyph g{QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied), offset};
    g.picture.fill(Qt::transparent);
    QPainter p(&g.picture);
    p.setRenderHints(like.renderHints());
    p.setPen(colour);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({index});
    run.setPositions({QPointF(double(phase) / kPhases - offset.x(), -offset.y())});
    p.drawGlyphRun(QPointF(0, 0), run);
    return g;
}

} // namespace

bool DrawCachedText(QPainter& painter, const QFont& font, const QColor& colour, QPoint origin, const QString& text)
{
    if (font.underline() || font.strikeOut() || font.overline())
        return false;
    thread_local std::unordered_map<std::string, Glyph> glyphs;
    if (glyphs.size() > kMostGlyphs)
        glyphs.clear();

    QTextLayout layout(text, font, painter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(int(text.size()));
    layout.endLayout();
    const QPointF top(origin.x(), origin.y() - line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPointF pen = top + positions[i];
            const double x = std::floor(pen.x() * kPhases + 0.5) / kPhases;
            const int whole = int(std::floor(x));
            const int phase = int(std::lround((x - whole) * kPhases));
            const int y = int(std::lround(pen.y()));
            const std::string key = KeyOf(raw, font, indexes[i], phase, colour.rgba());
            auto it = glyphs.find(key);
            if (it == glyphs.end())
                it = glyphs.emplace(key, Drawn(raw, indexes[i], phase, colour, painter)).first;
            painter.drawImage(QPoint(whole, y) + it->second.offset, it->second.picture);
        }
    }
    return true;
}

} // namespace label
