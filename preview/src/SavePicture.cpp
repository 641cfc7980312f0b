/*
 * Encodes a picture as a bitmap or GIF into a byte sink, and saves one to a path by opening a
 * replacement file, writing through a sink and committing last; an empty result means success.
 */
#include "preview/SavePicture.h"

#include "Bitmap.h"
#include "FileSink.h"

#include "gif/GIF.h"
#include "surface/QtBridge.h"

namespace preview {

std::optional<SaveFailure> WritePicture(surface::PictureSurface& pic, PictureType type, surface::ByteSink& out,
                                        const std::function<void()>& processEvents)
{
    if (type == PictureType::Bitmap)
        return WriteBitmap(surface::AsQImage(pic.image()), out);

    gif::GIF writer;
    writer.ProcessEvents = processEvents;
    const bool transparent = type == PictureType::TransparentGif;
    // The top left pixel's colour goes along with the transparency flag; for an image without
    // pixels, pixel(0, 0) gives 0.
    if (!writer.SaveGIF(pic.image(), out, &pic.hDC(), transparent, pic.image().pixel(0, 0)))
        return SaveFailure{writer.lastError().number, writer.lastError().description};
    return std::nullopt;
}

std::optional<SaveFailure> SavePicture(surface::PictureSurface& pic, const std::string& path, PictureType type,
                                       const std::function<void()>& processEvents, files::DeferredSync* batch,
                                       files::Existing existing)
{
    files::ReplacementFile file(batch, existing);
    SaveFailure failure;
    if (!file.open(path, failure))
        return failure;
    FileSink sink(file);
    // Returning here skips the commit below, so a picture that failed to encode is not committed.
    if (std::optional<SaveFailure> refused = WritePicture(pic, type, sink, processEvents))
        return refused;
    if (!file.commit(failure))
        return failure;
    return std::nullopt;
}

} // namespace preview
