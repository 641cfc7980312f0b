/*
 * Writes through a QSaveFile, whose commit renames a temporary file over the target, so a failed
 * write leaves the old content in place.
 */
#include "FilesStandIn.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace files {

std::optional<FileError> ReplaceFileWith(const std::string& target, std::string_view bytes)
{
    QSaveFile file(QString::fromStdString(target));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
        !file.commit()) {
        // EIO stands in when Qt failed without setting errno.
        const int number = errno != 0 ? errno : EIO;
        return FileError{number, errno != 0 ? std::strerror(errno) : file.errorString().toStdString()};
    }
    return std::nullopt;
}

} // namespace files
