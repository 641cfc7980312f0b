#include "DesignerWindow.h"

#include "Canvas.h"
#include "DataPanel.h"
#include "ObjectPage.h"
#include "PropertiesPanel.h"
#include "StockPanel.h"
#include "Zoom.h"

#include "designer/FieldInsert.h"
#include "document/DocumentFile.h"
#include "document/Scene.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace designer {

namespace {

// The platform's own keys for a standard action, and the one the menus name wherever the
// platform has none or another.
QList<QKeySequence> Keys(QKeySequence::StandardKey standard, const QKeySequence& usual = {})
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    if (!usual.isEmpty() && !keys.contains(usual))
        keys.prepend(usual);
    return keys;
}

} // namespace

DesignerWindow::DesignerWindow(DesignerServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services), recent_(services.settings())
{
    setObjectName("DesignerWindow");
    setAttribute(Qt::WA_DeleteOnClose);

    canvas_ = new Canvas(model_);
    auto* scroll = new QScrollArea;
    scroll->setObjectName("canvasScroll");
    scroll->setWidget(canvas_);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroll);

    createActions();
    createDocks();
    createMenus();
    canvas_->setRow(merge_.rowAt(merge_.current()));
    createStatusBar();
    readSettings();

    connect(&model_.undoStack(), &QUndoStack::cleanChanged, this, &DesignerWindow::updateTitle);
    connect(canvas_, &Canvas::pointerMoved, this, &DesignerWindow::showPointer);
    connect(canvas_, &Canvas::zoomChanged, this, &DesignerWindow::showZoom);
    showZoom(canvas_->zoom());
    updateTitle();
}

DesignerWindow::~DesignerWindow() = default;

void DesignerWindow::startFrom(const PictureDesign& design)
{
    document::Barcode barcode;
    barcode.symbology = design.symbology;
    barcode.data = design.text;
    barcode.xdim = document::Mm(design.moduleMm);
    if (design.barHeightMm > 0)
        barcode.barHeight = document::Mm(design.barHeightMm);
    barcode.humanReadable = design.humanReadable;
    // The symbol's own size, as the command line's label of it has; the label is that and a
    // margin of 2 mm round it.
    constexpr double kMargin = 2;
    document::RenderOptions options;
    options.dpi = stock_->dpi();
    document::Problem refused;
    double width = 60, height = 30;
    if (const std::optional<document::SymbolLabel> one = document::SymbolDocument(barcode, 0, options, refused)) {
        width = one->document.width.mm;
        height = one->document.height.mm;
    }
    // Whole tenths of a millimetre up, so the symbol's dots always fit its box.
    width = std::ceil(width * 10 + 1e-6) / 10;
    height = std::ceil(height * 10 + 1e-6) / 10;
    document::Document start;
    start.width = document::Mm(width + 2 * kMargin);
    start.height = document::Mm(height + 2 * kMargin);
    start.objects.push_back({{document::Mm(kMargin), document::Mm(kMargin), document::Mm(width), document::Mm(height)}, 0, barcode});
    model_.reset(std::move(start));
    setFilePath({});
}

void DesignerWindow::tell(const QString& text) { services_.showMessage(this, kWindowName, text); }

bool DesignerWindow::isModified() const { return !model_.undoStack().isClean(); }

double DesignerWindow::zoom() const { return canvas_->zoom(); }

void DesignerWindow::createActions()
{
    const auto make = [this](const QString& text, const char* name, const QList<QKeySequence>& keys = {}) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        action->setShortcuts(keys);
        addAction(action);
        return action;
    };

    newAction_ = make(tr("&New"), "actionNew", Keys(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)));
    openAction_ = make(tr("&Open..."), "actionOpen", Keys(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)));
    saveAction_ = make(tr("&Save"), "actionSave", Keys(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)));
    saveAsAction_ = make(tr("Save &As..."), "actionSaveAs",
                         Keys(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    exportAction_ = make(tr("&Export..."), "actionExport", {QKeySequence(Qt::CTRL | Qt::Key_E)});
    printAction_ = make(tr("&Print..."), "actionPrint", Keys(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)));
    copyCommandAction_ = make(tr("Copy Command &Line"), "actionCopyCommandLine");
    closeAction_ = make(tr("&Close"), "actionClose", Keys(QKeySequence::Close));
    quitAction_ = make(tr("&Quit"), "actionQuit", Keys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    clearRecentAction_ = make(tr("&Clear List"), "actionClearRecent");

    undoAction_ = model_.undoStack().createUndoAction(this, tr("&Undo"));
    undoAction_->setObjectName("actionUndo");
    undoAction_->setShortcuts(Keys(QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)));
    addAction(undoAction_);
    redoAction_ = model_.undoStack().createRedoAction(this, tr("&Redo"));
    redoAction_->setObjectName("actionRedo");
    redoAction_->setShortcuts(Keys(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    addAction(redoAction_);
    cutAction_ = make(tr("Cu&t"), "actionCut", Keys(QKeySequence::Cut, QKeySequence(Qt::CTRL | Qt::Key_X)));
    copyAction_ = make(tr("&Copy"), "actionCopy", Keys(QKeySequence::Copy, QKeySequence(Qt::CTRL | Qt::Key_C)));
    pasteAction_ = make(tr("&Paste"), "actionPaste", Keys(QKeySequence::Paste, QKeySequence(Qt::CTRL | Qt::Key_V)));
    duplicateAction_ = make(tr("Duplicat&e"), "actionDuplicate", {QKeySequence(Qt::CTRL | Qt::Key_D)});
    deleteAction_ = make(tr("&Delete"), "actionDelete", Keys(QKeySequence::Delete, QKeySequence(Qt::Key_Delete)));
    selectAllAction_ = make(tr("Select &All"), "actionSelectAll",
                            Keys(QKeySequence::SelectAll, QKeySequence(Qt::CTRL | Qt::Key_A)));

    // Ctrl+= as well: on most keyboards + is a shifted =.
    QList<QKeySequence> zoomInKeys = Keys(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    zoomInKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    zoomInAction_ = make(tr("Zoom &In"), "actionZoomIn", zoomInKeys);
    zoomOutAction_ = make(tr("Zoom &Out"), "actionZoomOut",
                          Keys(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)));
    actualSizeAction_ = make(tr("&Actual Size"), "actionActualSize", {QKeySequence(Qt::CTRL | Qt::Key_0)});
    snapAction_ = make(tr("&Snap to Grid"), "actionSnap");
    snapAction_->setCheckable(true);
    snapAction_->setChecked(true);
    aboutAction_ = make(tr("&About Label Designer"), "actionAbout");
    connect(aboutAction_, &QAction::triggered, this, [this] {
        services_.showMessage(this, tr("About Label Designer"),
                              tr("Label Designer %1, of Barcode Generator\n\nLabels of barcodes in every symbology, texts, "
                                 "boxes, lines and images, filled from CSV rows and printed on the label stock you "
                                 "have. Its documents render the same in barcodegen --template.")
                                  .arg(QCoreApplication::applicationVersion()));
    });
    goCanvasAction_ = make(tr("Go to &Canvas"), "actionGoCanvas", {QKeySequence(Qt::CTRL | Qt::Key_1)});
    goPropertiesAction_ = make(tr("Go to &Properties"), "actionGoProperties", {QKeySequence(Qt::CTRL | Qt::Key_2)});
    goDataAction_ = make(tr("Go to &Data"), "actionGoData", {QKeySequence(Qt::CTRL | Qt::Key_3)});
    goStockAction_ = make(tr("Go to S&tock"), "actionGoStock", {QKeySequence(Qt::CTRL | Qt::Key_4)});
    snapAction_->setToolTip(tr("Objects snap to a 0.5 mm grid; hold Alt while dragging to place them freely"));

    insertBarcodeAction_ = make(tr("&Barcode"), "actionInsertBarcode");
    insertTextAction_ = make(tr("&Text"), "actionInsertText");
    insertBoxAction_ = make(tr("Bo&x"), "actionInsertBox");
    insertLineAction_ = make(tr("&Line"), "actionInsertLine");
    insertEllipseAction_ = make(tr("&Ellipse"), "actionInsertEllipse");
    insertImageAction_ = make(tr("&Image..."), "actionInsertImage");
    bringToFrontAction_ = make(tr("Bring to &Front"), "actionBringToFront", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketRight)});
    sendToBackAction_ = make(tr("Send to &Back"), "actionSendToBack", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketLeft)});

    openRowsAction_ = make(tr("&Open CSV Rows..."), "actionOpenRows");
    openRowsAction_->setIconText(tr("Open..."));
    closeRowsAction_ = make(tr("&Close CSV Rows"), "actionCloseRows");
    closeRowsAction_->setIconText(tr("Close"));
    firstRowAction_ = make(tr("&First Row"), "actionFirstRow", {QKeySequence(Qt::ALT | Qt::Key_Home)});
    firstRowAction_->setIconText(QStringLiteral("|◀"));
    previousRowAction_ = make(tr("&Previous Row"), "actionPreviousRow", {QKeySequence(Qt::ALT | Qt::Key_PageUp)});
    previousRowAction_->setIconText(QStringLiteral("◀"));
    nextRowAction_ = make(tr("&Next Row"), "actionNextRow", {QKeySequence(Qt::ALT | Qt::Key_PageDown)});
    nextRowAction_->setIconText(QStringLiteral("▶"));
    lastRowAction_ = make(tr("&Last Row"), "actionLastRow", {QKeySequence(Qt::ALT | Qt::Key_End)});
    lastRowAction_->setIconText(QStringLiteral("▶|"));
    connect(openRowsAction_, &QAction::triggered, this, &DesignerWindow::chooseRows);
    connect(closeRowsAction_, &QAction::triggered, &merge_, &MergeSession::clearRows);
    connect(firstRowAction_, &QAction::triggered, this, [this] { merge_.setCurrent(0); });
    connect(previousRowAction_, &QAction::triggered, this, [this] { merge_.setCurrent(merge_.current() - 1); });
    connect(nextRowAction_, &QAction::triggered, this, [this] { merge_.setCurrent(merge_.current() + 1); });
    connect(lastRowAction_, &QAction::triggered, this, [this] { merge_.setCurrent(merge_.labelCount() - 1); });
    connect(&merge_, &MergeSession::rowsChanged, this, &DesignerWindow::updateRowActions);
    connect(&merge_, &MergeSession::currentChanged, this, &DesignerWindow::updateRowActions);
    // The canvas shows the label of the row chosen; rows opened or closed tell that too.
    connect(&merge_, &MergeSession::currentChanged, this, [this] { canvas_->setRow(merge_.rowAt(merge_.current())); });

    connect(exportAction_, &QAction::triggered, this, &DesignerWindow::exportLabels);
    connect(printAction_, &QAction::triggered, this, &DesignerWindow::printLabels);
    connect(copyCommandAction_, &QAction::triggered, this, &DesignerWindow::copyCommandLine);
    connect(newAction_, &QAction::triggered, this, &DesignerWindow::newDocument);
    connect(openAction_, &QAction::triggered, this, &DesignerWindow::open);
    connect(saveAction_, &QAction::triggered, this, &DesignerWindow::save);
    connect(saveAsAction_, &QAction::triggered, this, &DesignerWindow::saveAs);
    connect(closeAction_, &QAction::triggered, this, &QWidget::close);
    connect(quitAction_, &QAction::triggered, qApp, &QApplication::closeAllWindows, Qt::QueuedConnection);
    connect(clearRecentAction_, &QAction::triggered, this, [this] {
        recent_.clear();
        updateRecentMenu();
    });
    connect(snapAction_, &QAction::toggled, this, [this](bool on) { canvas_->setSnapping(on); });
    connect(zoomInAction_, &QAction::triggered, this, [this] { setZoom(ZoomedIn(canvas_->zoom())); });
    connect(zoomOutAction_, &QAction::triggered, this, [this] { setZoom(ZoomedOut(canvas_->zoom())); });
    connect(actualSizeAction_, &QAction::triggered, this, [this] { setZoom(1); });
    connect(deleteAction_, &QAction::triggered, this, [this] { model_.remove(model_.selection(), tr("Delete")); });
    connect(copyAction_, &QAction::triggered, this, &DesignerWindow::copyObjects);
    connect(cutAction_, &QAction::triggered, this, [this] {
        copyObjects();
        model_.remove(model_.selection(), tr("Cut"));
    });
    connect(pasteAction_, &QAction::triggered, this, &DesignerWindow::pasteObjects);
    connect(duplicateAction_, &QAction::triggered, this, &DesignerWindow::duplicateObjects);
    connect(selectAllAction_, &QAction::triggered, &model_, &LabelModel::selectAll);
    connect(bringToFrontAction_, &QAction::triggered, this, [this] {
        if (model_.selection().size() == 1)
            model_.reorder(model_.selection().front(), model_.count() - 1, tr("Bring to Front"));
    });
    connect(sendToBackAction_, &QAction::triggered, this, [this] {
        if (model_.selection().size() == 1)
            model_.reorder(model_.selection().front(), 0, tr("Send to Back"));
    });
    connect(insertBarcodeAction_, &QAction::triggered, this, [this] {
        // A new symbol fills its box: the widest whole-dot module that fits, whatever its data.
        document::Barcode barcode;
        barcode.fit = true;
        insertObject(barcode, 40, 20, tr("Insert Barcode"));
    });
    connect(insertTextAction_, &QAction::triggered, this, [this] {
        document::Text text;
        text.text = tr("Text").toStdString();
        insertObject(text, 30, 6, tr("Insert Text"));
    });
    connect(insertBoxAction_, &QAction::triggered, this, [this] { insertObject(document::Shape{}, 20, 10, tr("Insert Box")); });
    connect(insertEllipseAction_, &QAction::triggered, this, [this] {
        document::Shape ellipse;
        ellipse.ellipse = true;
        insertObject(ellipse, 20, 10, tr("Insert Ellipse"));
    });
    connect(insertLineAction_, &QAction::triggered, this, [this] { insertObject(document::Line{}, 30, 0, tr("Insert Line")); });
    connect(insertImageAction_, &QAction::triggered, this, &DesignerWindow::insertImage);
    const auto updateSelectionActions = [this] {
        const bool any = !model_.selection().empty();
        for (QAction* action : {deleteAction_, cutAction_, copyAction_, duplicateAction_})
            action->setEnabled(any);
        bringToFrontAction_->setEnabled(model_.selection().size() == 1);
        sendToBackAction_->setEnabled(model_.selection().size() == 1);
    };
    connect(&model_, &LabelModel::selectionChanged, this, updateSelectionActions);
    updateSelectionActions();
}

void DesignerWindow::createMenus()
{
    // Each menu from its actions in order, a null one standing for a separator.
    const auto menu = [this](const QString& title, const char* name, std::initializer_list<QAction*> actions) {
        QMenu* m = menuBar()->addMenu(title);
        m->setObjectName(name);
        for (QAction* action : actions)
            if (action)
                m->addAction(action);
            else
                m->addSeparator();
        return m;
    };
    QMenu* file = menu(tr("&File"), "menuFile",
                       {newAction_, openAction_, saveAction_, saveAsAction_, nullptr, exportAction_, printAction_,
                        copyCommandAction_, nullptr, closeAction_, quitAction_});
    recentMenu_ = new QMenu(tr("Open &Recent"), file);
    recentMenu_->setObjectName("menuRecent");
    file->insertMenu(saveAction_, recentMenu_);
    menu(tr("&Edit"), "menuEdit",
         {undoAction_, redoAction_, nullptr, cutAction_, copyAction_, pasteAction_, duplicateAction_, deleteAction_,
          selectAllAction_, nullptr, bringToFrontAction_, sendToBackAction_});
    menu(tr("&Insert"), "menuInsert",
         {insertBarcodeAction_, insertTextAction_, insertBoxAction_, insertLineAction_, insertEllipseAction_,
          insertImageAction_});
    menu(tr("&Data"), "menuData",
         {openRowsAction_, closeRowsAction_, nullptr, firstRowAction_, previousRowAction_, nextRowAction_, lastRowAction_});
    menu(tr("&View"), "menuView",
         {zoomInAction_, zoomOutAction_, actualSizeAction_, nullptr, snapAction_, nullptr, goCanvasAction_,
          goPropertiesAction_, goDataAction_, goStockAction_});
    menu(tr("&Help"), "menuHelp", {aboutAction_});

    updateRecentMenu();
}

void DesignerWindow::createStatusBar()
{
    pointerLabel_ = new QLabel;
    pointerLabel_->setObjectName("pointerPosition");
    zoomLabel_ = new QLabel;
    zoomLabel_->setObjectName("zoomLevel");
    statusBar()->addWidget(pointerLabel_, 1);
    statusBar()->addPermanentWidget(zoomLabel_);
}

void DesignerWindow::readSettings()
{
    QSettings& settings = services_.settings();
    if (!restoreGeometry(settings.value("designer/geometry").toByteArray())) {
        // The first run: most of the screen, the canvas and its panels side by side.
        const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
        resize(std::min(1600, room.width() * 9 / 10), std::min(1000, room.height() * 9 / 10));
    }
    restoreState(settings.value("designer/state").toByteArray());
    setZoom(settings.value("designer/zoom", 1.0).toDouble());
    snapAction_->setChecked(settings.value("designer/snap", true).toBool());
    canvas_->setSnapping(snapAction_->isChecked());
}

void DesignerWindow::writeSettings()
{
    QSettings& settings = services_.settings();
    settings.setValue("designer/geometry", saveGeometry());
    settings.setValue("designer/state", saveState());
    settings.setValue("designer/zoom", canvas_->zoom());
    settings.setValue("designer/snap", snapAction_->isChecked());
}

void DesignerWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    writeSettings();
    storeRun();
    event->accept();
}

void DesignerWindow::insertObject(document::Content content, double widthMm, double heightMm, const QString& what)
{
    // Each new object a little below and right of the last, so none hides another.
    const double step = 2.0 * (model_.count() % 8);
    const document::Document& label = model_.document();
    const double x = std::max(0.0, std::min(2 + step, label.width.mm - widthMm));
    const double y = std::max(0.0, std::min(2 + step, label.height.mm - heightMm));
    document::Object object{{document::Mm(x), document::Mm(y), document::Mm(widthMm), document::Mm(heightMm)}, 0,
                            std::move(content)};
    model_.insert(std::move(object), what);
    // The field a new barcode or text is made for takes the keyboard: its data can be typed at once.
    properties_->focusMainField();
}

void DesignerWindow::copyObjects()
{
    if (model_.selection().empty())
        return;
    // As a document of the selected objects: another designer, or a text editor, takes it.
    document::Document copied = model_.document();
    copied.objects.clear();
    for (const int index : model_.selection())
        copied.objects.push_back(model_.object(index));
    services_.setClipboardText(QString::fromStdString(document::WriteDocument(copied)));
}

void DesignerWindow::pasteObjects()
{
    std::string error;
    const std::optional<document::Document> pasted =
        document::ReadDocument(services_.clipboardText().toStdString(), "clipboard", error, model_.document().folder);
    if (!pasted || pasted->objects.empty()) {
        statusBar()->showMessage(tr("The clipboard holds no label objects"), 4000);
        return;
    }
    insertCopies(pasted->objects, tr("Paste"));
}

void DesignerWindow::duplicateObjects()
{
    // Beside the clipboard, which keeps what the user put there.
    std::vector<document::Object> objects;
    for (const int index : model_.selection())
        objects.push_back(model_.object(index));
    insertCopies(std::move(objects), tr("Duplicate"));
}

void DesignerWindow::insertCopies(std::vector<document::Object> objects, const QString& what)
{
    // A little below and right of where they were, so the copy does not hide its original.
    constexpr double kOffset = 2;
    for (document::Object& object : objects) {
        object.box.x = WithMm(object.box.x, object.box.x.mm + kOffset);
        object.box.y = WithMm(object.box.y, object.box.y.mm + kOffset);
    }
    model_.insert(std::move(objects), what);
}

std::optional<QString> DesignerWindow::chooseImageFile()
{
    OpenDialogSettings settings;
    settings.title = tr("Choose Image");
    settings.filters = {tr("Images (*.png *.svg)")};
    settings.initialFolder = documentFolder();
    const std::optional<QString> path = services_.runOpenDialog(this, settings);
    if (!path)
        return std::nullopt;
    // Beside a saved document the picture is named from its folder, so the two move together.
    if (path_.isEmpty())
        return *path;
    return QDir(QFileInfo(path_).absolutePath()).relativeFilePath(*path);
}

void DesignerWindow::insertImage()
{
    const std::optional<QString> path = chooseImageFile();
    if (!path)
        return;
    document::Image image;
    image.file = path->toStdString();
    insertObject(image, 20, 20, tr("Insert Image"));
}

void DesignerWindow::createDocks()
{
    PageContext context;
    context.columns = [this] {
        QStringList columns;
        for (const std::string& column : merge_.columns())
            if (CanBeField(column))
                columns.append(QString::fromStdString(column));
        return columns;
    };
    context.chooseColour = [this](surface::Color initial) { return services_.runColourDialog(this, initial); };
    context.dialogOwner = this;
    properties_ = new PropertiesPanel(model_, context, [this] { return chooseImageFile(); });
    auto* scroll = new QScrollArea;
    scroll->setWidget(properties_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The panel scrolls up and down only: the dock is never narrower than its widest page.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int widest = 0;
    for (QWidget* page : properties_->findChildren<ObjectPage*>())
        widest = std::max(widest, page->minimumSizeHint().width());
    scroll->setMinimumWidth(std::max(widest, properties_->minimumSizeHint().width()) +
                            scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * scroll->frameWidth() + 16);
    // Docks that move and float but never close: every panel stays reachable by its key.
    const auto addDock = [this](const QString& title, const char* name, QWidget* panel, Qt::DockWidgetArea area) {
        auto* dock = new QDockWidget(title, this);
        dock->setObjectName(name);
        dock->setWidget(panel);
        dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        addDockWidget(area, dock);
        return dock;
    };
    // The rows and the stock on the left, the properties on the right, the label between them.
    QDockWidget* dock = addDock(tr("Properties"), "propertiesDock", scroll, Qt::RightDockWidgetArea);

    data_ = new DataPanel(model_, merge_);
    data_->setOpenAction(openRowsAction_, closeRowsAction_);
    data_->setBrowseActions(firstRowAction_, previousRowAction_, nextRowAction_, lastRowAction_);
    connect(data_, &DataPanel::columnChosen, properties_, &PropertiesPanel::insertField);
    QDockWidget* dataDock = addDock(tr("Data"), "dataDock", data_, Qt::LeftDockWidgetArea);

    stock_ = new StockPanel(model_, merge_);
    QDockWidget* stockDock = addDock(tr("Stock"), "stockDock", stock_, Qt::LeftDockWidgetArea);
    tabifyDockWidget(dataDock, stockDock);
    // The panels narrow enough for the label to have the middle; a kept layout overrides this.
    resizeDocks({dataDock, dock}, {300, scroll->minimumWidth()}, Qt::Horizontal);
    connect(stock_, &StockPanel::dpiChanged, canvas_, &Canvas::setDpi);
    canvas_->setDpi(stock_->dpi());
    connect(canvas_, &Canvas::sceneChanged, this, [this] { properties_->setResults(canvas_->scenes().results()); });
    properties_->setResults(canvas_->scenes().results());
    dataDock->raise();
    updateRowActions();

    // The panels by keyboard: a dock's tab cannot take the focus, so each has its key.
    const auto go = [](QDockWidget* to, QWidget* panel) {
        to->show();
        to->raise();
        // The panel's first control that Tab would reach.
        for (QWidget* w = panel->nextInFocusChain(); w && w != panel; w = w->nextInFocusChain())
            if (panel->isAncestorOf(w) && w->isVisibleTo(panel) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::ShortcutFocusReason);
                return;
            }
    };
    connect(goCanvasAction_, &QAction::triggered, this, [this] { canvas_->setFocus(Qt::ShortcutFocusReason); });
    connect(goPropertiesAction_, &QAction::triggered, this, [this, dock, go] { go(dock, properties_); });
    connect(goDataAction_, &QAction::triggered, this, [this, dataDock, go] { go(dataDock, data_); });
    connect(goStockAction_, &QAction::triggered, this, [this, stockDock, go] { go(stockDock, stock_); });
}

void DesignerWindow::chooseRows()
{
    OpenDialogSettings settings;
    settings.title = tr("Open CSV Rows");
    settings.filters = {tr("CSV files (*.csv)"), tr("All files (*)")};
    const QString last = services_.settings().value("designer/rowsFolder").toString();
    settings.initialFolder = !last.isEmpty() && QFileInfo(last).isDir() ? last : documentFolder();
    if (const std::optional<QString> path = services_.runOpenDialog(this, settings))
        openRows(*path);
}

bool DesignerWindow::openRows(const QString& path)
{
    std::string error;
    std::optional<MergeRows> rows = MergeRows::Load(QFile::encodeName(path).toStdString(), error);
    if (!rows) {
        tell(QString::fromStdString(error));
        return false;
    }
    services_.settings().setValue("designer/rowsFolder", QFileInfo(path).absolutePath());
    merge_.setRows(std::move(*rows), path);
    return true;
}

void DesignerWindow::updateRowActions()
{
    const int current = merge_.current(), count = merge_.labelCount();
    closeRowsAction_->setEnabled(merge_.rows() != nullptr);
    firstRowAction_->setEnabled(current > 0);
    previousRowAction_->setEnabled(current > 0);
    nextRowAction_->setEnabled(current + 1 < count);
    lastRowAction_->setEnabled(current + 1 < count);
}

void DesignerWindow::showPointer(double xMm, double yMm, bool inside)
{
    pointerLabel_->setText(inside ? tr("x %1 mm, y %2 mm").arg(xMm, 0, 'f', 1).arg(yMm, 0, 'f', 1) : QString());
}

void DesignerWindow::showZoom(double zoom)
{
    zoomLabel_->setText(tr("%1 %").arg(std::lround(zoom * 100)));
    zoomInAction_->setEnabled(zoom < kMaxZoom);
    zoomOutAction_->setEnabled(zoom > kMinZoom);
}

void DesignerWindow::setZoom(double zoom)
{
    // The place of the label in the middle of the view stays there: zooming in looks closer at
    // what is shown, not at the label's top left corner.
    auto* scroll = static_cast<QScrollArea*>(centralWidget());
    const QWidget* view = scroll->viewport();
    const auto half = [view] { return QPointF(view->width(), view->height()) / 2; };
    const QPointF middle = canvas_->toMm(canvas_->mapFrom(view, half()));
    canvas_->setZoom(zoom);
    const QPointF at = canvas_->toPixels(middle) - half();
    scroll->horizontalScrollBar()->setValue(int(std::lround(at.x())));
    scroll->verticalScrollBar()->setValue(int(std::lround(at.y())));
}

} // namespace designer
