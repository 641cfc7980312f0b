#include "Canvas.h"

#include "Zoom.h"

#include "designer/LabelModel.h"

#include "export/PaintAtSize.h"
#include "export/Scene.h"
#include "surface/QtBridge.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace designer {

namespace {

constexpr int kHandle = 7; // a handle's side, in pixels
constexpr double kLeastMm = 0.5; // the smallest box a resize leaves, but a line's

bool IsLine(const document::Object& object) { return std::holds_alternative<document::Line>(object.content); }

} // namespace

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
    dotsStale_ = true;
    update();
    emit sceneChanged();
}

void Canvas::setDpi(int dpi)
{
    document::RenderOptions options = scenes_.options();
    if (options.dpi == dpi)
        return;
    options.dpi = dpi;
    scenes_.rebuild(model_.document(), scenes_.row(), options);
    dotsStale_ = true;
    update();
    emit sceneChanged();
}

void Canvas::rebuildAll()
{
    scenes_.rebuild(model_.document(), scenes_.row(), scenes_.options());
    dotsStale_ = true;
    update();
    emit sceneChanged();
}

void Canvas::rebuildObject(int index)
{
    scenes_.rebuildObject(model_.document(), index);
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
        const QRectF box = objectRect(int(i)).adjusted(0, 0, 0, 0);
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

int Canvas::objectAt(QPointF pixels) const
{
    for (int i = model_.count() - 1; i >= 0; --i) {
        // A thin object (a rule) is caught a few pixels either side of it.
        const QRectF box = objectRect(i).adjusted(-3, -3, 3, 3);
        if (box.contains(pixels))
            return i;
    }
    return -1;
}

std::vector<std::pair<Canvas::Handle, QRectF>> Canvas::handlesOf(const QRectF& box) const
{
    const auto at = [](QPointF centre) { return QRectF(centre - QPointF(kHandle / 2.0, kHandle / 2.0), QSizeF(kHandle, kHandle)); };
    const double midX = box.center().x(), midY = box.center().y();
    return {{Handle::TopLeft, at(box.topLeft())},       {Handle::Top, at({midX, box.top()})},
            {Handle::TopRight, at(box.topRight())},     {Handle::Right, at({box.right(), midY})},
            {Handle::BottomRight, at(box.bottomRight())}, {Handle::Bottom, at({midX, box.bottom()})},
            {Handle::BottomLeft, at(box.bottomLeft())}, {Handle::Left, at({box.left(), midY})}};
}

Canvas::Handle Canvas::handleAt(QPointF pixels) const
{
    // Handles only on a single selection: several objects are moved, not resized.
    if (model_.selection().size() == 1)
        for (const auto& [handle, rect] : handlesOf(objectRect(model_.selection().front())))
            if (rect.adjusted(-2, -2, 2, 2).contains(pixels))
                return handle;
    for (const int index : model_.selection())
        if (objectRect(index).adjusted(-3, -3, 3, 3).contains(pixels))
            return Handle::Move;
    return Handle::None;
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

void Canvas::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF at = event->position();
    Handle handle = handleAt(at);
    const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (handle == Handle::None || adding) {
        const int hit = objectAt(at);
        if (hit < 0) {
            if (!adding)
                model_.select({});
            bandStart_ = at;
            band_ = QRectF(at, QSizeF());
            update();
            return;
        }
        std::vector<int> selection = adding ? model_.selection() : std::vector<int>{};
        if (adding && model_.isSelected(hit))
            std::erase(selection, hit);
        else
            selection.push_back(hit);
        model_.select(selection);
        if (!model_.isSelected(hit))
            return;
        handle = Handle::Move;
    }
    Drag drag;
    drag.handle = handle;
    drag.startMm = toMm(at);
    drag.indices = model_.selection();
    for (const int index : drag.indices)
        drag.frames.push_back(model_.object(index).box);
    drag.mergeKey = model_.newMergeKey();
    drag_ = std::move(drag);
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF mm = toMm(event->position());
    emit pointerMoved(mm.x(), mm.y(), true);
    if (drag_ && (event->buttons() & Qt::LeftButton)) {
        dragTo(event->position(), snapping_ && !(event->modifiers() & Qt::AltModifier));
    } else if (band_) {
        band_ = QRectF(bandStart_, event->position()).normalized();
        update();
    } else {
        switch (handleAt(event->position())) {
        case Handle::Left:
        case Handle::Right: setCursor(Qt::SizeHorCursor); break;
        case Handle::Top:
        case Handle::Bottom: setCursor(Qt::SizeVerCursor); break;
        case Handle::TopLeft:
        case Handle::BottomRight: setCursor(Qt::SizeFDiagCursor); break;
        case Handle::TopRight:
        case Handle::BottomLeft: setCursor(Qt::SizeBDiagCursor); break;
        case Handle::Move: setCursor(Qt::SizeAllCursor); break;
        case Handle::None: unsetCursor(); break;
        }
    }
    QWidget::mouseMoveEvent(event);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        drag_.reset();
        if (band_) {
            std::vector<int> inside = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
                                          ? model_.selection()
                                          : std::vector<int>{};
            for (int i = 0; i < model_.count(); ++i)
                if (band_->intersects(objectRect(i).adjusted(-1, -1, 1, 1)))
                    inside.push_back(i);
            band_.reset();
            model_.select(inside);
            update();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void Canvas::dragTo(QPointF pixels, bool snap)
{
    const Drag& d = *drag_;
    const QPointF delta = toMm(pixels) - d.startMm;
    const auto snapped = [snap](double mm) { return snap ? Snapped(mm, kGridMm) : mm; };
    std::vector<document::Frame> frames = d.frames;
    if (d.handle == Handle::Move) {
        // The first object goes to the grid; the others keep their places beside it.
        const document::Frame& lead = d.frames.front();
        const double dx = snapped(lead.x.mm + delta.x()) - lead.x.mm;
        const double dy = snapped(lead.y.mm + delta.y()) - lead.y.mm;
        for (document::Frame& f : frames) {
            f.x = WithMm(f.x, f.x.mm + dx);
            f.y = WithMm(f.y, f.y.mm + dy);
        }
        model_.changeFrames(d.indices, frames, tr("Move"), d.mergeKey);
        return;
    }
    document::Frame& f = frames.front();
    const document::Frame& was = d.frames.front();
    const double least = IsLine(model_.object(d.indices.front())) ? 0 : kLeastMm;
    double left = was.x.mm, top = was.y.mm, right = was.x.mm + was.width.mm, bottom = was.y.mm + was.height.mm;
    const Handle h = d.handle;
    if (h == Handle::Left || h == Handle::TopLeft || h == Handle::BottomLeft)
        left = std::min(snapped(left + delta.x()), right - least);
    if (h == Handle::Right || h == Handle::TopRight || h == Handle::BottomRight)
        right = std::max(snapped(right + delta.x()), left + least);
    if (h == Handle::Top || h == Handle::TopLeft || h == Handle::TopRight)
        top = std::min(snapped(top + delta.y()), bottom - least);
    if (h == Handle::Bottom || h == Handle::BottomLeft || h == Handle::BottomRight)
        bottom = std::max(snapped(bottom + delta.y()), top + least);
    f.x = WithMm(f.x, left);
    f.y = WithMm(f.y, top);
    f.width = WithMm(f.width, right - left);
    f.height = WithMm(f.height, bottom - top);
    model_.changeFrames(d.indices, frames, tr("Resize"), d.mergeKey);
}

void Canvas::keyPressEvent(QKeyEvent* event)
{
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    const bool resize = event->modifiers() & Qt::ControlModifier;
    const double step = fine ? 0.1 : kGridMm;
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    case Qt::Key_Escape:
        if (!model_.selection().empty()) {
            model_.select({});
            return;
        }
        [[fallthrough]];
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (model_.selection().empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    nudge(dx, dy, resize, snapping_ && !fine, event->isAutoRepeat());
}

void Canvas::nudge(double dxMm, double dyMm, bool resize, bool snap, bool repeat)
{
    // A key held down is one step; each new press another.
    if (!repeat || nudgeKey_ == 0)
        nudgeKey_ = model_.newMergeKey();
    // On the grid a step goes to the next grid line, so an object off the grid lands on it.
    const auto stepped = [&](double mm, double by) {
        if (by == 0)
            return mm;
        if (!snap)
            return mm + by;
        const double next = Snapped(mm + by, kGridMm);
        return by > 0 ? (next > mm + 1e-9 ? next : next + kGridMm) : (next < mm - 1e-9 ? next : next - kGridMm);
    };
    std::vector<document::Frame> frames;
    for (const int index : model_.selection()) {
        document::Frame f = model_.object(index).box;
        if (resize) {
            const double least = IsLine(model_.object(index)) ? 0 : kLeastMm;
            f.width = WithMm(f.width, std::max(least, stepped(f.x.mm + f.width.mm, dxMm) - f.x.mm));
            f.height = WithMm(f.height, std::max(least, stepped(f.y.mm + f.height.mm, dyMm) - f.y.mm));
        } else {
            f.x = WithMm(f.x, stepped(f.x.mm, dxMm));
            f.y = WithMm(f.y, stepped(f.y.mm, dyMm));
        }
        frames.push_back(f);
    }
    model_.changeFrames(model_.selection(), frames, resize ? tr("Resize") : tr("Move"), nudgeKey_);
}

bool Canvas::focusNextPrevChild(bool next)
{
    // Tab walks through the objects, then on to the next control once past the last.
    if (hasFocus() && model_.count() > 0) {
        const std::vector<int>& selection = model_.selection();
        const int current = selection.size() == 1 ? selection.front() : (next ? -1 : model_.count());
        const int to = current + (next ? 1 : -1);
        if (to >= 0 && to < model_.count()) {
            model_.select({to});
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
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

void Canvas::leaveEvent(QEvent* event)
{
    emit pointerMoved(0, 0, false);
    QWidget::leaveEvent(event);
}

} // namespace designer
