#include "code39/bar39.h"

#include "code39/Layout.h"

namespace code39 {

namespace {

template <typename Text>
void Draw(const Text& text, surface::PictureSurface& pic)
{
    if (text.empty()) {
        pic.Cls();
        return;
    }
    // Sized and measured in pixels, whatever scale the surface had.
    pic.SetScaleMode(surface::PictureSurface::kPixels);
    PaintBarcode39(LayoutBarcode39(text, pic.ScaleHeight(), pic.Font()), pic);
}

} // namespace

void DrawBarcode39(std::string text, surface::PictureSurface& pic) { Draw(text, pic); }

void DrawBarcode39(const surface::Text& text, surface::PictureSurface& pic) { Draw(text, pic); }

} // namespace code39
