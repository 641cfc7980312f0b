#pragma once

#include <QPointF>
#include <QSizeF>
#include <QWidget>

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

signals:
    // The pointer over the canvas, in millimetres on the label; `inside` is false once it left.
    void pointerMoved(double xMm, double yMm, bool inside);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void resizeToLabel();
    void paintGrid(class QPainter& painter, const QRectF& paper) const;

    LabelModel& model_;
    double zoom_ = 1;
    double pixelsPerMm_ = 0; // 0: the screen's
};

} // namespace designer
