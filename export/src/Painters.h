#pragma once

#include "export/Label.h"
#include "export/Scene.h"

#include <QColor>
#include <QFont>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <optional>
#include <string>
#include <utility>

namespace label {

std::string PngBytes(const Label& label);
std::string SvgBytes(const Label& label);
std::string PdfBytes(const Label& label);

// The caption's font as the window realises it, `scale` times its size and spacing; `smooth`
// (any resolution finer than the window's) smooths its edges instead of the window's whole pixels.
QFont CaptionFont(const Caption& caption, int scale, bool smooth);
QColor ToQColor(surface::Color c);
// Whether the label's units at `scale` pixels each are finer than the window's pixels.
bool Smooth(const Label& label, int scale);
// Whether a PNG's smoothed caption edges show at its resolution: under 200 pixels an inch a
// pixel is large enough to see. Finer, a label printer (a two-level device, as most printers are)
// could only dither the shades, so every edge pixel takes the caption's colour or what lies under
// it, whichever it is nearer, and a two-colour label stays two colours.
bool SmoothEdgesShow(const Label& label);
inline constexpr int kSmoothEdgesBelowDpi = 200;
// A bar's left and right edges with the label's bar reduction taken off, half each side; with
// `wholePixels` at `scale` pixels a unit, in whole pixels (the odd one off the right edge).
std::pair<double, double> BarEdges(const Label& label, const Bar& bar, int scale, bool wholePixels);
// The whole pixels BarEdges takes off a bar's left and right edges at `scale` pixels a unit, for
// a raster that places many bars: the same for every one of them.
struct WholePixelCuts {
    int left = 0, right = 0;
    std::pair<int, int> edges(int x, int width, int scale) const { return {x * scale + left, (x + width) * scale - right}; }
};
WholePixelCuts CutsOf(const Label& label, int scale);
// The label's size after its rotation.
std::pair<int, int> TurnedSize(const Label& label);
// Background, bars and caption through a painter whose unit is `scale` device pixels a label
// unit, unrotated. `wholePixels`: bars on whole pixels, as a raster has them. `onScene`: the label
// is an item of a scene, and a clear one leaves the scene under it as it is.
void PaintLabel(QPainter& painter, const Label& label, int scale, bool wholePixels, bool onScene = false);
// Whether PaintLabel smooths the label's text edges at `scale` pixels a unit: finer than the
// window's pixels, but not on a scene's raster where the edges would not show (SmoothEdgesShow).
bool LabelTextSmooth(const Label& label, int scale, bool wholePixels, bool onScene);
// Whether a scene's text item is smoothed at `scale` pixels a dot, by the same rule.
bool SceneTextSmooth(int unitsPerInch, int scale, bool wholePixels);
// One line of text, as PaintLabel draws the caption and every other text.
void PaintCaption(QPainter& painter, const Caption& caption, int scale, bool smooth, bool wholePixels);
// Where PaintCaption puts the baseline's start of the caption's text, `advance` wide in its font
// at `scale` (CaptionFont's, as QFontMetrics measures it).
QPoint CaptionOrigin(const Caption& caption, int advance, int scale);
// The hints of a painter of raster labels and scenes: bars, boxes and rules on whole pixels, and
// only text, curves and pictures smoothed.
void SetRasterHints(QPainter& painter);
// The label turned by its rotation, one painter unit a label unit, from the painter's origin:
// what a vector device draws.
void PaintTurned(QPainter& painter, const Label& label);
// Turns the painter clockwise about the origin so that a picture `width` by `height` lands with
// its turned top left corner on the origin.
void Turn(QPainter& painter, int rotation, double width, double height);

// The label of a scene that is one symbol filling it: then every painter draws the scene as that
// label, byte for byte. Nothing for any other scene.
const Label* OneLabel(const Scene& scene);
// Background and items through a painter whose unit is `scale` device pixels a dot.
// `wholePixels`: bars, boxes and rules on whole pixels, as a raster has them.
void PaintScene(QPainter& painter, const Scene& scene, int scale, bool wholePixels);
// The scene painted at its raster scale, as its PNG has it.
QImage ScenePicture(const Scene& scene);
std::string PngBytes(const Scene& scene);
// A straight rule as the rectangle it fills, centred on its line; nothing for a slanted line.
std::optional<Place> RuleOf(const LineItem& line);
std::string SvgBytes(const Scene& scene);
std::string PdfBytes(const Scene& scene);

// The writer stamps a PDF with the time it was made. Blanking the entry (spaces of the same
// length, so every object offset in the cross-reference table stays right) makes the file depend
// on what it shows alone: the same labels give the same bytes, whenever and wherever. False when
// `pdf` holds no whole entry (yet).
bool BlankCreationDate(QByteArray& pdf);

} // namespace label
