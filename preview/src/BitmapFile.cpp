/*
 * Encodes the image as a BMP in memory and only then passes the complete bytes to the file
 * replacement, so a failed encoding returns EINVAL without touching `path`.
 */
#include "BitmapFile.h"

#include "files/ReplacementFile.h"

#include <QBuffer>
#include <QByteArray>

#include <cerrno>

namespace preview {

std::optional<SaveFailure> WriteBitmapFile(const QImage& image, const std::string& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return SaveFailure{EINVAL, "The picture cannot be written as a bitmap"};
    return files::ReplaceFileWith(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace preview
