#include "SheetPicture.h"

#include "CellShape.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace designer {

namespace {

constexpr int kRoom = 4; // pixels round the page

} // namespace

SheetPicture::SheetPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName("sheetPicture");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumSize(120, 120);
    setToolTip(tr("Click the first free label of a used sheet: the labels before it stay empty"));
}

void SheetPicture::setSheet(const label::Sheet& sheet)
{
    sheet_ = sheet;
    updateGeometry();
    update();
}

void SheetPicture::setFirstFree(int position)
{
    firstFree_ = position;
    update();
}

void SheetPicture::setLabels(int count)
{
    labels_ = count;
    update();
}

void SheetPicture::setDrawLabel(DrawLabel draw)
{
    draw_ = std::move(draw);
    update();
}

double SheetPicture::scale() const
{
    if (sheet_.pageWidth <= 0 || sheet_.pageHeight <= 0)
        return 1;
    return std::min((width() - 2.0 * kRoom) / sheet_.pageWidth, (height() - 2.0 * kRoom) / sheet_.pageHeight);
}

QSize SheetPicture::sizeHint() const { return QSize(240, heightForWidth(240)); }

int SheetPicture::heightForWidth(int w) const
{
    if (sheet_.pageWidth <= 0)
        return w;
    return int((w - 2.0 * kRoom) * sheet_.pageHeight / sheet_.pageWidth) + 2 * kRoom;
}

QRectF SheetPicture::cellRect(int position) const
{
    const double s = scale();
    const QPointF origin((width() - sheet_.pageWidth * s) / 2, (height() - sheet_.pageHeight * s) / 2);
    const label::CellPlace place = label::PlaceOf(sheet_, position);
    return QRectF(origin + QPointF(place.x, place.y) * s, QSizeF(sheet_.cellWidth, sheet_.cellHeight) * s);
}

int SheetPicture::cellAt(QPointF pixels) const
{
    if (sheet_.roll)
        return -1;
    for (int i = 0; i < sheet_.perPage(); ++i)
        if (cellRect(i).contains(pixels))
            return i;
    return -1;
}

void SheetPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = scale();
    const QRectF page((width() - sheet_.pageWidth * s) / 2, (height() - sheet_.pageHeight * s) / 2,
                      sheet_.pageWidth * s, sheet_.pageHeight * s);
    painter.fillRect(page, Qt::white);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawRect(page);
    if (sheet_.roll) {
        // A roll's page is the label itself.
        if (draw_)
            draw_(painter, 0, page);
        return;
    }
    const QColor used(0, 0, 0, 60), edge(0x70, 0x70, 0x70), next = palette().color(QPalette::Highlight);
    for (int i = 0; i < sheet_.perPage(); ++i) {
        const QRectF cell = cellRect(i);
        const QPainterPath shape = CellShape(sheet_, cell, s);
        const int label = i - firstFree_;
        if (label < 0) {
            painter.fillPath(shape, used);
        } else if (label < labels_ && draw_) {
            painter.save();
            painter.setClipPath(shape);
            draw_(painter, label, cell);
            painter.restore();
        }
        painter.setPen(QPen(i == firstFree_ ? next : edge, i == firstFree_ ? 2 : 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
}

void SheetPicture::mousePressEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position());
    if (event->button() == Qt::LeftButton && cell >= 0)
        emit firstFreeChosen(cell);
    QWidget::mousePressEvent(event);
}

} // namespace designer
