#include "CellShape.h"

namespace designer {

QPainterPath CellShape(const label::Sheet& sheet, const QRectF& cell, double scale)
{
    QPainterPath path;
    switch (sheet.shape) {
    case label::LabelShape::Rectangle:
        path.addRoundedRect(cell, sheet.radius * scale, sheet.radius * scale);
        break;
    case label::LabelShape::Round:
    case label::LabelShape::Ellipse:
        path.addEllipse(cell);
        break;
    case label::LabelShape::Disc: {
        const QPointF centre = cell.center();
        path.addEllipse(centre, sheet.radius * scale, sheet.radius * scale);
        path.addEllipse(centre, sheet.hole * scale, sheet.hole * scale);
        path.setFillRule(Qt::OddEvenFill);
        QPainterPath box;
        box.addRect(cell);
        path = path.intersected(box);
        break;
    }
    }
    return path;
}

} // namespace designer
