#pragma once

#include <QPoint>
#include <QString>

#include <optional>

class QSettings;

// What the main window keeps between runs. Read back, anything missing or no longer of use (an
// item the list has not, a folder that is gone) is the window's own initial state.
struct WindowOptions {
    bool bar128 = true;           // chkBar128
    bool bar39 = true;            // chkBar39
    bool bottomAlign = true;      // chkTextAlignment
    bool caption = true;          // checkBarCaption
    bool displayAfterSave = true; // ChkExecute
    int textStyle = 0;            // cboTextStyle's index: Bold
    int barSize = 1;              // cboBarSize's index: Medium

    bool operator==(const WindowOptions&) const = default;
};

WindowOptions ReadWindowOptions(const QSettings& settings);
void WriteWindowOptions(QSettings& settings, const WindowOptions& options);

// The folder of the last confirmed Save As, with its trailing slash; empty when none was kept
// or it is no longer a folder.
QString ReadLastSaveFolder(const QSettings& settings);
void WriteLastSaveFolder(QSettings& settings, const QString& folder);

// Where the window's frame was when it last closed.
std::optional<QPoint> ReadWindowPosition(const QSettings& settings);
void WriteWindowPosition(QSettings& settings, QPoint position);
