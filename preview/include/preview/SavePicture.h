#pragma once

#include "files/ReplacementFile.h"
#include "surface/PictureSurface.h"

#include <functional>
#include <optional>
#include <string>

namespace preview {

// The picture file types of the window's Save As dialog, in its order.
enum class PictureType { Bitmap, Gif, TransparentGif };

// Why a file could not be written: the file unit's own errno value and description.
using SaveFailure = files::FileError;

// Writes the surface's whole image to `path` (in the file system's encoding) as the window's Save As does: a Windows bitmap, a
// GIF87a, or a GIF89a whose transparent colour is the top-left pixel's. An existing file is
// replaced only once the new one is complete. `processEvents` runs while a GIF is being coded.
std::optional<SaveFailure> SavePicture(surface::PictureSurface& pic, const std::string& path, PictureType type,
                                       const std::function<void()>& processEvents = {});

} // namespace preview
