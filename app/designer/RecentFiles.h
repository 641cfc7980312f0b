#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace designer {

// The documents opened or saved last, newest first, kept in the settings between runs.
class RecentFiles {
public:
    static constexpr int kMost = 8;

    explicit RecentFiles(QSettings& settings);

    QStringList paths() const;
    // Puts `path` first (once: the same file by another spelling of its path is the same file).
    void add(const QString& path);
    // A file that can no longer be opened leaves the list.
    void remove(const QString& path);
    void clear();

private:
    void store(const QStringList& paths);

    QSettings& settings_;
};

} // namespace designer
