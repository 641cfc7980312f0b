#pragma once

#include "designer/SceneCache.h"

#include "document/Document.h"

#include <QImage>

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <optional>
#include <vector>

namespace designer {

class LabelModel;

// The label at its true size on the screen, times the zoom: the paper on a backdrop of the
// desktop's colours, the snapping grid, and the objects drawn as they print.
class Canvas : public QWidget {
    Q_OBJECT
public:
    // Room around the label, in logical pixels: handles on its edge stay reachable.
    static constexpr int kMargin = 24;
    // The grid objects snap to.
    static constexpr double kGridMm = 0.5;

    explicit Canvas(LabelModel& model, QWidget* parent = nullptr);

    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // Logical pixels a millimetre at zoom 1; from the screen the canvas is on unless set.
    double pixelsPerMmAtTrueSize() const;
    void setPixelsPerMmAtTrueSize(double pixels);
    double pixelsPerMm() const { return pixelsPerMmAtTrueSize() * zoom_; }

    QSizeF labelSize() const;

    // Between the widget's logical pixels and millimetres from the label's top left corner.
    QPointF toMm(QPointF pixels) const;
    QPointF toPixels(QPointF mm) const;

    QSize sizeHint() const override;

    // Whether moves and resizes go to the grid; Alt held while dragging turns it off for that drag.
    void setSnapping(bool on) { snapping_ = on; }
    bool snapping() const { return snapping_; }
    // The row the fields are filled from and the printer's resolution the label is drawn in.
    void setRow(const document::Row& row);
    void setDpi(int dpi);
    int dpi() const { return scenes_.options().dpi; }
    // The label as the canvas draws it, and what each object says about itself.
    const SceneCache& scenes() const { return scenes_; }
    // Logical pixels a printer dot takes at this zoom.
    double pixelsPerDot() const;

    // The topmost object under a point of the widget, or -1.
    int objectAt(QPointF pixels) const;
    // An object's box on the widget.
    QRectF objectRect(int index) const;

signals:
    // The label was made again (all of it, or one object): its results may have changed.
    void sceneChanged();
    // The pointer over the canvas, in millimetres on the label; `inside` is false once it left.
    void pointerMoved(double xMm, double yMm, bool inside);
    void zoomChanged(double zoom);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What a press takes hold of: the selection's insides (a move) or one of its handles.
    enum class Handle { None, Move, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft };
    struct Drag {
        Handle handle = Handle::None;
        QPointF startMm;
        std::vector<int> indices;
        std::vector<document::Frame> frames; // as they were at the press
        int mergeKey = 0;
    };

    void resizeToLabel();
    void paintGrid(class QPainter& painter, const QRectF& paper) const;
    void paintLabel(class QPainter& painter, const QRect& exposed);
    void paintRefusals(class QPainter& painter) const;
    void rebuildAll();
    void rebuildObject(int index);
    // The scene made again: drawn anew, and told.
    void sceneRebuilt();
    void paintSelection(class QPainter& painter) const;
    Handle handleAt(QPointF pixels) const;
    std::vector<std::pair<Handle, QRectF>> handlesOf(const QRectF& box) const;
    void dragTo(QPointF pixels, bool snap);
    // The selection moved, or (with `resize`) its boxes grown, by a step of the arrow keys.
    void nudge(double dxMm, double dyMm, bool resize, bool snap, bool repeat);

    LabelModel& model_;
    SceneCache scenes_;
    // Zoomed in, the label as its dots print, for the part last shown: kept until the scene or
    // the part changes.
    QImage dots_;
    QRect dotsRect_; // in dots
    bool dotsStale_ = true;
    bool snapping_ = true;
    std::optional<Drag> drag_;
    std::optional<QRectF> band_; // a rubber band being drawn, in pixels
    QPointF bandStart_;
    int nudgeKey_ = 0;
    double zoom_ = 1;
    double pixelsPerMm_ = 0; // 0: the screen's
};

} // namespace designer
