#include "Canvas.h"

#include "designer/LabelModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

// What the mouse and the keys do to the objects on the canvas: select, move, resize.
namespace designer {

namespace {

constexpr int kHandle = 7; // a handle's side, in pixels
constexpr double kLeastMm = 0.5; // the smallest box a resize leaves, but a line's

bool IsLine(const document::Object& object) { return std::holds_alternative<document::Line>(object.content); }


} // namespace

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

} // namespace designer
