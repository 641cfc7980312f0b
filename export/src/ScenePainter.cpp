#include "Painters.h"

#include "SceneImages.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace label {

namespace {

// The frame an item is drawn in before its rotation: width and height swapped for a quarter turn.
std::pair<int, int> Unturned(const Place& box, int rotation)
{
    return rotation == 90 || rotation == 270 ? std::pair{box.height, box.width} : std::pair{box.width, box.height};
}

void PaintSymbol(QPainter& painter, const SymbolItem& item, int scale, bool wholePixels)
{
    const Label& label = item.label;
    painter.save();
    painter.translate(double(item.x) * scale, double(item.y) * scale);
    Turn(painter, label.rotation, double(label.width) * scale, double(label.height) * scale);
    PaintLabel(painter, label, scale, wholePixels, true);
    painter.restore();
}

void PaintText(QPainter& painter, const TextItem& item, int unitsPerInch, int scale, bool wholePixels)
{
    painter.save();
    const auto [width, height] = Unturned(item.box, item.rotation);
    painter.translate(double(item.box.x) * scale, double(item.box.y) * scale);
    Turn(painter, item.rotation, double(width) * scale, double(height) * scale);
    const bool smooth = SceneTextSmooth(unitsPerInch, scale, wholePixels);
    for (const Caption& line : item.lines)
        PaintCaption(painter, line, scale, smooth, wholePixels);
    painter.restore();
}

QRectF Scaled(const Place& p, int scale)
{
    return QRectF(double(p.x) * scale, double(p.y) * scale, double(p.width) * scale, double(p.height) * scale);
}

void PaintShape(QPainter& painter, const ShapeItem& item, int scale)
{
    const QRectF outer = Scaled(item.box, scale);
    const double line = std::min({double(item.line) * scale, outer.width() / 2, outer.height() / 2});
    const QRectF inner = outer.adjusted(line, line, -line, -line);
    painter.save();
    painter.setPen(Qt::NoPen);
    if (item.ellipse) {
        // Curves are smoothed; only straight edges keep to whole pixels.
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (item.fill) {
            painter.setBrush(ToQColor(*item.fill));
            painter.drawEllipse(line > 0 ? inner : outer);
        }
        if (line > 0) {
            QPainterPath ring;
            ring.addEllipse(outer);
            ring.addEllipse(inner);
            ring.setFillRule(Qt::OddEvenFill);
            painter.setBrush(ToQColor(item.lineColour));
            painter.drawPath(ring);
        }
    } else {
        if (item.fill)
            painter.fillRect(line > 0 ? inner : outer, ToQColor(*item.fill));
        if (line > 0) {
            const QColor c = ToQColor(item.lineColour);
            painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), line), c);
            painter.fillRect(QRectF(outer.left(), outer.bottom() - line, outer.width(), line), c);
            painter.fillRect(QRectF(outer.left(), inner.top(), line, inner.height()), c);
            painter.fillRect(QRectF(outer.right() - line, inner.top(), line, inner.height()), c);
        }
    }
    painter.restore();
}

void PaintLine(QPainter& painter, const LineItem& item, int scale)
{
    painter.save();
    if (const std::optional<Place> rule = RuleOf(item)) {
        painter.fillRect(Scaled(*rule, scale), ToQColor(item.colour));
    } else {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(ToQColor(item.colour), double(item.width) * scale, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(double(item.x1) * scale, double(item.y1) * scale),
                         QPointF(double(item.x2) * scale, double(item.y2) * scale));
    }
    painter.restore();
}

void PaintImage(QPainter& painter, const ImageItem& item, int scale)
{
    if (!item.bytes)
        return;
    painter.save();
    const auto [width, height] = Unturned(item.box, item.rotation);
    painter.translate(double(item.box.x) * scale, double(item.box.y) * scale);
    Turn(painter, item.rotation, double(width) * scale, double(height) * scale);
    DrawPicture(painter, item.bytes, item.svg, QRectF(0, 0, double(width) * scale, double(height) * scale));
    painter.restore();
}

} // namespace

std::optional<Place> RuleOf(const LineItem& l)
{
    const int half = l.width / 2;
    if (l.y1 == l.y2)
        return Place{std::min(l.x1, l.x2), l.y1 - half, std::abs(l.x2 - l.x1), l.width};
    if (l.x1 == l.x2)
        return Place{l.x1 - half, std::min(l.y1, l.y2), l.width, std::abs(l.y2 - l.y1)};
    return std::nullopt;
}

const Label* OneLabel(const Scene& scene)
{
    if (scene.items.size() != 1 || scene.radius != 0)
        return nullptr;
    const auto* symbol = std::get_if<SymbolItem>(&scene.items.front().content);
    if (!symbol || symbol->x != 0 || symbol->y != 0)
        return nullptr;
    const Label& label = symbol->label;
    const auto [width, height] = TurnedSize(label);
    if (width != scene.width || height != scene.height || label.unitsPerInch != scene.unitsPerInch ||
        label.rasterScale != scene.rasterScale)
        return nullptr;
    // An opaque label hides the scene's ground; a clear one is the scene's only where both are.
    if (label.transparent && !(scene.transparent && label.background == scene.background))
        return nullptr;
    return &label;
}

void PaintScene(QPainter& painter, const Scene& scene, int scale, bool wholePixels)
{
    if (const Label* label = OneLabel(scene)) {
        if (scale == 1 && !wholePixels) {
            PaintTurned(painter, *label);
            return;
        }
    }
    const QRect all(0, 0, scene.width * scale, scene.height * scale);
    if (scene.transparent) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(all, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        painter.fillRect(all, ToQColor(scene.background));
    }
    for (const Item& item : scene.items) {
        if (const auto* symbol = std::get_if<SymbolItem>(&item.content))
            PaintSymbol(painter, *symbol, scale, wholePixels);
        else if (const auto* text = std::get_if<TextItem>(&item.content))
            PaintText(painter, *text, scene.unitsPerInch, scale, wholePixels);
        else if (const auto* shape = std::get_if<ShapeItem>(&item.content))
            PaintShape(painter, *shape, scale);
        else if (const auto* line = std::get_if<LineItem>(&item.content))
            PaintLine(painter, *line, scale);
        else if (const auto* image = std::get_if<ImageItem>(&item.content))
            PaintImage(painter, *image, scale);
    }
}

} // namespace label
