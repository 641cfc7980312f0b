#pragma once

#include <QImage>
#include <QString>

#include <optional>

// Why a file could not be written: an errno value and its description.
struct FileFailure {
    int number = 0;
    QString description;
};

// Writes the image as a Windows bitmap file. An existing file is replaced only once the new one
// is completely written; on failure it is left as it was and nothing partial stays behind.
std::optional<FileFailure> WriteBitmapFile(const QImage& image, const QString& path);
