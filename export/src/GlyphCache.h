#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

namespace label {

// Draws a line of text with its baseline at `origin` on a raster painter, each glyph drawn once a
// thread and reused from then on. For sizes past those the raster engine keeps glyph pictures of
// (it fills each glyph's outline anew every time, most of a large caption's cost); the look is the
// engine's own, each glyph placed to a quarter pixel. False when the font's lines (underline,
// strike-out) call for the engine's own drawing.
bool DrawCachedText(QPainter& painter, const QFont& font, const QColor& colour, QPoint origin, const QString& text);

// The largest pixel size the raster engine keeps glyph pictures of.
inline constexpr int kEngineCachedGlyphPixels = 64;

// `length` pixels from (x, y) that a text sets to its colour.
struct InkRun {
    int x = 0;
    int y = 0;
    int length = 0;
};

// A glyph's pixels as runs from the whole pixel `at` where the line puts it; the runs are the
// thread's own glyph's, good until its next TextInk.
struct GlyphInk {
    const InkRun* runs = nullptr;
    std::size_t count = 0;
    QPoint at;
};

// The pixels a line of text in `font` (not smoothed) sets, as a raster painter with RasterHints
// draws it in whole pixels (PaintCaption) with its baseline's start at `place(advance)`, for the
// line's advance as QFontMetrics measures it: its glyphs' appended to `glyphs`, with no pixel
// drawn. Qt lays the line out once, and each glyph's pixels are found once a thread by drawing it
// alone where the line puts it, as the line draws it. False when the text cannot be told this
// way, `glyphs` then holding a part of it: a glyph drawn in shades or colours whatever the font
// asks (a colour face), lines across the text (underline, strike-out), a control, format or
// separator character (a tab, a soft hyphen, a direction mark, a line break), text right to left.
bool TextInk(const QFont& font, const QString& text, const std::function<QPoint(int advance)>& place,
             std::vector<GlyphInk>& glyphs);

} // namespace label
