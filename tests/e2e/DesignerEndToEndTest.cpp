#include "../designer/DesignerDriver.h"
#include "../designer/Rendered.h"

#include "StockPanel.h"

#include "document/DocumentFile.h"
#include "export/Sheet.h"

#include <QComboBox>
#include <QFile>
#include <QMenu>

#include <fstream>

namespace {

using namespace designertest;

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

    // Its EAN-13, the symbol fitted to its box.
    menu('i', 'b');
    type("{ean}");
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_NE(qobject_cast<QComboBox*>(focused()), nullptr) << "the symbology comes before the data";
    type("EAN-1"); // the list finds its item by the first letters typed
    QTest::keyClick(window, Qt::Key_X, Qt::AltModifier); // Fit bo&x
    // A mnemonic clicks as a hand would, in a moment; a tooltip shown meanwhile is a window the
    // offscreen platform makes active, where a window manager would leave the keyboard.
    QTest::qWait(200);
    QApplication::setActiveWindow(window);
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

    // The saved file is the document made: it opens as the same label.
    const std::optional<document::Document> file =
        document::LoadDocument(QFile::encodeName(saved + ".bclabel").toStdString(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->objects, window->model().document().objects);
    EXPECT_EQ(file->objects.size(), 3u);
}

} // namespace
