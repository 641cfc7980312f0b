#include "PlatformServices.h"
#include "SaveName.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Return in the dialog's name box, as a user confirms the name; queued, so whatever it opens
// next is answered by the next turn of the driver rather than inside this one.
void Confirm(QFileDialog* dialog)
{
    QTimer::singleShot(0, dialog, [dialog] {
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
            QTest::keyClick(name, Qt::Key_Return);
    });
}

// Answered by the next turn of the driver as well.
void Cancel(QFileDialog* dialog) { QTimer::singleShot(0, dialog, &QFileDialog::reject); }

const QStringList kFilters = {"Bitmaps (*.bmp)",   "Gif (*.gif)",       "Transparent Gif (*.gif)",
                              "PNG label (*.png)", "SVG label (*.svg)", "PDF label (*.pdf)"};

TEST(SaveName, TheNameEndsInTheChosenTypesSuffixOrClashesWithAnothers)
{
    const struct {
        const char* path;
        int type;
        const char* written; // nullptr: it clashes
        const char* clash;
    } rows[] = {
        {"/d/Picture1", 1, "/d/Picture1.bmp", ""},
        {"/d/Picture2", 3, "/d/Picture2.gif", ""},
        {"/d/v1.2", 6, "/d/v1.2.pdf", ""},           // a suffix no type has
        {"/d/notes.txt", 4, "/d/notes.txt.png", ""},
        {"/d/x.", 5, "/d/x.svg", ""},
        {"/d/X.BMP", 1, "/d/X.BMP", ""},             // its own, in any case
        {"/d/same.gif", 2, "/d/same.gif", ""},
        {"/d/same.gif", 3, "/d/same.gif", ""},       // both GIF types are .gif
        {"/d.png/name", 1, "/d.png/name.bmp", ""},   // a folder's suffix is not the name's
        {"/d/x.gif", 1, nullptr, "Gif"},
        {"/d/x.png", 3, nullptr, "PNG label"},
        {"/d/x.Pdf", 4, nullptr, "PDF label"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.path) + " as type " + std::to_string(r.type));
        const TypedName named = NameForType(r.path, r.type, kFilters);
        EXPECT_EQ(named.clash, QString(r.clash));
        if (r.written) {
            EXPECT_EQ(named.path, QString(r.written));
        }
    }
}

// The real Save As dialog, driven as a user would: whatever comes up on top (the dialog, or a box
// over it) is answered in turn by `answer`, which returns false to stop.
class SaveDialog : public ::testing::Test {
protected:
    std::optional<SaveDialogChoice> run(const QString& typed, int type, std::function<bool(QWidget*)> answer)
    {
        SaveDialogSettings settings;
        settings.filters = kFilters;
        settings.filterIndex = type;
        settings.initialFolder = dir.path();
        settings.fileName = typed;
        QTimer timer;
        timer.setInterval(10);
        // Each showing is answered once: a box over the dialog, or the dialog back again.
        QPointer<QWidget> answered;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (top == answered)
                return;
            answered = top;
            if (top && !answer(top))
                timer.stop();
        });
        timer.start();
        return services.runSaveDialog(nullptr, settings);
    }

    QTemporaryDir dir;
    QtPlatformServices services;
};

TEST_F(SaveDialog, ANameWithoutSuffixGetsTheTypesAndAnotherTypesSuffixIsRefused)
{
    ASSERT_TRUE(dir.isValid());
    const auto accept = [](QWidget* top) {
        if (auto* dialog = qobject_cast<QFileDialog*>(top))
            Confirm(dialog);
        return true;
    };
    const std::optional<SaveDialogChoice> bare = run("Picture1", 1, accept);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->path, dir.filePath("Picture1.bmp"));
    EXPECT_EQ(bare->filterIndex, 1);
    const std::optional<SaveDialogChoice> label = run("Picture2", 4, accept);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->path, dir.filePath("Picture2.png"));

    // The box tells why; the dialog stays up for another choice, here a cancel.
    QString told;
    int shown = 0;
    const std::optional<SaveDialogChoice> clash = run("x.gif", 4, [&](QWidget* top) {
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            told = box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(top)) {
            ++shown == 1 ? Confirm(dialog) : Cancel(dialog);
        }
        return true;
    });
    EXPECT_FALSE(clash);
    EXPECT_EQ(shown, 2) << "back in the dialog after the box";
    EXPECT_EQ(told, "x.gif is the name of a Gif file, but the type chosen is PNG label (*.png). Choose that type, or a "
                    "name that goes with this one.");
}

// The dialog asked about the name as typed; the suffix makes it another file, which is asked about
// before it is replaced.
TEST_F(SaveDialog, AnExistingFileTheSuffixLeadsToIsAskedAboutFirst)
{
    ASSERT_TRUE(dir.isValid());
    QFile old(dir.filePath("old.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "keep");
        int asked = 0, shown = 0;
        const std::optional<SaveDialogChoice> choice = run("old", 1, [&](QWidget* top) {
            if (auto* box = qobject_cast<QMessageBox*>(top)) {
                ++asked;
                EXPECT_TRUE(box->text().startsWith("old.bmp already exists."));
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(top)) {
                ++shown == 1 ? Confirm(dialog) : Cancel(dialog);
            }
            return true;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(shown, replace ? 1 : 2);
        EXPECT_EQ(choice.has_value(), replace);
        if (choice) {
            EXPECT_EQ(choice->path, dir.filePath("old.bmp"));
        }
    }
}

} // namespace
