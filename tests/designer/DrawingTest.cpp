#include "BarcodeReader.h"
#include "DesignerDriver.h"

#include "surface/QtBridge.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QToolTip>

namespace {

using namespace designertest;

// The canvas as the user sees it, at the label's true size times the zoom.
class Drawing : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        window->model().reset(LabelDocument(R"("size": {"width": 60, "height": 40}, "objects": [
            {"type": "barcode", "x": 5, "y": 12, "width": 48, "height": 26, "symbology": "ean13", "data": "400638133393", "xdim": 0.33},
            {"type": "text", "x": 5, "y": 2, "width": 50, "height": 8, "text": "Oat milk", "size": 14, "bold": true}
        ])"));
    }
    QImage shown() { return window->canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage part(const QImage& image, int object)
    {
        return image.copy(window->canvas().objectRect(object).toAlignedRect());
    }
    // Pixels darker than mid-grey in an area.
    static int Ink(const QImage& image)
    {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    }
};

TEST_F(Drawing, TheCanvasDrawsEachObjectAsItPrintsAndTheSymbolReads)
{
    window->canvas().setZoom(2); // 8 pixels a millimetre: a module of 0.33 mm is over 2 pixels
    const QImage image = shown();
    const std::optional<testsupport::Decoded> read = testsupport::ReadAnySymbol(surface::FromQImage(part(image, 0)), 20);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, "4006381333931");
    EXPECT_GT(Ink(part(image, 1)), 100) << "the text is drawn";
}

// Data the symbology refuses is told in its place and beside its field; the rest still draws.
TEST_F(Drawing, RefusedDataIsToldInPlaceAndTheRestOfTheLabelDraws)
{
    window->model().select({0});
    auto* data = find<QLineEdit>("data");
    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, "40063");
    const document::ObjectResult& result = window->canvas().scenes().results().at(0);
    ASSERT_TRUE(result.error);
    const QString told = find<QLabel>("dataWarning")->text();
    EXPECT_TRUE(told.contains("EAN-13") && told.contains("takes 12 digits")) << told.toStdString();
    auto* warning = find<QLabel>("dataWarning");
    EXPECT_TRUE(warning->isVisibleTo(window));
    // With room for its lines, also where the rows after it are hidden (Code 128's options).
    QApplication::processEvents();
    EXPECT_GE(warning->height(), warning->heightForWidth(warning->width()));
    EXPECT_GT(warning->height(), 0);
    const QImage image = shown();
    EXPECT_FALSE(testsupport::ReadAnySymbol(surface::FromQImage(part(image, 0)), 20));
    EXPECT_GT(Ink(part(image, 1)), 100) << "the text still draws";
    // The refusal is written in the barcode's box, in red.
    const QImage box = part(image, 0);
    int red = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            red += qRed(box.pixel(x, y)) > 150 && qGreen(box.pixel(x, y)) < 100;
    EXPECT_GT(red, 50);
    // Whole under the pointer, however little of it the box holds.
    const QPoint middle = window->canvas().objectRect(0).center().toPoint();
    QHelpEvent help(QEvent::ToolTip, middle, window->canvas().mapToGlobal(middle));
    QApplication::sendEvent(&window->canvas(), &help);
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(result.error->message));
    QToolTip::hideText();

    QTest::keyClicks(data, "8133393");
    EXPECT_FALSE(window->canvas().scenes().results().at(0).error);
    EXPECT_FALSE(find<QLabel>("dataWarning")->isVisibleTo(window));
}

// Zoomed in, a printer dot is several pixels: every bar is a whole number of dots, each seen.
TEST_F(Drawing, ZoomedInEachPrinterDotShows)
{
    window->canvas().setDpi(203);
    window->canvas().setZoom(8); // 32 pixels a millimetre, 4.0 pixels a 203-dpi dot
    const double perDot = window->canvas().pixelsPerDot();
    ASSERT_NEAR(perDot, 4.0, 0.01);
    const QImage image = shown();
    const QRect box = window->canvas().objectRect(0).toAlignedRect();
    // Along a row through the bars, every run of one colour is a whole number of dots.
    const int y = box.top() + box.height() / 3;
    int runs = 0;
    int x = box.left();
    while (x < box.right() && qGray(image.pixel(x, y)) > 128)
        ++x;
    while (x < box.right()) {
        const bool dark = qGray(image.pixel(x, y)) < 128;
        int length = 0;
        while (x < box.right() && (qGray(image.pixel(x, y)) < 128) == dark) {
            ++x;
            ++length;
        }
        if (x >= box.right())
            break;
        ++runs;
        const double dots = length / perDot;
        EXPECT_NEAR(dots, std::round(dots), 0.26) << "a run of " << length << " pixels";
        EXPECT_GE(std::lround(dots), 1);
    }
    EXPECT_GT(runs, 30);
}

// A print warning shows beside the field it comes from: the X-dimension's rounding to the dots
// beside the X-dimension, too little contrast beside the colours.
TEST_F(Drawing, PrintWarningsShowBesideTheirFields)
{
    window->model().select({0});
    auto* xdim = find<QLabel>("xdimWarning");
    auto* colour = find<QLabel>("colourWarning");
    EXPECT_FALSE(xdim->isVisibleTo(window)) << xdim->text().toStdString();
    window->canvas().setDpi(203); // 0.33 mm is 3 dots of 0.125 mm: 0.375 mm, 14 % more
    EXPECT_TRUE(xdim->isVisibleTo(window));
    EXPECT_TRUE(xdim->text().contains("203 dpi")) << xdim->text().toStdString();
    EXPECT_FALSE(colour->isVisibleTo(window));

    services.colourChoices.push_back(surface::Rgb(0xFF, 0xE0, 0x40)); // yellow bars on white
    find<QToolButton>("barcodeColour")->click();
    EXPECT_TRUE(colour->isVisibleTo(window));
    EXPECT_TRUE(colour->text().contains("contrast")) << colour->text().toStdString();
}

} // namespace
