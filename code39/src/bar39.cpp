#include "code39/bar39.h"

namespace code39 {

void DrawBarcode39(std::string text, surface::PictureSurface& pic)
{
    (void)text;
    pic.Cls();
}

} // namespace code39
