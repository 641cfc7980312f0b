#include "DesignerDriver.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

#include <fstream>

namespace {

using namespace designertest;

class Data : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        window->model().reset(LabelDocument(R"("size": {"width": 50, "height": 30}, "objects": [
            {"type": "barcode", "x": 2, "y": 8, "width": 40, "height": 20, "symbology": "ean13", "data": "{ean}"},
            {"type": "text", "x": 2, "y": 1, "width": 45, "height": 6, "text": "{name}"}
        ])"));
        csv = services.folder.filePath("rows.csv");
        std::ofstream(csv.toStdString()) << "name,ean,price\nOat milk,400638133393,1.49\nRye bread,9501101530003,2.10\n"
                                            "Tea,5012345678900,3.25\n";
    }

    QString csv;
};

// The darkest ink of a label as it shows: a note of what is wrong is written in red.
bool WrittenInRed(QLabel* label)
{
    const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRgb ink = qRgb(255, 255, 255);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) < qGray(ink))
                ink = shown.pixel(x, y);
    return qRed(ink) > qGreen(ink) + 60 && qRed(ink) > qBlue(ink) + 60;
}

TEST_F(Data, OpenedRowsAreBrowsedByTheButtonsTheKeysAndTheRowNumber)
{
    EXPECT_TRUE(find<QLabel>("missingColumn")->isVisibleTo(window)) << "fields before any rows say what they need";
    EXPECT_TRUE(WrittenInRed(find<QLabel>("missingColumn")));
    services.openChoices.push_back(csv);
    find<QToolButton>("openCsv")->click();
    ASSERT_NE(window->merge().rows(), nullptr);
    auto* columns = find<QListWidget>("columns");
    ASSERT_EQ(columns->count(), 3);
    EXPECT_EQ(columns->item(2)->text(), QString("price"));
    EXPECT_FALSE(find<QLabel>("missingColumn")->isVisibleTo(window));
    EXPECT_EQ(find<QLabel>("rowCount")->text(), QString("of 3"));

    find<QToolButton>("nextRow")->click();
    EXPECT_EQ(window->merge().current(), 1);
    QTest::keySequence(window, QKeySequence(Qt::ALT | Qt::Key_End));
    EXPECT_EQ(window->merge().current(), 2);
    EXPECT_FALSE(find<QAction>("actionNextRow")->isEnabled());
    EXPECT_EQ(find<QSpinBox>("row")->value(), 3);
    find<QSpinBox>("row")->setValue(1);
    EXPECT_EQ(window->merge().current(), 0);
    EXPECT_FALSE(find<QAction>("actionPreviousRow")->isEnabled());

    // A field naming a column the rows lack is said before any label is made.
    document::Object text = window->model().object(1);
    std::get<document::Text>(text.content).text = "{pricee}";
    window->model().change(1, text, "Text");
    const QString missing = find<QLabel>("missingColumn")->text();
    EXPECT_TRUE(missing.contains("{pricee}")) << missing.toStdString();
    EXPECT_TRUE(missing.contains("it has: name, ean, price")) << missing.toStdString();
}

TEST_F(Data, AColumnChosenFromTheListGoesIntoTheSelectedFieldAtItsCursor)
{
    window->openRows(csv);
    window->model().select({1});
    auto* text = find<QPlainTextEdit>("text");
    text->setFocus();
    QTextCursor cursor = text->textCursor();
    cursor.movePosition(QTextCursor::End);
    text->setTextCursor(cursor);
    QTest::keyClicks(text, " \u00a3");
    auto* columns = find<QListWidget>("columns");
    emit columns->itemActivated(columns->item(2));
    EXPECT_EQ(std::get<document::Text>(window->model().object(1).content).text, "{name} \u00a3{price}");
}

TEST_F(Data, TheCounterNumbersTheLabelsWithoutRows)
{
    auto* count = find<QSpinBox>("labelCount");
    EXPECT_TRUE(count->isEnabled());
    count->setValue(50);
    find<QSpinBox>("counterStart")->setValue(1000);
    find<QSpinBox>("counterStep")->setValue(10);
    EXPECT_EQ(window->merge().labelCount(), 50);
    EXPECT_EQ(window->merge().rowAt(49).number, 1490);
    window->openRows(csv);
    EXPECT_FALSE(count->isEnabled()) << "with rows there are as many labels as rows";
    EXPECT_EQ(window->merge().labelCount(), 3);
    EXPECT_EQ(window->merge().rowAt(2).number, 1020);
}

} // namespace
