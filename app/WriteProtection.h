#pragma once

#include <QString>

// Why the Save As dialog may not return `path`: a read-only file or a write-protected folder,
// or an empty string when neither. A file or folder with no write permission bit for anyone is
// read-only whoever runs the program: root, who may write anything, is refused it too.
QString WriteProtection(const QString& path);
