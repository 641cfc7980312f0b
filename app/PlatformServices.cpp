#include "PlatformServices.h"

#include "WriteProtection.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

void QtPlatformServices::showMessage(QWidget* owner, const QString& title, const QString& text,
                                     const QString& detail)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    box.setInformativeText(detail);
    box.exec();
}

std::optional<SaveDialogChoice> QtPlatformServices::runSaveDialog(QWidget* owner, const SaveDialogSettings& settings)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(settings.filters);
    if (settings.filterIndex >= 1 && settings.filterIndex <= settings.filters.size())
        dialog.selectNameFilter(settings.filters.at(settings.filterIndex - 1));
    dialog.setDirectory(settings.initialFolder);
    dialog.selectFile(settings.fileName);
    // The name is used exactly as typed: the file type, not the suffix, decides the format.
    dialog.setDefaultSuffix(QString());
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.promptOverwrite);

    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = dialog.selectedFiles().constFirst();
        if (settings.rejectReadOnly) {
            if (const QString reason = WriteProtection(path); !reason.isEmpty()) {
                QMessageBox::warning(&dialog, dialog.windowTitle(), reason);
                continue;
            }
        }
        return SaveDialogChoice{path, int(settings.filters.indexOf(dialog.selectedNameFilter())) + 1};
    }
}

void QtPlatformServices::setClipboardImage(const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
}

void QtPlatformServices::openWithShell(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtPlatformServices::setBusyPointer(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtPlatformServices::processPendingEvents()
{
    QCoreApplication::processEvents();
}

void QtPlatformServices::runPrintPreview(QWidget* owner, QPrinter& printer,
                                         const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog dialog(&printer, owner);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* p) { paint(*p); });
    dialog.exec();
}
