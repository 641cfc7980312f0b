#pragma once

#include "DesignLabel.h"
#include "DesignerServices.h"
#include "RecentFiles.h"

#include "designer/LabelModel.h"
#include "designer/MergeSession.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QMenu;

namespace designer {

// The window's own name, in its title and on its message boxes.
inline const QString kWindowName = QStringLiteral("Label Designer");

class Canvas;
struct Labels;
struct LabelRun;
class DataPanel;
class PropertiesPanel;
class StockPanel;

// The Label Designer: a label document on a canvas at its true size, its objects, their
// properties, a merge source, the stock and the output. Every edit is a command on the undo
// stack; the title shows the file and whether it has unsaved changes.
class DesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DesignerWindow(DesignerServices& services, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    // Opens a label document in place of the one shown; false, and the reason shown, when it
    // cannot be read.
    bool openFile(const QString& path);
    // A new document of the main window's picture: its symbol on a label of its size.
    void startFrom(const PictureDesign& design);

    // The file the document was opened from or last saved to; empty for a new one.
    const QString& filePath() const { return path_; }
    bool isModified() const;
    double zoom() const;
    Canvas& canvas() { return *canvas_; }
    PropertiesPanel& properties() { return *properties_; }
    StockPanel& stock() { return *stock_; }
    LabelModel& model() { return model_; }
    MergeSession& merge() { return merge_; }
    // Reads a CSV file's rows for the fields; false, and the reason shown, when it cannot.
    bool openRows(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createStatusBar();
    void readSettings();
    void writeSettings();

    // A message box of the window's own.
    void tell(const QString& text);
    // Asks about unsaved work; false when the user keeps it open (or a save failed).
    bool maybeSave();
    void newDocument();
    void open();
    bool save();
    bool saveAs();
    // Writes the document to `path`; false, and the reason shown, when it cannot.
    bool saveTo(const QString& path);
    void setFilePath(const QString& path);
    // The file type of a label document, as the Open and Save As dialogs list it.
    static QString documentFilter();
    // Where Open and Save As start: the document's folder, else the last one used.
    QString documentFolder() const;
    void insertObject(document::Content content, double widthMm, double heightMm, const QString& what);
    void insertImage();
    // The selected objects on the clipboard as a label document's text, and back.
    void copyObjects();
    void pasteObjects();
    // The selected objects again, on top and selected: one step.
    void duplicateObjects();
    // Objects put on top a little aside from where they were, selected, as one step.
    void insertCopies(std::vector<document::Object> objects, const QString& what);
    // A picture file from the Open dialog, named as the document names it; nothing on a cancel.
    std::optional<QString> chooseImageFile();
    void createDocks();
    // The output: Export... (the label shown, or every label on the stock), Print..., and the
    // barcodegen command of the last export.
    void exportLabels();
    void printLabels();
    void copyCommandLine();
    // The run of labels as the panels set it.
    Labels labelsOfRun() const;
    // The barcodegen run of an export to `path`.
    LabelRun runOf(int kind, const QString& path) const;
    void tellFailures(const std::vector<std::string>& failures, long made);
    // Where a saved document's labels came from and went, kept for the next time it opens: its
    // rows, stock, first free label, outline, resolution and counter.
    void storeRun() const;
    void restoreRun();
    void chooseRows();
    void updateRowActions();
    void updateTitle();
    void updateRecentMenu();
    void showPointer(double xMm, double yMm, bool inside);
    void showZoom(double zoom);
    void setZoom(double zoom);

    DesignerServices& services_;
    RecentFiles recent_;
    LabelModel model_;
    MergeSession merge_;
    Canvas* canvas_ = nullptr;
    PropertiesPanel* properties_ = nullptr;
    DataPanel* data_ = nullptr;
    StockPanel* stock_ = nullptr;
    QString path_;
    // The last export: its kind (LabelRun::Kind) and file, for Copy Command Line.
    int lastExportKind_ = -1;
    QString lastExportPath_;

    QLabel* pointerLabel_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QMenu* recentMenu_ = nullptr;

    QAction* newAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* copyCommandAction_ = nullptr;
    QAction* closeAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QAction* cutAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* duplicateAction_ = nullptr;
    QAction* selectAllAction_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* actualSizeAction_ = nullptr;
    QAction* snapAction_ = nullptr;
    QAction* clearRecentAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* goCanvasAction_ = nullptr;
    QAction* goPropertiesAction_ = nullptr;
    QAction* goDataAction_ = nullptr;
    QAction* goStockAction_ = nullptr;
    QAction* insertBarcodeAction_ = nullptr;
    QAction* insertTextAction_ = nullptr;
    QAction* insertBoxAction_ = nullptr;
    QAction* insertLineAction_ = nullptr;
    QAction* insertEllipseAction_ = nullptr;
    QAction* insertImageAction_ = nullptr;
    QAction* openRowsAction_ = nullptr;
    QAction* closeRowsAction_ = nullptr;
    QAction* firstRowAction_ = nullptr;
    QAction* previousRowAction_ = nullptr;
    QAction* nextRowAction_ = nullptr;
    QAction* lastRowAction_ = nullptr;
    QAction* bringToFrontAction_ = nullptr;
    QAction* sendToBackAction_ = nullptr;
};

} // namespace designer
