#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QSettings;

class QWidget;

// What the Save As dialog is set to before it is shown.
struct SaveDialogSettings {
    QStringList filters;   // one "Description (*.ext)" per file type
    int filterIndex = 1;   // 1-based, the type selected when the dialog opens
    QString initialFolder;
    QString fileName;
    bool promptOverwrite = true; // ask before replacing an existing file
    bool rejectReadOnly = true;  // refuse a read-only file or a folder that cannot be written
    // The name ends in the chosen type's suffix: added when the name has none of the types',
    // refused when it has another type's (NameForType).
    bool typeSuffix = true;
};

// What the user confirmed in the Save As dialog.
struct SaveDialogChoice {
    QString path;
    int filterIndex = 1; // 1-based
};

// Everything the window asks of the desktop, behind one seam so tests can stand in for it.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // A modal box with an OK button only; `detail`, when given, is shown under the text.
    virtual void showMessage(QWidget* owner, const QString& title, const QString& text,
                             const QString& detail = {}) = 0;
    // Nothing when the user cancels.
    virtual std::optional<SaveDialogChoice> runSaveDialog(QWidget* owner, const SaveDialogSettings& settings) = 0;
    virtual void setClipboardImage(const QImage& image) = 0;
    // Opens the file with the desktop's default application; failures are silent.
    virtual void openWithShell(const QString& path) = 0;
    virtual void setBusyPointer(bool busy) = 0;
    virtual void processPendingEvents() = 0;
    // Qt's print preview of what `paint` draws on `printer`, modal, with the print dialog behind
    // its Print button; `paint` runs for the preview and again for the printer chosen.
    virtual void runPrintPreview(QWidget* owner, QPrinter& printer, const std::function<void(QPrinter&)>& paint) = 0;
    // The store the window's options, last folder and place live in between runs.
    virtual QSettings& settings() = 0;
};

// The real desktop through Qt.
class QtPlatformServices final : public PlatformServices {
public:
    QtPlatformServices();
    ~QtPlatformServices() override;

    void showMessage(QWidget* owner, const QString& title, const QString& text, const QString& detail = {}) override;
    std::optional<SaveDialogChoice> runSaveDialog(QWidget* owner, const SaveDialogSettings& settings) override;
    void setClipboardImage(const QImage& image) override;
    void openWithShell(const QString& path) override;
    void setBusyPointer(bool busy) override;
    void processPendingEvents() override;
    void runPrintPreview(QWidget* owner, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
    // The user's own settings of the program, opened when first asked for.
    QSettings& settings() override;

private:
    std::unique_ptr<QSettings> settings_;
};
