#include "BitmapFile.h"

#include "files/ReplacementFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>

#include <cerrno>

std::optional<FileFailure> WriteBitmapFile(const QImage& image, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return FileFailure{EINVAL, QStringLiteral("The picture cannot be written as a bitmap")};
    const std::optional<files::FileError> error = files::ReplaceFileWith(
        QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (error)
        return FileFailure{error->number, QString::fromLocal8Bit(error->description)};
    return std::nullopt;
}
