#pragma once

// The one surface header that knows Qt: for the window and Qt-based tests only, never the engines.

#include "surface/DeviceContext.h"
#include "surface/Image.h"

#include <QFont>
#include <QImage>

namespace surface {

// The image's pixels as a QImage (RGB32 or Indexed8), shared, not copied.
const QImage& AsQImage(const Image& image);
// An Image holding a copy of the QImage (converted to RGB32 unless it is Indexed8).
Image FromQImage(const QImage& image);
// The font a device context realises for a LogFont: the same face substitution, size and style
// as the window's pictures, for painters that draw the same text elsewhere.
QFont RealisedFont(const DeviceContext::LogFont& font);

} // namespace surface
