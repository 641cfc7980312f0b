#include "PlatformServices.h"

#include "SaveName.h"
#include "WriteProtection.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QUrl>

QtPlatformServices::QtPlatformServices() = default;

QtPlatformServices::~QtPlatformServices() = default;

QSettings& QtPlatformServices::settings()
{
    if (!settings_)
        settings_ = std::make_unique<QSettings>();
    return *settings_;
}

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
    // The file type decides the format; the name is made to say it below, where a dialog of the
    // platform's own is held to it as well as Qt's.
    dialog.setDefaultSuffix(QString());
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.promptOverwrite);

    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        QString path = dialog.selectedFiles().constFirst();
        const int filterIndex = int(settings.filters.indexOf(dialog.selectedNameFilter())) + 1;
        if (settings.typeSuffix) {
            const TypedName named = NameForType(path, filterIndex, settings.filters);
            if (!named.clash.isEmpty()) {
                QMessageBox::warning(&dialog, dialog.windowTitle(),
                                     QObject::tr("%1 is the name of a %2 file, but the type chosen is %3. Choose that "
                                                 "type, or a name that goes with this one.")
                                         .arg(QFileInfo(path).fileName(), named.clash, dialog.selectedNameFilter()));
                continue;
            }
            // The dialog asked about the name as typed; the name with its suffix is another file.
            if (named.path != path) {
                path = named.path;
                if (settings.promptOverwrite && QFileInfo::exists(path) &&
                    QMessageBox::question(&dialog, dialog.windowTitle(),
                                          QObject::tr("%1 already exists.\nDo you want to replace it?")
                                              .arg(QFileInfo(path).fileName()),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
                    continue;
            }
        }
        if (settings.rejectReadOnly) {
            if (const QString reason = WriteProtection(path); !reason.isEmpty()) {
                QMessageBox::warning(&dialog, dialog.windowTitle(), reason);
                continue;
            }
        }
        return SaveDialogChoice{path, filterIndex};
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
