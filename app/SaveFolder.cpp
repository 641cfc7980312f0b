#include "SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString FirstSaveFolder(const QString& programFolder)
{
    const QString exported = programFolder + "/ExportedImages";
    if (QFileInfo(exported).isDir())
        return exported;
    // A missing folder would make the dialog fall back to the current directory.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}
