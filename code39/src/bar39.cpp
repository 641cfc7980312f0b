#include "code39/bar39.h"

#include "code39/Layout.h"

namespace code39 {

void DrawBarcode39(std::string text, surface::PictureSurface& pic)
{
    if (text.empty()) {
        pic.Cls();
        return;
    }
    // Sized and measured in pixels, whatever scale the surface had.
    pic.SetScaleMode(surface::PictureSurface::kPixels);
    PaintBarcode39(LayoutBarcode39(text, pic.ScaleHeight(), pic.Font()), pic);
}

} // namespace code39
