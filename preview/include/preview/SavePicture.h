#pragma once

#include "files/ReplacementFile.h"
#include "surface/ByteSink.h"
#include "surface/PictureSurface.h"

#include <functional>
#include <optional>
#include <string>

namespace preview {

// The picture file types of the window's Save As dialog, in its order.
enum class PictureType { Bitmap, Gif, TransparentGif };

// Why a file could not be written: the file unit's own errno value and description.
using SaveFailure = files::FileError;

// Writes the surface's whole image as the window's Save As does, to a file the caller opened: a
// Windows bitmap, a GIF87a, or a GIF89a whose transparent colour is the top-left pixel's.
// `processEvents` runs while a GIF is being coded. A failure of the picture itself is returned;
// the sink's own is its owner's to report.
std::optional<SaveFailure> WritePicture(surface::PictureSurface& pic, PictureType type, surface::ByteSink& out,
                                        const std::function<void()>& processEvents = {});

// The same into `path` (in the file system's encoding) through the one file-replacement unit: an
// existing file is replaced only once the new one is complete, and with Existing::Keep never.
// With `batch`, the file is synced by the batch's sync() instead of on its own.
std::optional<SaveFailure> SavePicture(surface::PictureSurface& pic, const std::string& path, PictureType type,
                                       const std::function<void()>& processEvents = {},
                                       files::DeferredSync* batch = nullptr,
                                       files::Existing existing = files::Existing::Replace);

} // namespace preview
