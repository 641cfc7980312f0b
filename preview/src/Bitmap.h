#pragma once

#include "preview/SavePicture.h"
#include "surface/ByteSink.h"

#include <QImage>

#include <optional>

namespace preview {

// Writes the image as a Windows bitmap file's bytes to `out`, which the caller opened.
std::optional<SaveFailure> WriteBitmap(const QImage& image, surface::ByteSink& out);

} // namespace preview
