#pragma once

#include "export/Sheet.h"

#include <QWidget>

#include <functional>

namespace designer {

// A sheet's first page as it will print: its cells in their shapes, the used ones (before the
// first free position) shaded, and the labels of the run drawn in the cells they go to. A click
// on a cell makes it the first free position.
class SheetPicture : public QWidget {
    Q_OBJECT
public:
    // Draws the label that goes into a cell: its number in the run and the cell on the widget.
    using DrawLabel = std::function<void(QPainter& painter, int label, const QRectF& cell)>;

    explicit SheetPicture(QWidget* parent = nullptr);

    void setSheet(const label::Sheet& sheet);
    void setFirstFree(int position);
    // How many labels the run makes: the cells after the first free one that they fill.
    void setLabels(int count);
    void setDrawLabel(DrawLabel draw);

    // A cell on the widget, and the cell under a point (-1 for none).
    QRectF cellRect(int position) const;
    int cellAt(QPointF pixels) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void firstFreeChosen(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double scale() const; // pixels a millimetre of the page

    label::Sheet sheet_;
    int firstFree_ = 0;
    int labels_ = 1;
    DrawLabel draw_;
};

} // namespace designer
