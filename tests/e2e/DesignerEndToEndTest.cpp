#include "../designer/DesignerDriver.h"
#include "../designer/Rendered.h"

#include "StockPanel.h"

#include "document/DocumentFile.h"
#include "export/Sheet.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QAction>
#include <QMenu>

#include <fstream>

namespace {

using namespace designertest;

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The command Copy Command Line put on the clipboard, run by the shell with the barcodegen just
// built: the designer's own file moved aside first, so the command writes it anew. Its exit
// status and the two files' bytes.
struct Remade {
    int status = -1;
    QByteArray designer, barcodegen;
    QString errors;
};
Remade RunCommand(const QString& command, const QString& output)
{
    Remade r;
    r.designer = Bytes(output);
    QFile::remove(output);
    QProcess sh;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", QFileInfo(BARCODEGEN_PATH).absolutePath() + ":" + env.value("PATH"));
    sh.setProcessEnvironment(env);
    sh.start("/bin/sh", {"-c", command});
    if (sh.waitForFinished(60000))
        r.status = sh.exitCode();
    r.errors = QString::fromUtf8(sh.readAllStandardError());
    r.barcodegen = Bytes(output);
    return r;
}

// A new user's job, by the keyboard alone: the shelf label made in an empty designer, rows
// merged, an A4 sheet of 3 x 7 chosen, every row printed.
class ShelfLabel : public DesignerTest {
protected:
    QWidget* focused() { return QApplication::focusWidget(); }
    // Keys as they reach whatever has the keyboard, shortcuts and mnemonics included.
    void press(const QKeySequence& keys) { QTest::keySequence(focused() ? focused() : window.data(), keys); }
    void type(const QString& text)
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClicks(focused(), text);
    }
    // The whole of a number field replaced by what is typed, then on to the next field.
    void replaceAndTab(const QString& text)
    {
        press(QKeySequence(QKeySequence::SelectAll));
        type(text);
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    // A menu of the menu bar by its mnemonic, and an item of it by its own.
    void menu(char menuKey, char itemKey)
    {
        QTest::keyClick(window, Qt::Key(Qt::Key_A + (menuKey - 'a')), Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "the menu of Alt+" << menuKey;
        QTest::keyClick(popup, Qt::Key(Qt::Key_A + (itemKey - 'a')));
        // The window has the keyboard back once its menu closes, as a window manager gives it.
        QApplication::setActiveWindow(window);
    }
    // The object's box, typed into Left, Top, Width and Height.
    void place(const char* x, const char* y, const char* w, const char* h)
    {
        press(QKeySequence("Ctrl+2"));
        for (const char* value : {x, y, w, h})
            replaceAndTab(value);
    }
};

TEST_F(ShelfLabel, MadeMergedAndPrintedOnAnA4SheetByTheKeyboard)
{
    const QString csv = services.folder.filePath("rows.csv");
    std::ofstream(csv.toStdString()) << "name,ean,price\nOat milk 1 l,400638133393,1.49\nRye bread,9501101530003,2.10\n"
                                        "Earl Grey tea,5012345678900,3.25\nOat biscuits,4006381333931,0.99\n";

    press(QKeySequence(QKeySequence::New));
    // The label: the size of an A4 3 x 7 sheet's labels.
    press(QKeySequence("Ctrl+2"));
    replaceAndTab("63.5");
    replaceAndTab("38.1");

    // The product's name across the top.
    menu('i', 't');
    press(QKeySequence(QKeySequence::SelectAll));
    type("{name}");
    place("3", "2", "57.5", "9");

    // Its EAN-13, the symbol fitted to its box (as a new barcode is).
    menu('i', 'b');
    type("{ean}");
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_NE(qobject_cast<QComboBox*>(focused()), nullptr) << "the symbology comes before the data";
    type("EAN-1"); // the list finds its item by the first letters typed
    ASSERT_TRUE(std::get<document::Barcode>(window->model().object(1).content).fit);
    place("1.5", "13", "40", "23");

    // The price, large, right of the symbol.
    menu('i', 't');
    press(QKeySequence(QKeySequence::SelectAll));
    type(QString::fromUtf8("\u00a3{price}"));
    place("42", "16", "19", "11");

    // Saved: a new document asks where, and its name takes the type's suffix.
    const QString saved = services.folder.filePath("shelf");
    services.saveChoices.push_back({saved, 1});
    press(QKeySequence(QKeySequence::Save));
    ASSERT_TRUE(QFile::exists(saved + ".bclabel"));

    // The rows, and the stock found by its name.
    services.openChoices.push_back(csv);
    menu('d', 'o');
    ASSERT_NE(window->merge().rows(), nullptr);
    press(QKeySequence("Ctrl+4"));
    type("a4 3x7");
    QTest::keyClick(focused(), Qt::Key_Tab); // into the list: its first product is the one chosen
    ASSERT_EQ(window->stock().sheet().name, "a4-3x7-63.5x38.1");

    // Every row printed, each label where the sheet has it, each reading as its row.
    services.printTo = services.folder.filePath("printed.pdf");
    press(QKeySequence(QKeySequence::Print));
    ASSERT_TRUE(QFile::exists(services.printTo));
    EXPECT_TRUE(services.messages.empty()) << services.messages.front().toStdString();
    std::string error;
    const label::Sheet sheet = *label::SheetNamed("a4-3x7-63.5x38.1", error);
    const QImage page = PdfPage(services.printTo, 300);
    ASSERT_FALSE(page.isNull());
    const char* eans[] = {"4006381333931", "9501101530003", "5012345678900", "4006381333931"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const label::CellPlace cell = label::PlaceOf(sheet, row);
        EXPECT_EQ(ReadAt(page, 300, cell.x, cell.y + 12, 42, 26), std::optional<std::string>(eans[row]));
    }
    const std::string text = PdfText(services.printTo);
    for (const char* shown : {"Oat milk 1 l", "Rye bread", "Earl Grey tea", "\u00a32.10", "\u00a30.99"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;

    // Every row on the stock as one PDF, and the same file from barcodegen with the command the
    // designer gives for it, from the saved document.
    const QString sheets = services.folder.filePath("sheets.pdf");
    services.saveChoices.push_back({sheets, 4});
    press(QKeySequence("Ctrl+E"));
    ASSERT_TRUE(QFile::exists(sheets));
    window->findChild<QAction*>("actionCopyCommandLine")->trigger();
    ASSERT_FALSE(services.clipboard.empty());
    const Remade remade = RunCommand(services.clipboard.back(), sheets);
    EXPECT_EQ(remade.status, 0) << remade.errors.toStdString();
    EXPECT_FALSE(remade.designer.isEmpty());
    EXPECT_TRUE(remade.designer == remade.barcodegen) << services.clipboard.back().toStdString();

    // The saved file is the document made: it opens as the same label.
    const std::optional<document::Document> file =
        document::LoadDocument(QFile::encodeName(saved + ".bclabel").toStdString(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->objects, window->model().document().objects);
    EXPECT_EQ(file->objects.size(), 3u);
}

// The issue's own run: a barcode inserted and its data typed, a PDF exported; it reads back, and
// is the file barcodegen --template makes of the saved document.
TEST_F(ShelfLabel, ABarcodeTypedAndExportedIsWhatBarcodegenMakesOfTheSavedDocument)
{
    press(QKeySequence(QKeySequence::New));
    menu('i', 'b');
    type("SHELF-0042");
    const QString pdf = services.folder.filePath("one.pdf");
    services.saveChoices.push_back({pdf, 3});
    press(QKeySequence("Ctrl+E"));
    ASSERT_TRUE(QFile::exists(pdf)) << (services.messages.empty() ? "" : services.messages.back().toStdString());
    // 40 x 20 mm in the 50 x 30 mm label, at 2 mm from its corner.
    const QImage page = PdfPage(pdf, 300);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(ReadAt(page, 300, 0, 0, 50, 30), std::optional<std::string>("SHELF-0042"));

    services.saveChoices.push_back({services.folder.filePath("one.bclabel"), 1});
    window->findChild<QAction*>("actionCopyCommandLine")->trigger(); // saves the new document first
    ASSERT_FALSE(services.clipboard.empty());
    EXPECT_TRUE(services.clipboard.back().contains("-f pdf")) << services.clipboard.back().toStdString();
    const Remade remade = RunCommand(services.clipboard.back(), pdf);
    EXPECT_EQ(remade.status, 0) << remade.errors.toStdString();
    EXPECT_TRUE(remade.designer == remade.barcodegen) << services.clipboard.back().toStdString();
}

} // namespace
