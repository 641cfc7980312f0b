/*
 * Encodes the image as a BMP in memory first, so one that Qt cannot encode returns EINVAL before
 * any byte reaches the sink.
 */
#include "Bitmap.h"

#include <QBuffer>
#include <QByteArray>

#include <cerrno>

namespace preview {

std::optional<SaveFailure> WriteBitmap(const QImage& image, surface::ByteSink& out)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return SaveFailure{EINVAL, "The picture cannot be written as a bitmap"};
    out.write(bytes.constData(), std::size_t(bytes.size()));
    return std::nullopt;
}

} // namespace preview
