#include "DesignerDriver.h"
#include "Rendered.h"

#include "StockPanel.h"

#include "document/DocumentFile.h"
#include "export/Sheet.h"

#include <QAction>
#include <QFile>
#include <QStatusBar>

#include <fstream>

namespace {

using namespace designertest;

// The shelf label of three rows on an A4 sheet of 3 x 7, its first two labels used.
class Output : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        window->model().reset(LabelDocument(R"("size": {"width": 63.5, "height": 38.1}, "objects": [
            {"type": "text", "x": 3, "y": 2, "width": 57, "height": 8, "text": "{name}", "bold": true},
            {"type": "barcode", "x": 3, "y": 11, "width": 50, "height": 25, "symbology": "ean13", "data": "{ean}", "fit": true}
        ])"));
        csv = services.folder.filePath("rows.csv");
        std::ofstream(csv.toStdString()) << "name,ean\nOatmilk,400638133393\nRyebread,950110153000\nEarlGrey,501234567890\n";
        ASSERT_TRUE(window->openRows(csv));
        ASSERT_TRUE(window->stock().chooseSheet("a4-3x7-63.5x38.1"));
        window->stock().setFirstFree(2);
        window->stock().setDpi(300);
        ASSERT_TRUE(label::SheetNamed("a4-3x7-63.5x38.1", error).has_value());
        sheet = *label::SheetNamed("a4-3x7-63.5x38.1", error);
    }

    // Each row's label where the sheet puts it: its symbol read, the cells before it empty.
    void expectRowsOnPage(const QImage& page, int dpi, int firstFree)
    {
        ASSERT_FALSE(page.isNull());
        const char* eans[] = {"4006381333931", "9501101530003", "5012345678900"};
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            const label::CellPlace cell = label::PlaceOf(sheet, firstFree + row);
            EXPECT_EQ(ReadAt(page, dpi, cell.x + 2, cell.y + 10, 54, 27), std::optional<std::string>(eans[row]));
        }
        for (int used = 0; used < firstFree; ++used) {
            const label::CellPlace cell = label::PlaceOf(sheet, used);
            EXPECT_EQ(InkAt(page, dpi, cell.x, cell.y, sheet.cellWidth, sheet.cellHeight), 0) << "cell " << used;
        }
    }

    QString csv;
    std::string error;
    label::Sheet sheet;
};

TEST_F(Output, EveryRowGoesOnTheStockAsOnePdfFromTheFirstFreeLabel)
{
    const QString chosen = services.folder.filePath("shelf"); // the type's suffix is added
    services.saveChoices.push_back({chosen, 4});
    find<QAction>("actionExport")->trigger();
    ASSERT_TRUE(QFile::exists(chosen + ".pdf")) << services.messages.size();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(window->statusBar()->currentMessage(), QString("3 labels exported to shelf.pdf"));
    EXPECT_EQ(PdfPages(chosen + ".pdf"), 1);
    expectRowsOnPage(PdfPage(chosen + ".pdf", 200), 200, 2);
    const std::string text = PdfText(chosen + ".pdf");
    for (const char* name : {"Oatmilk", "Ryebread", "EarlGrey"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST_F(Output, PrintPutsEveryRowOnThePrintersPagesWithItsCopies)
{
    services.printTo = services.folder.filePath("printed.pdf");
    services.printCopies = 2;
    QTest::keySequence(window, QKeySequence(QKeySequence::Print));
    ASSERT_EQ(services.printPreviews, 1);
    ASSERT_TRUE(QFile::exists(services.printTo));
    // The second copy begins a sheet of its own, from its first label.
    EXPECT_EQ(PdfPages(services.printTo), 2);
    expectRowsOnPage(PdfPage(services.printTo, 200, 1), 200, 2);
    expectRowsOnPage(PdfPage(services.printTo, 200, 2), 200, 0);
}

TEST_F(Output, TheLabelShownIsExportedAtTheResolutionChosen)
{
    find<QAction>("actionNextRow")->trigger();
    const QString png = services.folder.filePath("one.png");
    services.saveChoices.push_back({png, 1});
    find<QAction>("actionExport")->trigger();
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 750); // 63.5 mm at 300 dpi
    EXPECT_EQ(image.height(), 450);
    EXPECT_EQ(ReadAt(image, 300, 2, 10, 56, 27), std::optional<std::string>("9501101530003"));

    // A name that says another type is refused, not written.
    services.saveChoices.push_back({services.folder.filePath("wrong.png"), 3});
    find<QAction>("actionExport")->trigger();
    EXPECT_FALSE(QFile::exists(services.folder.filePath("wrong.png")));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].contains("ends in .png")) << services.messages[0].toStdString();
}

TEST_F(Output, ALabelThatMakesNothingIsLeftOutAndTold)
{
    std::ofstream(csv.toStdString()) << "name,ean\nOatmilk,400638133393\nRyebread,95011\nEarlGrey,501234567890\n";
    ASSERT_TRUE(window->openRows(csv));
    const QString pdf = services.folder.filePath("two.pdf");
    services.saveChoices.push_back({pdf, 4});
    find<QAction>("actionExport")->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(services.messages.size(), 1u);
    const std::string told = services.messages[0].toStdString();
    EXPECT_NE(told.find("1 of 3 labels were left out"), std::string::npos) << told;
    EXPECT_NE(told.find("rows.csv:3: objects[1].data: EAN-13"), std::string::npos) << told;
}

TEST_F(Output, CopyCommandLineGivesTheCommandOfTheLastExportFromTheSavedDocument)
{
    const QString pdf = services.folder.filePath("shelf.pdf");
    services.saveChoices.push_back({pdf, 4});
    const QString doc = services.folder.filePath("shelf.bclabel");
    services.saveChoices.push_back({doc, 1});
    find<QAction>("actionExport")->trigger();
    find<QAction>("actionCopyCommandLine")->trigger(); // saves first: the command reads the file
    ASSERT_TRUE(QFile::exists(doc));
    ASSERT_EQ(services.clipboard.size(), 1u);
    EXPECT_EQ(services.clipboard[0], QString("barcodegen --template %1 --batch %2 --sheet a4-3x7-63.5x38.1 --skip 2 "
                                             "--dpi 300 -o %3")
                                         .arg(doc, csv, pdf));
}

} // namespace
