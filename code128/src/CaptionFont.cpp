#include "code128/detail/CaptionFont.h"

#include "code128/detail/Rounding.h"
#include "surface/Units.h"
#include "surface/Windows1252.h"

#include <algorithm>
#include <cstdint>

namespace code128::detail {

using surface::DeviceContext;

DeviceContext::LogFont CaptionFont(const BarcodeRequest& request)
{
    DeviceContext::LogFont lf;
    lf.lfHeight = -surface::MulDiv(request.FontSize, surface::kPixelsPerInch, surface::kPointsPerInch);
    // A full turn rather than 0 for the upright caption, the rest in quarter turns.
    lf.lfEscapement = request.Orientation == 0 ? 3600 : 900 * request.Orientation;
    lf.lfWeight = (request.FontStyle & 1) ? 700 : 400;
    lf.lfItalic = (request.FontStyle & 2) ? 255 : 0;
    lf.lfUnderline = (request.FontStyle & 4) ? 1 : 0;
    lf.lfStrikeOut = (request.FontStyle & 8) ? 1 : 0;
    lf.lfCharSet = 0;        // ANSI_CHARSET
    lf.lfOutPrecision = 3;   // OUT_STROKE_PRECIS
    lf.lfClipPrecision = 2;  // CLIP_STROKE_PRECIS
    lf.lfQuality = 1;        // DRAFT_QUALITY
    lf.lfPitchAndFamily = 2; // VARIABLE_PITCH
    // The request check keeps the name within the field; the last byte stays the terminator.
    const std::string name = surface::ToWindows1252(request.FontName);
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), DeviceContext::LF_FACESIZE - 1),
                lf.lfFaceName.begin());
    return lf;
}

int JustifiedExtra(int boxWidth, int characters, int aveCharWidth)
{
    const auto w = std::int16_t(boxWidth);
    const auto p = std::int16_t(DivideRoundHalfEven(w, characters));
    return std::int16_t(p - aveCharWidth);
}

} // namespace code128::detail
