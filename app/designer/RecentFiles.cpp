#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace designer {

namespace {

const QString kKey = QStringLiteral("designer/recentFiles");

QString Canonical(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

RecentFiles::RecentFiles(QSettings& settings) : settings_(settings) {}

QStringList RecentFiles::paths() const { return settings_.value(kKey).toStringList(); }

void RecentFiles::add(const QString& path)
{
    const QString added = Canonical(path);
    QStringList list = paths();
    list.removeIf([&](const QString& p) { return Canonical(p) == added; });
    list.prepend(added);
    while (list.size() > kMost)
        list.removeLast();
    store(list);
}

void RecentFiles::remove(const QString& path)
{
    const QString removed = Canonical(path);
    QStringList list = paths();
    list.removeIf([&](const QString& p) { return p == path || Canonical(p) == removed; });
    store(list);
}

void RecentFiles::clear() { store({}); }

void RecentFiles::store(const QStringList& paths)
{
    settings_.setValue(kKey, paths);
}

} // namespace designer
