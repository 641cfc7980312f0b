#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QString>

namespace label {

// Draws a line of text with its baseline at `origin` on a raster painter, each glyph drawn once a
// thread and reused from then on. For sizes past those the raster engine keeps glyph pictures of
// (it fills each glyph's outline anew every time, most of a large caption's cost); the look is the
// engine's own, each glyph placed to a quarter pixel. False when the font's lines (underline,
// strike-out) call for the engine's own drawing.
bool DrawCachedText(QPainter& painter, const QFont& font, const QColor& colour, QPoint origin, const QString& text);

// The largest pixel size the raster engine keeps glyph pictures of.
inline constexpr int kEngineCachedGlyphPixels = 64;

} // namespace label
