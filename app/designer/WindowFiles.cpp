#include "DesignerWindow.h"

#include "Output.h"
#include "SaveName.h"
#include "StockPanel.h"

#include "document/DocumentFile.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>

// The designer's files: opening, saving, the title and recent files, and what a saved document's
// run is kept with.
namespace designer {

namespace {

// The document as it is saved in `folder`: a relative image path stays pointing at the same
// picture from there.
document::Document RebasedImages(document::Document document, const std::string& folder)
{
    const QDir from(QFile::decodeName(document.folder.c_str()));
    const QDir to(QFile::decodeName(folder.c_str()));
    for (document::Object& object : document.objects) {
        auto* image = std::get_if<document::Image>(&object.content);
        const QString file = image ? QFile::decodeName(image->file.c_str()) : QString();
        if (!image || QDir::isAbsolutePath(file) || from == to)
            continue;
        image->file = QFile::encodeName(to.relativeFilePath(from.absoluteFilePath(file))).toStdString();
    }
    document.folder = folder;
    return document;
}

} // namespace

QString DesignerWindow::documentFilter() { return tr("Label documents (*.bclabel)"); }

bool DesignerWindow::openFile(const QString& path)
{
    std::string error;
    std::optional<document::Document> document = document::LoadDocument(QFile::encodeName(path).toStdString(), error);
    if (!document) {
        tell(QString::fromStdString(error));
        // A file that is gone leaves the list; one that is broken stays, to be opened once mended.
        if (!QFileInfo::exists(path)) {
            recent_.remove(path);
            updateRecentMenu();
        }
        return false;
    }
    model_.reset(std::move(*document));
    setFilePath(path);
    recent_.add(path);
    updateRecentMenu();
    restoreRun();
    return true;
}

namespace {

QString RunKey(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash((canonical.isEmpty() ? path : canonical).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("designer/runs/") + QString::fromLatin1(hash.toHex());
}

} // namespace

void DesignerWindow::storeRun() const
{
    if (path_.isEmpty())
        return;
    QSettings& settings = services_.settings();
    settings.beginGroup(RunKey(path_));
    settings.setValue("rows", merge_.rows() ? merge_.path() : QString());
    settings.setValue("sheet", QString::fromStdString(stock_->sheet().name));
    settings.setValue("firstFree", stock_->firstFree());
    settings.setValue("outline", stock_->outline());
    settings.setValue("dpi", stock_->dpi());
    settings.setValue("start", qlonglong(merge_.start()));
    settings.setValue("step", qlonglong(merge_.step()));
    settings.setValue("count", merge_.countWithoutRows());
    settings.endGroup();
}

void DesignerWindow::restoreRun()
{
    QSettings& settings = services_.settings();
    settings.beginGroup(RunKey(path_));
    const QString rows = settings.value("rows").toString();
    const QString sheet = settings.value("sheet").toString();
    const int firstFree = settings.value("firstFree", 0).toInt();
    const bool outline = settings.value("outline", false).toBool();
    const int dpi = settings.value("dpi", stock_->dpi()).toInt();
    const long start = long(settings.value("start", 1).toLongLong());
    const long step = long(settings.value("step", 1).toLongLong());
    const int count = settings.value("count", 1).toInt();
    settings.endGroup();
    // Rows that have gone since stay closed; the document opens all the same.
    if (!rows.isEmpty() && QFileInfo::exists(rows))
        openRows(rows);
    else
        merge_.clearRows();
    if (!sheet.isEmpty())
        stock_->chooseSheet(sheet);
    stock_->setFirstFree(firstFree);
    stock_->setOutline(outline);
    stock_->setDpi(dpi);
    merge_.setCounter(start, step);
    merge_.setCountWithoutRows(count);
}

bool DesignerWindow::maybeSave()
{
    if (!isModified())
        return true;
    const QString name = path_.isEmpty() ? tr("Untitled") : QFileInfo(path_).fileName();
    switch (services_.askToSaveChanges(this, name)) {
    case UnsavedAnswer::Save:
        return save();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

void DesignerWindow::newDocument()
{
    if (!maybeSave())
        return;
    model_.reset(document::Document{});
    setFilePath({});
}

void DesignerWindow::open()
{
    if (!maybeSave())
        return;
    OpenDialogSettings settings;
    settings.title = tr("Open Label");
    settings.filters = {documentFilter(), tr("All files (*)")};
    settings.initialFolder = documentFolder();
    if (const std::optional<QString> path = services_.runOpenDialog(this, settings))
        openFile(*path);
}

bool DesignerWindow::save()
{
    if (path_.isEmpty())
        return saveAs();
    return saveTo(path_);
}

bool DesignerWindow::saveAs()
{
    SaveDialogSettings settings;
    settings.filters = {documentFilter()};
    settings.initialFolder = documentFolder();
    settings.fileName = path_.isEmpty() ? tr("label.bclabel") : QFileInfo(path_).fileName();
    const std::optional<SaveDialogChoice> choice = services_.runSaveDialog(this, settings);
    if (!choice)
        return false;
    return saveTo(NameForType(choice->path, 1, settings.filters).path);
}

bool DesignerWindow::saveTo(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    document::Document saved = RebasedImages(model_.document(), QFile::encodeName(folder).toStdString());
    if (const std::optional<std::string> failure = WriteFile(QFile::encodeName(path).toStdString(), document::WriteDocument(saved))) {
        tell(tr("Could not save %1").arg(QString::fromLocal8Bit(failure->c_str())));
        return false;
    }
    if (saved.folder != model_.document().folder)
        model_.setFolder(saved.folder);
    model_.undoStack().setClean();
    setFilePath(path);
    storeRun();
    recent_.add(path);
    updateRecentMenu();
    services_.settings().setValue("designer/folder", folder);
    return true;
}

void DesignerWindow::setFilePath(const QString& path)
{
    path_ = path;
    updateTitle();
}

QString DesignerWindow::documentFolder() const
{
    if (!path_.isEmpty())
        return QFileInfo(path_).absolutePath();
    const QString last = services_.settings().value("designer/folder").toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void DesignerWindow::updateTitle()
{
    const QString name = path_.isEmpty() ? tr("Untitled") : QFileInfo(path_).fileName();
    setWindowFilePath(path_);
    setWindowTitle(QStringLiteral("%1[*] \u2014 %2").arg(name, kWindowName));
    setWindowModified(isModified());
}

void DesignerWindow::updateRecentMenu()
{
    recentMenu_->clear();
    const QStringList paths = recent_.paths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // &1 to &8: each file has its key in the menu.
        QAction* open = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(paths[i]).fileName()));
        open->setToolTip(paths[i]);
        connect(open, &QAction::triggered, this, [this, path = paths[i]] {
            if (maybeSave())
                openFile(path);
        });
    }
    if (!paths.isEmpty())
        recentMenu_->addSeparator();
    recentMenu_->addAction(clearRecentAction_);
    clearRecentAction_->setEnabled(!paths.isEmpty());
    recentMenu_->setEnabled(!paths.isEmpty());
}

} // namespace designer
