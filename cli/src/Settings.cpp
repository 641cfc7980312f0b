#include "Settings.h"

namespace cli {

const char* ExtensionOf(Format format)
{
    switch (format) {
    case Format::Bmp: return "bmp";
    case Format::Gif:
    case Format::GifTransparent: return "gif";
    case Format::Png: return "png";
    case Format::Svg: return "svg";
    case Format::Pdf: return "pdf";
    case Format::Zpl: return "zpl";
    }
    return "";
}

bool IsWindowPicture(Format format)
{
    return format == Format::Bmp || format == Format::Gif || format == Format::GifTransparent;
}

} // namespace cli
