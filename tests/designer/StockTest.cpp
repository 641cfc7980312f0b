#include "DesignerDriver.h"

#include "StockPanel.h"

#include "export/Stock.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

using namespace designertest;
using document::Mm;

class Stock : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        find<QDockWidget>("stockDock")->raise();
        window->model().reset(LabelDocument(R"("size": {"width": 73, "height": 30}, "objects": [])"));
    }
    // Types words into the search and takes the first product found.
    QString searchAndChoose(const char* words)
    {
        auto* search = find<QLineEdit>("stockSearch");
        search->clear();
        QTest::keyClicks(search, words);
        auto* list = find<QListWidget>("stockList");
        if (list->count() == 0)
            return {};
        list->setCurrentRow(0);
        return list->item(0)->data(Qt::UserRole).toString();
    }
};

// A label larger than the stock's is told, with the way out: the label made the cells' size.
TEST_F(Stock, ALabelLargerThanTheStocksIsToldAndMadeItsSizeOnRequest)
{
    EXPECT_EQ(searchAndChoose("a4 3x7"), QString("a4-3x7-63.5x38.1"));
    const QString told = find<QLabel>("stockFit")->text();
    EXPECT_TRUE(told.contains("73 \u00d7 30 mm") && told.contains("does not fit")) << told.toStdString();
    find<QPushButton>("fitToStock")->click();
    EXPECT_DOUBLE_EQ(window->model().document().width.mm, 63.5);
    EXPECT_DOUBLE_EQ(window->model().document().height.mm, 38.1);
    EXPECT_FALSE(find<QLabel>("stockFit")->isVisibleTo(window));
    EXPECT_FALSE(find<QPushButton>("fitToStock")->isVisibleTo(window));
    window->model().undoStack().undo();
    EXPECT_DOUBLE_EQ(window->model().document().width.mm, 73);
}

// Typed and Enter: the first product found is the stock.
TEST_F(Stock, EnterInTheSearchTakesTheFirstProductFound)
{
    auto* search = find<QLineEdit>("stockSearch");
    search->setFocus();
    QTest::keyClicks(search, "a4 2x7");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(window->stock().sheet().name, "a4-2x7-99.1x38.1");
    EXPECT_TRUE(search->hasFocus());
}

TEST_F(Stock, AClickOnACellOfTheSheetMakesItTheFirstFreeLabel)
{
    window->stock().chooseSheet("a4-3x7-63.5x38.1");
    designer::SheetPicture& picture = window->stock().picture();
    // The fifth cell: the second row's middle one.
    QTest::mouseClick(&picture, Qt::LeftButton, {}, picture.cellRect(4).center().toPoint());
    EXPECT_EQ(window->stock().firstFree(), 4);
    EXPECT_EQ(find<QSpinBox>("firstFree")->value(), 5);
    EXPECT_EQ(picture.cellAt(picture.cellRect(20).center()), 20);
    window->stock().chooseSheet("roll");
    EXPECT_EQ(window->stock().firstFree(), 0) << "a roll has no used labels";
}

// A roll has no sheet: its picture is the label itself, at the label's proportions.
TEST_F(Stock, ARollsPictureIsTheLabel)
{
    ASSERT_TRUE(window->stock().chooseSheet("roll"));
    designer::SheetPicture& picture = window->stock().picture();
    const auto paper = [&] {
        const QImage shown = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect white;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == qRgb(255, 255, 255))
                    white |= QRect(x, y, 1, 1);
        return white;
    };
    QRect shown = paper();
    ASSERT_FALSE(shown.isEmpty()) << "no page drawn";
    EXPECT_NEAR(double(shown.width()) / shown.height(), 73.0 / 30, 0.1);
    window->model().setLabelSize(Mm(40), Mm(40), {});
    shown = paper();
    EXPECT_NEAR(double(shown.width()) / shown.height(), 1, 0.1);
}

TEST_F(Stock, TheStockDatabaseIsSearchedByMakerAndPart)
{
    if (!label::Stock::System().installed())
        GTEST_SKIP() << "no label stock database installed (Debian's glabels-data)";
    EXPECT_EQ(searchAndChoose("avery l7160"), QString("Avery L7160"));
    EXPECT_EQ(window->stock().sheet().perPage(), 21);
    EXPECT_TRUE(find<QLabel>("stockSummary")->text().contains("38.1 mm")) << find<QLabel>("stockSummary")->text().toStdString();
}

} // namespace
