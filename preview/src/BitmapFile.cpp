#include "BitmapFile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace preview {

namespace {

// Qt's file engine fails on a system call and leaves its errno in place; when something else
// failed (the encoder, say) there is no errno and the device's own text says what went wrong.
SaveFailure FailureOf(const QSaveFile& file, int savedErrno)
{
    if (savedErrno != 0)
        return {savedErrno, std::strerror(savedErrno)};
    return {EIO, file.errorString().toStdString()};
}

} // namespace

std::optional<SaveFailure> WriteBitmapFile(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return FailureOf(file, errno);
    errno = 0;
    if (!image.save(&file, "BMP")) {
        const SaveFailure failure = FailureOf(file, errno);
        file.cancelWriting();
        return failure;
    }
    errno = 0;
    if (!file.commit())
        return FailureOf(file, errno);
    return std::nullopt;
}

} // namespace preview
