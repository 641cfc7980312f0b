#pragma once

#include "preview/SavePicture.h"

#include <QImage>

#include <optional>
#include <string>

namespace preview {

// Writes the image as a Windows bitmap file through the one file-replacement unit, so a bitmap
// replaces a file exactly as a GIF does: only once completely written and on disk, keeping the
// old file's permissions and any link to it; on failure the old file is left as it was.
std::optional<SaveFailure> WriteBitmapFile(const QImage& image, const std::string& path);

} // namespace preview
