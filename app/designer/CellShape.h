#pragma once

#include "export/Sheet.h"

#include <QPainterPath>
#include <QRectF>

namespace designer {

// A cell's outline as the stock is cut (rounded corners, a circle, an ellipse, a disc with its
// hole), in a rectangle `cell` at `scale` units a millimetre.
QPainterPath CellShape(const label::Sheet& sheet, const QRectF& cell, double scale);

} // namespace designer
