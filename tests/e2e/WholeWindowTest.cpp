/*
 * Drives the whole window as a user would and reads the barcodes back from what it produces. One
 * test types into the text box and scans both preview surfaces after each key; the other saves the
 * previews through the menu and scans the files. Both finish by checking that no message was
 * recorded in the services.
 */
#include "../app/WindowDriver.h"

#include "BarcodeReader.h"

#include "surface/QtBridge.h"

#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using namespace windowtest;
using testsupport::ReadSymbol;
using testsupport::Symbology;

class WholeWindow : public WindowTest {};

// A user types at each bar size; after every keystroke both previews scan as the text so far
// (Code 39 reads back upper case).
TEST_F(WholeWindow, TypedTextScansInBothPreviewsAtEveryBarSize)
{
    auto* text = control<QLineEdit>("Text1");
    auto* size = control<QComboBox>("cboBarSize");
    const QString typed = "abc-12 . xyz/+%$ 7890";
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        size->setCurrentIndex(index);
        text->clear();
        // Each step types one character and expects the prefix so far. At n = 7 that is "abc-12 ",
        // so a trailing space has to survive the scan too.
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            Type(text, typed.mid(n - 1, 1));
            const std::string sofar = typed.left(n).toStdString();
            SCOPED_TRACE(sofar);
            EXPECT_EQ(ReadSymbol(window->Picture1().image(), Symbology::Code128, 30), sofar);
            EXPECT_EQ(ReadSymbol(window->Picture2().image(), Symbology::Code39, 30), typed.left(n).toUpper().toStdString());
        }
    }
    EXPECT_TRUE(services.messages.empty());
}

// The saved files hold the whole preview: read back by Qt, each still scans.
TEST_F(WholeWindow, SavedPicturesScanWhenReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    control<QComboBox>("cboBarSize")->setCurrentIndex(2);
    auto* text = control<QLineEdit>("Text1");
    text->clear();
    // Upper case only, so that both symbologies are expected to return the same string.
    Type(text, "LARGE-SAVE 123456789X");

    struct Row {
        const char* item;
        int type;
        const char* name;
        Symbology symbology;
    };
    // The type numbers are not shared by the two menu items: the .gif name goes with 2 for
    // mnuSaveImage1 and with 3 for mnuSaveImage2.
    for (const Row& r : {Row{"mnuSaveImage1", 1, "a.bmp", Symbology::Code128}, Row{"mnuSaveImage1", 2, "b.gif", Symbology::Code128},
                         Row{"mnuSaveImage2", 1, "c.bmp", Symbology::Code39}, Row{"mnuSaveImage2", 3, "d.gif", Symbology::Code39}}) {
        SCOPED_TRACE(r.name);
        const QString path = dir.path() + "/" + r.name;
        // The choice has to be queued before the trigger, so that it is there when the save asks
        // for it.
        services.choices.push_back({path, r.type});
        control<QAction>(r.item)->trigger();
        QImage back = QImageReader(path).read();
        ASSERT_FALSE(back.isNull());
        // A transparent corner reads as white paper.
        QImage flat(back.size(), QImage::Format_RGB32);
        // A QImage built from a size has uninitialised pixels, so the fill must precede the
        // drawing.
        flat.fill(Qt::white);
        // The temporary painter ends with this statement, so painting is finished before the image
        // is read.
        QPainter(&flat).drawImage(0, 0, back);
        EXPECT_EQ(ReadSymbol(surface::FromQImage(flat), r.symbology, 30), "LARGE-SAVE 123456789X");
    }
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
