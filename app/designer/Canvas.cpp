#include "Canvas.h"

#include "Zoom.h"

#include "designer/LabelModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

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
}

void Canvas::setZoom(double zoom)
{
    zoom = ClampedZoom(zoom);
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    resizeToLabel();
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
    paintGrid(painter, paper);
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

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF mm = toMm(event->position());
    emit pointerMoved(mm.x(), mm.y(), true);
    QWidget::mouseMoveEvent(event);
}

void Canvas::leaveEvent(QEvent* event)
{
    emit pointerMoved(0, 0, false);
    QWidget::leaveEvent(event);
}

} // namespace designer
