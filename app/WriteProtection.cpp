/*
 * Finds why a path cannot be saved to, testing an existing file first and then the folder that
 * holds it.
 */
#include "WriteProtection.h"

#include <QFileInfo>
#include <QObject>

namespace {

bool WriteProtected(const QFileInfo& info)
{
    constexpr QFileDevice::Permissions kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Mode 0444 has none of the three bits, so it counts as protected even when isWritable returns
    // true.
    return !info.isWritable() || !(info.permissions() & kAnyWrite);
}

} // namespace

QString WriteProtection(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists() && WriteProtected(file))
        return QObject::tr("%1 is read-only.").arg(file.fileName());
    const QFileInfo folder(file.absolutePath());
    if (folder.exists() && WriteProtected(folder))
        return QObject::tr("The folder %1 is write-protected.").arg(folder.absoluteFilePath());
    return {};
}
