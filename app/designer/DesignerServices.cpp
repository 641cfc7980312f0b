#include "DesignerServices.h"

#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace designer {

void QtDesignerServices::showMessage(QWidget* owner, const QString& title, const QString& text)
{
    shared_.showMessage(owner, title, text);
}

std::optional<QString> QtDesignerServices::runOpenDialog(QWidget* owner, const OpenDialogSettings& settings)
{
    QFileDialog dialog(owner, settings.title, settings.initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(settings.filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<SaveDialogChoice> QtDesignerServices::runSaveDialog(QWidget* owner, const SaveDialogSettings& settings)
{
    return shared_.runSaveDialog(owner, settings);
}

UnsavedAnswer QtDesignerServices::askToSaveChanges(QWidget* owner, const QString& name)
{
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                    QObject::tr("Save the changes to \"%1\" before closing?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box.setInformativeText(QObject::tr("Your changes are lost if you don't save them."));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedAnswer::Save;
    case QMessageBox::Discard:
        return UnsavedAnswer::Discard;
    default:
        return UnsavedAnswer::Cancel;
    }
}

void QtDesignerServices::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtDesignerServices::clipboardText() { return QGuiApplication::clipboard()->text(); }

std::optional<surface::Color> QtDesignerServices::runColourDialog(QWidget* owner, surface::Color initial)
{
    const QColor chosen = QColorDialog::getColor(
        QColor(surface::RedOf(initial), surface::GreenOf(initial), surface::BlueOf(initial)), owner);
    if (!chosen.isValid())
        return std::nullopt;
    return surface::Rgb(std::uint8_t(chosen.red()), std::uint8_t(chosen.green()), std::uint8_t(chosen.blue()));
}

void QtDesignerServices::runPrintPreview(QWidget* owner, QPrinter& printer,
                                         const std::function<void(QPrinter&)>& paint)
{
    shared_.runPrintPreview(owner, printer, paint);
}

QSettings& QtDesignerServices::settings() { return shared_.settings(); }

} // namespace designer
