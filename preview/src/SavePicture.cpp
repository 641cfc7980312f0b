#include "preview/SavePicture.h"

#include "BitmapFile.h"

#include "gif/GIF.h"
#include "surface/QtBridge.h"

namespace preview {

std::optional<SaveFailure> SavePicture(surface::PictureSurface& pic, const std::string& path, PictureType type,
                                       const std::function<void()>& processEvents)
{
    if (type == PictureType::Bitmap)
        return WriteBitmapFile(surface::AsQImage(pic.image()), path);

    gif::GIF writer;
    writer.ProcessEvents = processEvents;
    const bool transparent = type == PictureType::TransparentGif;
    if (!writer.SaveGIF(pic.image(), path, &pic.hDC(), transparent, pic.image().pixel(0, 0)))
        return writer.LastError();
    return std::nullopt;
}

} // namespace preview
