#pragma once

class QScreen;

namespace designer {

// The canvas's scale: 1 is the label at its true size on the screen, whatever its resolution.
inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 8.0;

// The next step up or down from `zoom` on the usual ladder of an editor (25 %, 33 %, 50 % ...
// 800 %), kept within kMinZoom and kMaxZoom; a zoom between two steps goes to the nearer one in
// that direction.
double ZoomedIn(double zoom);
double ZoomedOut(double zoom);
double ClampedZoom(double zoom);

// Logical pixels a millimetre at true size: from the screen's physical size where it tells a
// believable one (a projector or a virtual screen may claim anything), else from its logical
// resolution, as a desktop's "96 dpi" means.
double PixelsPerMm(double physicalDotsPerInch, double logicalDotsPerInch);
double PixelsPerMm(const QScreen* screen);

} // namespace designer
