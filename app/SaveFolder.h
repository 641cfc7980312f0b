#pragma once

#include <QString>

// Where the first Save As of a run opens: the program's own ExportedImages folder under
// `programFolder` when it exists (it is never created), else the user's pictures folder, else the
// home folder; never wherever the program happened to be started.
QString FirstSaveFolder(const QString& programFolder);
