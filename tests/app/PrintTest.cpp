#include "BarcodeReader.h"
#include "WindowDriver.h"

#include "surface/QtBridge.h"

#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace windowtest;
using testsupport::ReadSymbol;
using testsupport::Symbology;

constexpr int kDpi = 300;

class Print : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        services.printTo = folder.filePath("printed.pdf");
        control<QLineEdit>("Text1")->setText("HELLO");
    }

    // The printed page at kDpi, in grey; null when nothing was printed.
    QImage printedPage()
    {
        QProcess p;
        p.start("pdftoppm", {"-r", QString::number(kDpi), "-gray", "-png", "-singlefile", services.printTo,
                             folder.filePath("page")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return {};
        return QImage(folder.filePath("page.png")).convertToFormat(QImage::Format_Grayscale8);
    }

    QTemporaryDir folder;
};

// The box of the page's dark pixels.
QRect Ink(const QImage& page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.constScanLine(y)[x] < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(Print, CtrlPOnAPreviewPrintsItsLabelAtTrueSize)
{
    // Code 128 "HELLO": start, five characters and the check character of 11 modules, and the
    // 13-module stop: 90 modules of 2 window pixels, 1/48 inch each.
    // Code 39 "*HELLO*": seven characters of 3 wide and 6 narrow elements and six gaps, at the
    // window's medium narrow width of 2 pixels and wide of 4: 7 * (3 * 4 + 6 * 2) + 6 * 2 pixels.
    const struct {
        const char* view;
        Symbology symbology;
        double symbolMm;
    } cases[] = {
        {"Picture1", Symbology::Code128, 90 * 2 * 25.4 / 96},
        {"Picture2", Symbology::Code39, (7 * (3 * 4 + 6 * 2) + 6 * 2) * 25.4 / 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        QFile::remove(services.printTo);
        QWidget* view = window->findChild<QWidget*>(c.view);
        ASSERT_NE(view, nullptr);
        view->setFocus();
        const int before = services.printPreviews;
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(services.printPreviews, before + 1);
        const QImage page = printedPage();
        ASSERT_FALSE(page.isNull());
        const QRect ink = Ink(page);
        // The bars are the widest ink; their width is the symbol's printed width.
        EXPECT_NEAR(ink.width() * 25.4 / kDpi, c.symbolMm, 0.1);
        EXPECT_EQ(ReadSymbol(surface::FromQImage(page), c.symbology, 0), "HELLO");
        QProcess text;
        text.start("pdftotext", {services.printTo, "-"});
        ASSERT_TRUE(text.waitForFinished(60000));
        EXPECT_EQ(text.readAllStandardOutput().trimmed(), "HELLO");
    }
}

TEST_F(Print, NothingToPrintWithoutATextOrAwayFromAPreview)
{
    // The shortcut belongs to a preview with the focus, not to the text box.
    QLineEdit* text = control<QLineEdit>("Text1");
    text->setFocus();
    QTest::keyClick(text, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(services.printPreviews, 0);

    text->clear();
    QWidget* view = window->findChild<QWidget*>("Picture1");
    view->setFocus();
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(services.printPreviews, 0);
    EXPECT_FALSE(QFile::exists(services.printTo));
}

} // namespace
