#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Why a file could not be written: an errno value and its description.
struct FileFailure {
    int number = 0;
    QString description;
};

// Writes the image as a Windows bitmap file through the one file-replacement unit, so a bitmap
// replaces a file exactly as a GIF does: only once completely written and on disk, keeping the
// old file's permissions and any link to it; on failure the old file is left as it was.
std::optional<FileFailure> WriteBitmapFile(const QImage& image, const QString& path);
