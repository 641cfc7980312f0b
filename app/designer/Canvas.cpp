#include "Canvas.h"

#include "Zoom.h"

#include "designer/LabelModel.h"

#include "export/PaintAtSize.h"
#include "export/Scene.h"
#include "surface/QtBridge.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace designer {

Canvas::Canvas(LabelModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName("canvas");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeToLabel();
    connect(&model_, &LabelModel::labelChanged, this, [this] {
        resizeToLabel();
        update();
    });
    connect(&model_, &LabelModel::labelChanged, this, &Canvas::rebuildAll);
    connect(&model_, &LabelModel::objectsChanged, this, &Canvas::rebuildAll);
    connect(&model_, &LabelModel::objectChanged, this, &Canvas::rebuildObject);
    connect(&model_, &LabelModel::selectionChanged, this, [this] { update(); });
    rebuildAll();
}

void Canvas::setRow(const document::Row& row)
{
    scenes_.rebuild(model_.document(), row, scenes_.options());
    sceneRebuilt();
}

void Canvas::setDpi(int dpi)
{
    document::RenderOptions options = scenes_.options();
    if (options.dpi == dpi)
        return;
    options.dpi = dpi;
    scenes_.rebuild(model_.document(), scenes_.row(), options);
    sceneRebuilt();
}

void Canvas::rebuildAll()
{
    scenes_.rebuild(model_.document(), scenes_.row(), scenes_.options());
    sceneRebuilt();
}

void Canvas::rebuildObject(int index)
{
    scenes_.rebuildObject(model_.document(), index);
    sceneRebuilt();
}

void Canvas::sceneRebuilt()
{
    dotsStale_ = true;
    update();
    emit sceneChanged();
}

double Canvas::pixelsPerDot() const { return pixelsPerMm() * 25.4 / scenes_.options().dpi; }

void Canvas::setZoom(double zoom)
{
    zoom = ClampedZoom(zoom);
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    resizeToLabel();
    dotsStale_ = true;
    update();
    emit zoomChanged(zoom_);
}

double Canvas::pixelsPerMmAtTrueSize() const
{
    if (pixelsPerMm_ > 0)
        return pixelsPerMm_;
    return PixelsPerMm(screen());
}

void Canvas::setPixelsPerMmAtTrueSize(double pixels)
{
    pixelsPerMm_ = pixels;
    resizeToLabel();
    update();
}

QSizeF Canvas::labelSize() const
{
    return {model_.document().width.mm, model_.document().height.mm};
}

QPointF Canvas::toMm(QPointF pixels) const
{
    return (pixels - QPointF(kMargin, kMargin)) / pixelsPerMm();
}

QPointF Canvas::toPixels(QPointF mm) const
{
    return mm * pixelsPerMm() + QPointF(kMargin, kMargin);
}

QSize Canvas::sizeHint() const
{
    const double scale = pixelsPerMm();
    const QSizeF label = labelSize();
    return QSize(int(std::ceil(label.width() * scale)) + 2 * kMargin, int(std::ceil(label.height() * scale)) + 2 * kMargin);
}

void Canvas::resizeToLabel()
{
    resize(sizeHint());
    updateGeometry();
}

void Canvas::changeEvent(QEvent* event)
{
    // Another screen has another physical resolution: true size follows the window there.
    if (event->type() == QEvent::ScreenChangeInternal)
        resizeToLabel();
    QWidget::changeEvent(event);
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const QSizeF label = labelSize();
    const QRectF paper(toPixels({0, 0}), toPixels({label.width(), label.height()}));
    QPainterPath shape;
    const double radius = model_.document().radius.mm * pixelsPerMm();
    shape.addRoundedRect(paper, radius, radius);
    painter.setRenderHint(QPainter::Antialiasing, radius > 0);
    painter.fillPath(shape, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    paintLabel(painter, event->rect());
    painter.restore();
    paintGrid(painter, paper);
    paintRefusals(painter);
    paintSelection(painter);
}

namespace {

// An item moved by (dx, dy) dots.
void Shift(label::Item& item, int dx, int dy)
{
    std::visit(
        [dx, dy](auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, label::SymbolItem>) {
                c.x += dx;
                c.y += dy;
            } else if constexpr (std::is_same_v<T, label::LineItem>) {
                c.x1 += dx;
                c.x2 += dx;
                c.y1 += dy;
                c.y2 += dy;
            } else {
                c.box.x += dx;
                c.box.y += dy;
            }
        },
        item.content);
}

} // namespace

void Canvas::paintLabel(QPainter& painter, const QRect& exposed)
{
    const label::Scene& scene = scenes_.scene();
    const double perDot = pixelsPerDot();
    const QPointF origin = toPixels({0, 0});
    // Zoomed in so far that a dot is several pixels, the label is drawn as it prints, dot by dot
    // (text too); the part shown only, so the picture stays the size of the screen.
    constexpr double kDotsShown = 2;
    if (perDot >= kDotsShown) {
        const QRectF wanted((QPointF(exposed.topLeft()) - origin) / perDot, QSizeF(exposed.size()) / perDot);
        const QRect dots = wanted.toAlignedRect().adjusted(-1, -1, 1, 1) & QRect(0, 0, scene.width, scene.height);
        if (dots.isEmpty())
            return;
        if (dotsStale_ || !dotsRect_.contains(dots)) {
            label::Scene part = scene;
            part.width = dots.width();
            part.height = dots.height();
            part.rasterScale = 1;
            part.radius = 0;
            for (label::Item& item : part.items)
                Shift(item, -dots.x(), -dots.y());
            dots_ = surface::AsQImage(label::Pixels(part)).copy();
            dotsRect_ = dots;
            dotsStale_ = false;
        }
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(origin + QPointF(dotsRect_.topLeft()) * perDot, QSizeF(dotsRect_.size()) * perDot), dots_);
        painter.restore();
        return;
    }
    // Further out, the same items as vectors at the screen's own pixels.
    painter.save();
    painter.translate(origin);
    const double logical = painter.device()->logicalDpiX();
    painter.scale(perDot * scene.unitsPerInch / logical, perDot * scene.unitsPerInch / painter.device()->logicalDpiY());
    label::PaintAtSize(painter, scene, 0, 0);
    painter.restore();
}

void Canvas::paintRefusals(QPainter& painter) const
{
    // An object that makes nothing shows why in its own place, and the rest of the label draws.
    const auto& results = scenes_.results();
    const QColor warning(0xC0, 0x1B, 0x1B);
    for (std::size_t i = 0; i < results.size() && i < std::size_t(model_.count()); ++i) {
        if (!results[i].error)
            continue;
        const QRectF box = objectRect(int(i));
        painter.save();
        QColor fill = warning;
        fill.setAlpha(28);
        painter.fillRect(box, QBrush(fill, Qt::BDiagPattern));
        painter.fillRect(box, QColor(255, 255, 255, 150));
        painter.setPen(QPen(warning, 1, Qt::DashLine));
        painter.drawRect(box);
        QFont font = painter.font();
        font.setPixelSize(std::clamp(int(box.height() / 4), 9, 14));
        painter.setFont(font);
        painter.setPen(warning);
        painter.drawText(box.adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromStdString(results[i].error->message));
        painter.restore();
    }
}

QRectF Canvas::objectRect(int index) const
{
    const document::Frame& f = model_.object(index).box;
    return QRectF(toPixels({f.x.mm, f.y.mm}), toPixels({f.x.mm + f.width.mm, f.y.mm + f.height.mm})).normalized();
}

void Canvas::paintSelection(QPainter& painter) const
{
    const QColor highlight = palette().color(QPalette::Highlight);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const int index : model_.selection()) {
        const QRectF box = objectRect(index);
        painter.setPen(QPen(highlight, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        if (model_.selection().size() != 1)
            continue;
        painter.setPen(QPen(highlight.darker(150), 1));
        painter.setBrush(Qt::white);
        for (const auto& [handle, rect] : handlesOf(box))
            painter.drawRect(rect);
    }
    if (band_) {
        painter.setPen(QPen(highlight, 1, Qt::DotLine));
        QColor fill = highlight;
        fill.setAlpha(40);
        painter.setBrush(fill);
        painter.drawRect(*band_);
    }
}

void Canvas::paintGrid(QPainter& painter, const QRectF& paper) const
{
    // The snapping grid only where its lines are far enough apart to read; else every 5 mm.
    const double scale = pixelsPerMm();
    const double stepMm = kGridMm * scale >= 8 ? kGridMm : 5.0;
    if (stepMm * scale < 6)
        return;
    painter.setPen(QPen(QColor(0, 0, 0, 28), 0));
    const QSizeF label = labelSize();
    for (double x = stepMm; x < label.width(); x += stepMm)
        painter.drawLine(QPointF(paper.left() + x * scale, paper.top()), QPointF(paper.left() + x * scale, paper.bottom()));
    for (double y = stepMm; y < label.height(); y += stepMm)
        painter.drawLine(QPointF(paper.left(), paper.top() + y * scale), QPointF(paper.right(), paper.top() + y * scale));
}

bool Canvas::event(QEvent* event)
{
    // A refusal written in a small box is cut short there: the pointer over it shows it whole.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = objectAt(help->pos());
        const auto& results = scenes_.results();
        if (index >= 0 && std::size_t(index) < results.size() && results[std::size_t(index)].error)
            QToolTip::showText(help->globalPos(), QString::fromStdString(results[std::size_t(index)].error->message), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void Canvas::leaveEvent(QEvent* event)
{
    emit pointerMoved(0, 0, false);
    QWidget::leaveEvent(event);
}

} // namespace designer
