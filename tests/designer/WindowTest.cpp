#include "Canvas.h"
#include "DesignerDriver.h"
#include "StockPanel.h"

#include "document/DocumentFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <map>
#include <set>

namespace {

using namespace designertest;

// The letter after & in a menu text, lower case; 0 when it has none.
QChar Mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&' && text[i + 1] != '&')
            return text[i + 1].toLower();
    return QChar();
}

class Window : public DesignerTest {
protected:
    // A box inserted, the document saved as kept.bclabel, and the designer closed and started
    // again as the next run of the program: the file's path.
    QString saveAndRunAgain()
    {
        find<QAction>("actionInsertBox")->trigger();
        const QString path = services.folder.filePath("kept.bclabel");
        services.saveChoices.push_back({path, 1});
        find<QAction>("actionSaveAs")->trigger();
        close();
        services.restart();
        open();
        return path;
    }
};

TEST_F(Window, EveryMenuAndItemHasItsOwnMnemonic)
{
    std::set<QChar> titles;
    for (QAction* menuAction : window->menuBar()->actions()) {
        const QString title = menuAction->text();
        SCOPED_TRACE(title.toStdString());
        ASSERT_FALSE(Mnemonic(title).isNull());
        EXPECT_TRUE(titles.insert(Mnemonic(title)).second) << "two menus share a mnemonic";
        std::set<QChar> items;
        for (QAction* item : menuAction->menu()->actions()) {
            if (item->isSeparator())
                continue;
            SCOPED_TRACE(item->text().toStdString());
            ASSERT_FALSE(Mnemonic(item->text()).isNull());
            EXPECT_TRUE(items.insert(Mnemonic(item->text())).second) << "two items of a menu share a mnemonic";
        }
    }
    EXPECT_GE(titles.size(), 5u);
}

TEST_F(Window, TheUsualKeysTriggerTheirActions)
{
    const struct {
        const char* action;
        const char* keys;
    } rows[] = {
        {"actionNew", "Ctrl+N"},          {"actionOpen", "Ctrl+O"},        {"actionSave", "Ctrl+S"},
        {"actionSaveAs", "Ctrl+Shift+S"}, {"actionExport", "Ctrl+E"},      {"actionPrint", "Ctrl+P"},
        {"actionQuit", "Ctrl+Q"},         {"actionUndo", "Ctrl+Z"},        {"actionRedo", "Ctrl+Shift+Z"},
        {"actionSelectAll", "Ctrl+A"},    {"actionDelete", "Del"},         {"actionZoomIn", "Ctrl++"},
        {"actionZoomOut", "Ctrl+-"},      {"actionActualSize", "Ctrl+0"},
    };
    // Something to undo, redo, select and delete, so that every action is enabled.
    find<QAction>("actionInsertBox")->trigger();
    find<QAction>("actionInsertText")->trigger();
    window->model().undoStack().undo();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.action);
        QAction* action = find<QAction>(r.action);
        ASSERT_NE(action, nullptr);
        const QKeySequence keys(QString::fromLatin1(r.keys));
        EXPECT_TRUE(action->shortcuts().contains(keys)) << action->shortcut().toString().toStdString();
        if (QString(r.action) == "actionQuit")
            continue; // below, with the question it asks
        window->model().select({0});
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(window->canvas().window(), keys);
        EXPECT_EQ(triggered.count(), 1);
    }
}

TEST_F(Window, TheTitleNamesTheFileAndMarksUnsavedWork)
{
    EXPECT_EQ(window->windowTitle(), QString("Untitled[*] \u2014 Label Designer"));
    EXPECT_FALSE(window->isWindowModified());
    find<QAction>("actionInsertBox")->trigger();
    EXPECT_TRUE(window->isWindowModified());
    window->model().undoStack().undo();
    EXPECT_FALSE(window->isWindowModified());

    // Closing unsaved work asks first; Cancel keeps it, Save goes through Save As to a file.
    find<QAction>("actionInsertBox")->trigger();
    services.answer = designer::UnsavedAnswer::Cancel;
    EXPECT_FALSE(window->close());
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0], QString("Untitled"));
    EXPECT_TRUE(window->isVisible());

    const QString chosen = services.folder.filePath("shelf"); // the suffix comes with the type
    services.saveChoices.push_back({chosen, 1});
    services.answer = designer::UnsavedAnswer::Save;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(window->close());
    ASSERT_TRUE(QFile::exists(chosen + ".bclabel"));
    EXPECT_EQ(window->windowTitle(), QString("shelf.bclabel[*] \u2014 Label Designer"));
    std::string error;
    const std::optional<document::Document> saved =
        document::LoadDocument(QFile::encodeName(chosen + ".bclabel").toStdString(), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->objects, window->model().document().objects);

    // Quit asks too, and Discard lets it go.
    window->show();
    QApplication::setActiveWindow(window);
    find<QAction>("actionInsertText")->trigger();
    services.answer = designer::UnsavedAnswer::Discard;
    QTest::keySequence(window, QKeySequence("Ctrl+Q"));
    QCoreApplication::processEvents();
    EXPECT_EQ(services.questions.size(), 3u);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Window, ZoomStepsFrom25To800PercentAndActualSizeIsTheLabelsOwnSize)
{
    designer::Canvas& canvas = window->canvas();
    const auto labelPixels = [&] { return canvas.width() - 2 * designer::Canvas::kMargin; };
    // A 50 mm label at 4 pixels a millimetre.
    EXPECT_EQ(labelPixels(), 200);
    for (int i = 0; i < 12; ++i)
        QTest::keySequence(window, QKeySequence("Ctrl++"));
    EXPECT_DOUBLE_EQ(window->zoom(), 8);
    EXPECT_FALSE(find<QAction>("actionZoomIn")->isEnabled());
    EXPECT_EQ(labelPixels(), 1600);
    EXPECT_EQ(find<QLabel>("zoomLevel")->text(), QString("800 %"));
    for (int i = 0; i < 20; ++i)
        QTest::keySequence(window, QKeySequence("Ctrl+-"));
    EXPECT_DOUBLE_EQ(window->zoom(), 0.25);
    EXPECT_EQ(labelPixels(), 50);
    QTest::keySequence(window, QKeySequence("Ctrl+0"));
    EXPECT_DOUBLE_EQ(window->zoom(), 1);
    EXPECT_EQ(labelPixels(), 200);
}

// Zooming in and out looks closer at, or further round, what is in the middle of the view.
TEST_F(Window, AZoomKeepsThePlaceInTheMiddleOfTheView)
{
    window->model().reset(LabelDocument(R"("size": {"width": 40, "height": 25}, "objects": [])"));
    designer::Canvas& canvas = window->canvas();
    auto* scroll = find<QScrollArea>("canvasScroll");
    const auto middle = [&] {
        const QWidget* view = scroll->viewport();
        return canvas.toMm(canvas.mapFrom(view, QPointF(view->width(), view->height()) / 2));
    };
    QTest::keySequence(window, QKeySequence("Ctrl+0"));
    for (int i = 0; i < 4; ++i)
        QTest::keySequence(window, QKeySequence("Ctrl++"));
    ASSERT_GT(scroll->horizontalScrollBar()->maximum(), 0) << "the label is larger than the view";
    EXPECT_NEAR(middle().x(), 20, 0.5);
    EXPECT_NEAR(middle().y(), 12.5, 0.5);
    // Scrolled to the label's right part, that part stays shown at every step.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum() * 3 / 4);
    for (const char* keys : {"Ctrl++", "Ctrl++", "Ctrl+-", "Ctrl+-", "Ctrl+-"}) {
        SCOPED_TRACE(keys);
        const QPointF before = middle();
        QTest::keySequence(window, QKeySequence(keys));
        EXPECT_NEAR(middle().x(), before.x(), 0.5);
        EXPECT_NEAR(middle().y(), before.y(), 0.5);
    }
}

TEST_F(Window, TheStatusLineTellsThePointersPlaceInMillimetres)
{
    designer::Canvas& canvas = window->canvas();
    const QPoint at = canvas.toPixels(QPointF(12.5, 7)).toPoint();
    QTest::mouseMove(&canvas, at);
    EXPECT_EQ(find<QLabel>("pointerPosition")->text(), QString("x 12.5 mm, y 7.0 mm"));
}

TEST_F(Window, ZoomSnappingAndRecentFilesAreKeptBetweenRuns)
{
    QTest::keySequence(window, QKeySequence("Ctrl++"));
    find<QAction>("actionSnap")->setChecked(false);
    const QString path = saveAndRunAgain();
    EXPECT_DOUBLE_EQ(window->zoom(), 1.25);
    EXPECT_FALSE(find<QAction>("actionSnap")->isChecked());
    QMenu* recent = find<QMenu>("menuRecent");
    ASSERT_FALSE(recent->actions().isEmpty());
    QAction* first = recent->actions().front();
    EXPECT_EQ(first->text(), QString("&1 kept.bclabel"));
    first->trigger();
    EXPECT_EQ(window->filePath(), QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(window->model().count(), 1);
}

// Where a document's labels come from and go comes back with it: its rows, stock, first free
// label, resolution and counter.
TEST_F(Window, ADocumentsRowsAndStockComeBackWhenItOpensAgain)
{
    const QString csv = services.folder.filePath("rows.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name\nA\nB\n");
    file.close();
    ASSERT_TRUE(window->openRows(csv));
    ASSERT_TRUE(window->stock().chooseSheet("a4-2x7-99.1x38.1"));
    window->stock().setFirstFree(5);
    window->stock().setDpi(600);
    window->merge().setCounter(100, 2);
    const QString path = saveAndRunAgain();
    ASSERT_TRUE(window->openFile(path));
    ASSERT_NE(window->merge().rows(), nullptr);
    EXPECT_EQ(window->merge().path(), csv);
    EXPECT_EQ(window->stock().sheet().name, "a4-2x7-99.1x38.1");
    EXPECT_EQ(window->stock().firstFree(), 5);
    EXPECT_EQ(window->stock().dpi(), 600);
    EXPECT_EQ(window->canvas().dpi(), 600);
    EXPECT_EQ(window->merge().start(), 100);
    EXPECT_EQ(window->merge().step(), 2);
}

// A panel behind another's tab is reached by its key, its first control taking the keyboard.
TEST_F(Window, EachPanelHasAKeyThatPutsTheKeyboardInIt)
{
    const struct {
        const char* keys;
        const char* panel;
    } rows[] = {{"Ctrl+4", "stock"}, {"Ctrl+3", "dataPanel"}, {"Ctrl+2", "properties"}, {"Ctrl+1", "canvas"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.panel);
        QTest::keySequence(window, QKeySequence(QString::fromLatin1(r.keys)));
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QWidget* panel = find<QWidget>(r.panel);
        EXPECT_TRUE(focused == panel || panel->isAncestorOf(focused)) << focused->objectName().toStdString();
        EXPECT_TRUE(focused->isVisible());
    }
}

// Alt and a letter reaches one control only, whatever is selected and whichever panel shows:
// no visible label, button or menu shares its mnemonic with another.
TEST_F(Window, NoTwoVisibleControlsShareAMnemonic)
{
    document::Document label;
    const auto add = [&](document::Content content) {
        label.objects.push_back({{document::Mm(1), document::Mm(1), document::Mm(20), document::Mm(10)}, 0, content});
    };
    document::Barcode qr;
    qr.symbology = "qr";
    document::Barcode gs1;
    gs1.symbology = "gs1-128";
    document::Barcode code128;
    add(qr);
    add(gs1);
    add(code128);
    add(document::Text{});
    add(document::Shape{});
    add(document::Line{});
    add(document::Image{});
    window->model().reset(label);
    const auto mnemonicsShown = [&] {
        std::map<QChar, QString> seen;
        std::vector<std::pair<QString, QString>> clashes;
        const auto note = [&](const QString& text, const QWidget* w) {
            const QChar m = Mnemonic(text);
            if (m.isNull() || !w->isVisible())
                return;
            if (const auto [at, added] = seen.emplace(m, text); !added)
                clashes.emplace_back(at->second, text);
        };
        for (QAction* menu : window->menuBar()->actions())
            note(menu->text(), window->menuBar());
        for (const QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy())
                note(l->text(), l);
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
            note(b->text(), b);
        return clashes;
    };
    for (const char* dock : {"dataDock", "stockDock"}) {
        find<QDockWidget>(dock)->raise();
        for (int selected = -1; selected < window->model().count(); ++selected) {
            SCOPED_TRACE(std::string(dock) + ", object " + std::to_string(selected));
            window->model().select(selected < 0 ? std::vector<int>{} : std::vector<int>{selected});
            for (const auto& [first, second] : mnemonicsShown())
                ADD_FAILURE() << first.toStdString() << " and " << second.toStdString();
        }
    }
}

} // namespace
