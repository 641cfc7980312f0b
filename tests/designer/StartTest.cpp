#include "DesignerDriver.h"
#include "RecordingServices.h"

#include "MainWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace {

using namespace designertest;

class Start : public DesignerTest {};

// "Design Label..." follows Print... in each picture's menu and starts a document of that
// picture's symbol, its text and how the window draws it.
TEST_F(Start, DesignLabelOnAPictureStartsADocumentOfItsSymbol)
{
    RecordingServices mainServices;
    Main main(mainServices);
    QObject::connect(&main, &Main::designLabelRequested, window, &designer::DesignerWindow::startFrom);
    main.findChild<QLineEdit*>("Text1")->setText("SHELF-42");

    const struct {
        const char* menu;
        const char* item;
        const char* symbology;
    } rows[] = {{"mnucp", "mnuDesignImage1", "code128b"}, {"mnucp1", "mnuDesignImage2", "code39"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        const QList<QAction*> items = main.findChild<QMenu*>(r.menu)->actions();
        const qsizetype at = items.indexOf(main.findChild<QAction*>(r.item));
        ASSERT_GT(at, 0);
        EXPECT_EQ(items[at - 1]->text(), QString("Print..."));
        EXPECT_EQ(items[at]->text(), QString("Design Label..."));

        items[at]->trigger();
        ASSERT_EQ(window->model().count(), 1);
        const auto& barcode = std::get<document::Barcode>(window->model().object(0).content);
        EXPECT_EQ(barcode.symbology, r.symbology);
        EXPECT_EQ(barcode.data, "SHELF-42");
        ASSERT_TRUE(barcode.xdim);
        // The window's Medium module: 2 pixels at 96 an inch.
        EXPECT_NEAR(barcode.xdim->mm, 2 * 25.4 / 96, 1e-9);
        EXPECT_FALSE(window->isModified());
        // The label holds the symbol as drawn: nothing refused, the box no larger than it needs.
        const auto& results = window->canvas().scenes().results();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].error) << results[0].error->message;
        const document::Document& d = window->model().document();
        EXPECT_LT(d.width.mm, 100); // Code 39 printed at its 2.5:1 ratio is the wider
        EXPECT_GT(d.width.mm, 30);
    }
}

} // namespace
