#include "Painters.h"

#include "GlyphCache.h"

#include "export/PaintAtSize.h"

#include "surface/QtBridge.h"
#include "surface/Units.h"

#include <QGuiApplication>

#include <cmath>
#include <vector>

namespace label {

QFont CaptionFont(const Caption& caption, int scale, bool smooth)
{
    QFont font = surface::RealisedFont(caption.font);
    if (scale != 1)
        font.setPixelSize(font.pixelSize() * scale);
    if (smooth)
        font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferMatch));
    if (caption.characterExtra != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, caption.characterExtra * scale);
    return font;
}

QColor ToQColor(surface::Color c) { return QColor(surface::RedOf(c), surface::GreenOf(c), surface::BlueOf(c)); }

bool Smooth(const Label& label, int scale) { return label.unitsPerInch * scale > surface::kPixelsPerInch; }

bool SmoothEdgesShow(const Label& label) { return label.unitsPerInch * label.rasterScale < kSmoothEdgesBelowDpi; }

std::pair<double, double> BarEdges(const Label& label, const Bar& bar, int scale, bool wholePixels)
{
    const double left = double(bar.x) * scale, right = double(bar.x + bar.width) * scale;
    if (wholePixels) {
        const WholePixelCuts cuts = CutsOf(label, scale);
        return {left + cuts.left, right - cuts.right};
    }
    const double half = label.barReduction * scale / 2;
    return {left + half, right - half};
}

WholePixelCuts CutsOf(const Label& label, int scale)
{
    const long reduction = std::lround(label.barReduction * scale);
    return {int(reduction / 2), int(reduction - reduction / 2)};
}

std::pair<int, int> TurnedSize(const Label& label)
{
    return label.rotation == 90 || label.rotation == 270 ? std::pair{label.height, label.width}
                                                         : std::pair{label.width, label.height};
}

void PaintLabel(QPainter& painter, const Label& label, int scale, bool wholePixels, bool onScene)
{
    const QRect all(0, 0, label.width * scale, label.height * scale);
    if (onScene) {
        // On a scene a clear label shows what is under it.
        if (!label.transparent)
            painter.fillRect(all, ToQColor(label.background));
    } else if (label.transparent) {
        // Only a device with an alpha channel keeps the background clear.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(all, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        painter.fillRect(all, ToQColor(label.background));
    }
    // Boxes lose the bars' reduction off their width too: ink spreads the same way.
    std::vector<QRectF> rects;
    rects.reserve(label.bars.size() + label.boxes.size());
    for (const Bar& bar : label.bars) {
        const auto [left, right] = BarEdges(label, bar, scale, wholePixels);
        rects.emplace_back(left, double(label.barTop) * scale, right - left, double(label.barHeight) * scale);
    }
    for (const Box& box : label.boxes) {
        const auto [left, right] = BarEdges(label, Bar{box.x, box.width}, scale, wholePixels);
        rects.emplace_back(left, double(box.y) * scale, right - left, double(box.height) * scale);
    }
    if (onScene && !wholePixels) {
        // On a vector page all the bars are one fill of one brush, not a fill and a state each.
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(label.barColor));
        painter.drawRects(rects.data(), int(rects.size()));
        painter.restore();
    } else {
        for (const QRectF& r : rects)
            painter.fillRect(r, ToQColor(label.barColor));
    }
    const bool smooth = LabelTextSmooth(label, scale, wholePixels, onScene);
    if (label.caption)
        PaintCaption(painter, *label.caption, scale, smooth, wholePixels);
    for (const Caption& text : label.texts)
        PaintCaption(painter, text, scale, smooth, wholePixels);
}

bool LabelTextSmooth(const Label& label, int scale, bool wholePixels, bool onScene)
{
    // A scene's raster gives its text two tones where smoothed edges would not show, as a label's does.
    return Smooth(label, scale) && !(onScene && wholePixels && !SmoothEdgesShow(label));
}

bool SceneTextSmooth(int unitsPerInch, int scale, bool wholePixels)
{
    // Smoothed edges where they show; finer, as a label printer prints them: in two tones.
    return unitsPerInch * scale > surface::kPixelsPerInch && !(wholePixels && unitsPerInch * scale >= kSmoothEdgesBelowDpi);
}

QPoint CaptionOrigin(const Caption& caption, int advance, int scale)
{
    // Centred on the line the window drew, so a face that runs a little wider or narrower at
    // this size still sits where it did.
    const int centre = (2 * caption.x + caption.width) * scale;
    return QPoint((centre - advance) / 2, (caption.y + caption.ascent) * scale);
}

void SetRasterHints(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void PaintCaption(QPainter& painter, const Caption& caption, int scale, bool smooth, bool wholePixels)
{
    const QFont font = CaptionFont(caption, scale, smooth);
    const QString text = QString::fromUtf8(caption.text.data(), qsizetype(caption.text.size()));
    painter.setFont(font);
    painter.setPen(ToQColor(caption.color));
    const QPoint origin =
        CaptionOrigin(caption, QFontMetrics(font, painter.device()).horizontalAdvance(text), scale);
    if (wholePixels && font.pixelSize() > kEngineCachedGlyphPixels &&
        DrawCachedText(painter, font, ToQColor(caption.color), origin, text))
        return;
    painter.drawText(origin, text);
}

void Turn(QPainter& painter, int rotation, double width, double height)
{
    switch (rotation) {
    case 90: painter.translate(height, 0); break;
    case 180: painter.translate(width, height); break;
    case 270: painter.translate(0, width); break;
    default: break;
    }
    if (rotation != 0)
        painter.rotate(rotation);
}

void PaintTurned(QPainter& painter, const Label& label)
{
    painter.save();
    Turn(painter, label.rotation, label.width, label.height);
    PaintLabel(painter, label, 1, false);
    painter.restore();
}

void PaintAtSize(QPainter& painter, const Label& label, double x, double y) { PaintAtSize(painter, SceneOf(label), x, y); }

void PaintAtSize(QPainter& painter, const Scene& scene, double x, double y)
{
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.translate(x, y);
    if (device->logicalDpiX() != scene.unitsPerInch || device->logicalDpiY() != scene.unitsPerInch)
        painter.scale(double(device->logicalDpiX()) / scene.unitsPerInch,
                      double(device->logicalDpiY()) / scene.unitsPerInch);
    PaintScene(painter, scene, 1, false);
    painter.restore();
}

std::string FileBytes(const Label& label, Format format)
{
    // Fonts and painting need the program's QGuiApplication; without one there is no file, but
    // for the PNG of a label with no text, which is made of its boxes' and bars' pixels alone.
    const bool pixelsAlone = format == Format::Png && !label.caption && label.texts.empty();
    if (label.width <= 0 || label.height <= 0 ||
        (!pixelsAlone && !qobject_cast<QGuiApplication*>(QCoreApplication::instance())))
        return {};
    switch (format) {
    case Format::Png: return PngPixels(label) > kMaxPngPixels ? std::string() : PngBytes(label);
    case Format::Svg: return SvgBytes(label);
    case Format::Pdf: return label.transparent ? std::string() : PdfBytes(label);
    }
    return {};
}

} // namespace label
