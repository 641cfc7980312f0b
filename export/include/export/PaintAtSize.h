#pragma once

#include "export/Label.h"
#include "export/Scene.h"

class QPainter;

namespace label {

// Paints the label at its printed size on whatever device the painter is on (a printer, a PDF
// writer), its top left corner at (x, y) in the painter's coordinates: bars as rectangles and the
// caption as text, scaled from the label's units to the device's resolution, so nothing depends
// on the screen's. The painter is left as it was.
void PaintAtSize(QPainter& painter, const Label& label, double x, double y);
// The same for a scene: its items as the scene's other painters draw them (bars, boxes and rules
// as rectangles, text as text), its dots scaled to the device.
void PaintAtSize(QPainter& painter, const Scene& scene, double x, double y);

} // namespace label
