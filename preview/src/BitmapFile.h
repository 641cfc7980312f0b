#pragma once

#include <QImage>
#include <QString>

#include "preview/SavePicture.h"

#include <optional>

namespace preview {

// Writes the image as a Windows bitmap file. An existing file is replaced only once the new one
// is completely written; on failure it is left as it was and nothing partial stays behind.
std::optional<SaveFailure> WriteBitmapFile(const QImage& image, const QString& path);

} // namespace preview
