#include "Zoom.h"

#include <QScreen>

#include <algorithm>
#include <array>

namespace designer {

namespace {

constexpr std::array kSteps = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};
// Zooms this close to a step count as that step, so repeated steps never stall on rounding.
constexpr double kSame = 1e-6;

} // namespace

double ClampedZoom(double zoom) { return std::clamp(zoom, kMinZoom, kMaxZoom); }

double ZoomedIn(double zoom)
{
    for (const double step : kSteps)
        if (step > zoom + kSame)
            return step;
    return kMaxZoom;
}

double ZoomedOut(double zoom)
{
    for (auto step = kSteps.rbegin(); step != kSteps.rend(); ++step)
        if (*step < zoom - kSame)
            return *step;
    return kMinZoom;
}

double PixelsPerMm(double physicalDotsPerInch, double logicalDotsPerInch)
{
    // From a phone's 500 dpi to a wall screen's 40: beyond that the screen's size is a guess.
    constexpr double kLeast = 40, kMost = 600;
    const double dpi = physicalDotsPerInch >= kLeast && physicalDotsPerInch <= kMost ? physicalDotsPerInch
                       : logicalDotsPerInch > 0                                      ? logicalDotsPerInch
                                                                                     : 96;
    return dpi / 25.4;
}

double PixelsPerMm(const QScreen* screen)
{
    if (!screen)
        return PixelsPerMm(0, 96);
    return PixelsPerMm(screen->physicalDotsPerInch(), screen->logicalDotsPerInch());
}

} // namespace designer
