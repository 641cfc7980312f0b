#pragma once

#include "PlatformServices.h"

#include "surface/Color.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QSettings;
class QWidget;

namespace designer {

// What the Open dialog is set to before it is shown.
struct OpenDialogSettings {
    QString title;
    QStringList filters; // one "Description (*.ext)" per file type
    QString initialFolder;
};

// The answer to "save the changes?" before unsaved work would be closed.
enum class UnsavedAnswer { Save, Discard, Cancel };

// Everything the designer asks of the desktop, behind one seam so tests can stand in for it: the
// dialogs, the clipboard, the print preview, and the settings kept between runs.
class DesignerServices {
public:
    virtual ~DesignerServices() = default;

    // A modal box with an OK button only.
    virtual void showMessage(QWidget* owner, const QString& title, const QString& text) = 0;
    // Nothing when the user cancels.
    virtual std::optional<QString> runOpenDialog(QWidget* owner, const OpenDialogSettings& settings) = 0;
    virtual std::optional<SaveDialogChoice> runSaveDialog(QWidget* owner, const SaveDialogSettings& settings) = 0;
    // `name` is the document's, as its title shows it.
    virtual UnsavedAnswer askToSaveChanges(QWidget* owner, const QString& name) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    // The colour dialog; nothing when the user cancels.
    virtual std::optional<surface::Color> runColourDialog(QWidget* owner, surface::Color initial) = 0;
    // Qt's print preview of what `paint` draws on `printer`, modal, with the print dialog behind
    // its Print button.
    virtual void runPrintPreview(QWidget* owner, QPrinter& printer, const std::function<void(QPrinter&)>& paint) = 0;
    // The store the window's settings live in between runs.
    virtual QSettings& settings() = 0;
};

// The real desktop through Qt; the dialogs the main window shares, and its settings, come from
// the program's one PlatformServices.
class QtDesignerServices final : public DesignerServices {
public:
    explicit QtDesignerServices(PlatformServices& shared) : shared_(shared) {}

    void showMessage(QWidget* owner, const QString& title, const QString& text) override;
    std::optional<QString> runOpenDialog(QWidget* owner, const OpenDialogSettings& settings) override;
    std::optional<SaveDialogChoice> runSaveDialog(QWidget* owner, const SaveDialogSettings& settings) override;
    UnsavedAnswer askToSaveChanges(QWidget* owner, const QString& name) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    std::optional<surface::Color> runColourDialog(QWidget* owner, surface::Color initial) override;
    void runPrintPreview(QWidget* owner, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
    QSettings& settings() override;

private:
    PlatformServices& shared_;
};

} // namespace designer
