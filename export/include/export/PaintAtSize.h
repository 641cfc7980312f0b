#pragma once

#include "export/Label.h"

class QPainter;

namespace label {

// Paints the label at its printed size on whatever device the painter is on (a printer, a PDF
// writer), its top left corner at (x, y) in the painter's coordinates: bars as rectangles and the
// caption as text, scaled from the label's units to the device's resolution, so nothing depends
// on the screen's. The painter is left as it was.
void PaintAtSize(QPainter& painter, const Label& label, double x, double y);

} // namespace label
