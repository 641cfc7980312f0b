#include "SaveFolder.h"
#include "WindowDriver.h"

#include "surface/QtBridge.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include <gif_lib.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace windowtest;

// The picture as another program reads it back.
struct Decoded {
    QImage image; // RGB32 or ARGB32
    QByteArray format;
};

Decoded ReadWithQt(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    Decoded d;
    d.format = reader.format();
    d.image = reader.read();
    return d;
}

// Every pixel of the surface image as the decoded picture holds it.
void ExpectSamePixels(const surface::Image& expected, const QImage& actual)
{
    ASSERT_EQ(actual.size(), QSize(expected.width(), expected.height()));
    const QImage rgb = actual.convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const surface::Color c = expected.pixel(x, y);
            if (rgb.pixel(x, y) != qRgb(surface::RedOf(c), surface::GreenOf(c), surface::BlueOf(c)))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

struct GifFile {
    QByteArray signature;
    int width = 0, height = 0;
    int transparentIndex = -1;
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> indices;
};

// giflib's own decoder, independent of Qt's.
std::optional<GifFile> ReadWithGiflib(const QString& path)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!gif)
        return std::nullopt;
    std::optional<GifFile> out;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        GifFile f;
        QFile raw(path);
        raw.open(QIODevice::ReadOnly);
        f.signature = raw.read(6);
        const SavedImage& image = gif->SavedImages[0];
        f.width = image.ImageDesc.Width;
        f.height = image.ImageDesc.Height;
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int i = 0; map && i < map->ColorCount; ++i)
            f.palette.push_back(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
        f.indices.assign(image.RasterBits, image.RasterBits + std::size_t(f.width) * std::size_t(f.height));
        GraphicsControlBlock gcb;
        if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK)
            f.transparentIndex = gcb.TransparentColor;
        out = f;
    }
    DGifCloseFile(gif, &error);
    return out;
}

QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

class CopySave : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/";
    }
    void save(const char* item, const QString& path, int filterIndex)
    {
        services.choices.push_back({path, filterIndex});
        control<QAction>(item)->trigger();
    }
    void expectPointerRestored()
    {
        EXPECT_EQ(services.busyDepth, 0);
        EXPECT_FALSE(services.unbalancedRestore);
    }

    QTemporaryDir dir;
    QString folder;
};

TEST_F(CopySave, MenusOpenOnlyOnARightPressWithText)
{
    struct Row {
        const char* view;
        const char* menu;
        Qt::MouseButton button;
        bool withText;
        bool opens;
    };
    const Row rows[] = {
        {"Picture1", "mnucp", Qt::RightButton, true, true},
        {"Picture2", "mnucp1", Qt::RightButton, true, true},
        {"Picture1", "mnucp", Qt::LeftButton, true, false},
        {"Picture2", "mnucp1", Qt::MiddleButton, true, false},
        {"Picture1", "mnucp", Qt::RightButton, false, false},
        {"Picture2", "mnucp1", Qt::RightButton, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.view) + " button " + std::to_string(int(r.button)) + (r.withText ? " text" : " empty"));
        control<QLineEdit>("Text1")->setText(r.withText ? "AB12" : "");
        QMenu* menu = control<QMenu>(r.menu);
        QWidget* view = control<QWidget>(r.view);
        MousePress(view, r.button, {30, 20});
        EXPECT_EQ(menu->isVisible(), r.opens);
        if (r.opens) {
            EXPECT_EQ(menu->pos(), view->mapToGlobal(QPoint(30, 20))) << "at the mouse position";
        }
        menu->hide();
    }
}

// The copy and save commands from the keyboard: each preview takes the focus after the other
// controls and by a left click, shows it, and opens its menu on the Menu key and Shift+F10.
TEST_F(CopySave, PreviewsTakeTheFocusAndOpenTheirMenusFromTheKeyboard)
{
    QApplication::setActiveWindow(window.get());
    auto* text = control<QLineEdit>("Text1");
    text->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), text) << "the window can take the focus here";

    struct Row {
        const char* view;
        const char* menu;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Row rows[] = {
        {"Picture1", "mnucp", Qt::Key_Menu, Qt::NoModifier},
        {"Picture2", "mnucp1", Qt::Key_Menu, Qt::NoModifier},
        {"Picture1", "mnucp", Qt::Key_F10, Qt::ShiftModifier},
        {"Picture2", "mnucp1", Qt::Key_F10, Qt::ShiftModifier},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.view) + " key " + std::to_string(r.key));
        QWidget* view = control<QWidget>(r.view);
        QMenu* menu = control<QMenu>(r.menu);
        text->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = view->grab().toImage();
        MousePress(view, Qt::LeftButton, {30, 20});
        ASSERT_EQ(QApplication::focusWidget(), view) << "a left click gives the focus";
        EXPECT_FALSE(menu->isVisible()) << "but opens no menu";
        EXPECT_NE(view->grab().toImage(), unfocused) << "the focus shows";

        PressKey(view, r.key, {}, r.modifiers);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_TRUE(view->rect().contains(view->mapFromGlobal(menu->pos()))) << "opens at the preview";
        menu->hide();

        PressKey(view, Qt::Key_F10);
        EXPECT_FALSE(menu->isVisible()) << "F10 alone is no menu key";
        text->setText("");
        view->setFocus(Qt::OtherFocusReason);
        PressKey(view, r.key, {}, r.modifiers);
        EXPECT_FALSE(menu->isVisible()) << "no menu without text, as for a right click";
        text->setText("AB12");
    }

    SCOPED_TRACE("Tab reaches the previews after the other controls");
    text->setFocus(Qt::OtherFocusReason);
    QStringList tabbed;
    for (int i = 0; i < 10; ++i) {
        PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(tabbed, QStringList({"chkBar128", "chkBar39", "chkTextAlignment", "ChkExecute", "checkBarCaption",
                                   "cboTextStyle", "cboBarSize", "Picture1", "Picture2", "Text1"}));
}

TEST_F(CopySave, MenusHoldTheirItems)
{
    struct Row {
        const char* menu;
        const char* title;
        const char* copy;
        const char* copyCaption;
        const char* save;
        const char* print;
        const char* design;
    };
    for (const Row& r : {Row{"mnucp", "Copy Image", "mnuCopyImage1", "Copy  Bar of Code 128 to Clip Board", "mnuSaveImage1",
                             "mnuPrintImage1", "mnuDesignImage1"},
                         Row{"mnucp1", "Copy Image2", "mnuCopyImage2", "Copy This Bar of Code 39 to Clip Board", "mnuSaveImage2",
                             "mnuPrintImage2", "mnuDesignImage2"}}) {
        SCOPED_TRACE(r.menu);
        QMenu* menu = control<QMenu>(r.menu);
        EXPECT_EQ(menu->title(), r.title);
        ASSERT_EQ(menu->actions().size(), 4);
        EXPECT_EQ(menu->actions()[0]->objectName(), r.copy);
        EXPECT_EQ(menu->actions()[0]->text(), r.copyCaption);
        EXPECT_EQ(menu->actions()[1]->objectName(), r.save);
        EXPECT_EQ(menu->actions()[1]->text(), "Save As");
        // Print comes after the menu's own items, with the desktop's print shortcut.
        EXPECT_EQ(menu->actions()[2]->objectName(), r.print);
        EXPECT_EQ(menu->actions()[2]->text(), "Print...");
        EXPECT_EQ(menu->actions()[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // Then the Label Designer, on a document of this picture's symbol.
        EXPECT_EQ(menu->actions()[3]->objectName(), r.design);
        EXPECT_EQ(menu->actions()[3]->text(), "Design Label...");
    }
}

TEST_F(CopySave, CopyPutsTheWholePictureOnTheClipboardAndLaterCopiesOnlyTheNewOne)
{
    control<QAction>("mnuCopyImage1")->trigger();
    control<QAction>("mnuCopyImage2")->trigger();
    ASSERT_EQ(services.clipboard.size(), 2u);
    ExpectSamePixels(window->Picture1().image(), services.clipboard[0]);
    ExpectSamePixels(window->Picture2().image(), services.clipboard[1]);

    const surface::Image first = window->Picture2().image();
    control<QLineEdit>("Text1")->setText("AB");
    control<QAction>("mnuCopyImage2")->trigger();
    ASSERT_EQ(services.clipboard.size(), 3u);
    ExpectSamePixels(window->Picture2().image(), services.clipboard[2]);
    SCOPED_TRACE("an earlier copy is not changed by later drawing");
    ExpectSamePixels(first, services.clipboard[1]);
}

TEST_F(CopySave, DialogIsSetAfreshOnEveryShowing)
{
    control<QAction>("mnuSaveImage1")->trigger(); // cancelled
    save("mnuSaveImage2", folder + "first.gif", 2);
    control<QAction>("mnuSaveImage1")->trigger();

    ASSERT_EQ(services.dialogs.size(), 3u);
    const QString programFolder = QCoreApplication::applicationDirPath() + "/ExportedImages";
    const QString firstFolder = FirstSaveFolder(QCoreApplication::applicationDirPath());
    struct Row {
        const char* name;
        QString folder;
    };
    const Row rows[] = {{"Picture1", firstFolder}, {"Picture2", firstFolder}, {"Picture1", folder}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SaveDialogSettings& s = services.dialogs[i].settings;
        EXPECT_EQ(s.filters, QStringList({"Bitmaps (*.bmp)", "Gif (*.gif)", "Transparent Gif (*.gif)", "PNG label (*.png)",
                                          "SVG label (*.svg)", "PDF label (*.pdf)"}));
        EXPECT_EQ(s.filterIndex, 1);
        EXPECT_EQ(s.fileName, rows[i].name);
        EXPECT_EQ(s.initialFolder, rows[i].folder);
        EXPECT_TRUE(s.promptOverwrite);
        EXPECT_TRUE(s.rejectReadOnly);
        EXPECT_TRUE(s.typeSuffix);
        EXPECT_TRUE(services.dialogs[i].busyWhileShown);
    }
    EXPECT_EQ(window->LastSaveFolder(), folder);
    EXPECT_FALSE(QDir(programFolder).exists()) << "the default folder is not created";
}

TEST_F(CopySave, CancelIsSilentAndWritesNothing)
{
    control<QAction>("mnuSaveImage1")->trigger();
    control<QAction>("mnuSaveImage2")->trigger();
    EXPECT_EQ(services.dialogs.size(), 2u);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.opened.empty()) << "no display step after a cancel";
    EXPECT_TRUE(window->LastSaveFolder().isEmpty());
    EXPECT_TRUE(FilesIn(folder).isEmpty());
    expectPointerRestored();
}

TEST_F(CopySave, EachFileTypeWritesItsFormatUnderTheNameConfirmed)
{
    struct Row {
        const char* item;
        int type;
        const char* name;
        const char* qtFormat;
        const char* signature;
    };
    const Row rows[] = {
        {"mnuSaveImage1", 1, "code128.bmp", "bmp", "BM"},     {"mnuSaveImage2", 1, "code39.BMP", "bmp", "BM"},
        {"mnuSaveImage1", 2, "code128.gif", "gif", "GIF87a"}, {"mnuSaveImage2", 2, "code39.gif", "gif", "GIF87a"},
        {"mnuSaveImage1", 3, "trans128.gif", "gif", "GIF89a"}, {"mnuSaveImage2", 3, "trans39.gif", "gif", "GIF89a"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.item) + " type " + std::to_string(r.type) + " " + r.name);
        const QString path = folder + QString::number(r.type) + r.name;
        services.opened.clear();
        save(r.item, path, r.type);
        ASSERT_TRUE(QFile::exists(path)) << "written under exactly the name the dialog confirmed";
        EXPECT_TRUE(services.messages.empty()) << services.messages.back().text.toStdString();
        EXPECT_EQ(services.opened, std::vector<QString>{path}) << "display step with the saved file";
        expectPointerRestored();
        EXPECT_EQ(ReadWithQt(path).format, r.qtFormat);
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_EQ(raw.read(qint64(std::strlen(r.signature))), r.signature);
    }
}

// The preview surfaces by the name of the menu item that saves them.
const std::pair<const char*, surface::PictureSurface& (Main::*)()> kPreviews[] = {
    {"mnuSaveImage1", &Main::Picture1}, {"mnuSaveImage2", &Main::Picture2}};

TEST_F(CopySave, BitmapHoldsThePicturePixelForPixel)
{
    for (const auto& [item, surface] : kPreviews) {
        SCOPED_TRACE(item);
        const QString path = folder + item + ".bmp";
        save(item, path, 1);
        ExpectSamePixels(((*window).*surface)().image(), ReadWithQt(path).image);
    }
}

// Both GIF types, both previews: giflib and Qt read the same colours, and the black and white of
// the symbol come through unchanged.
TEST_F(CopySave, GifDecodersAgreeAndKeepTheSymbolsBlackAndWhite)
{
    for (const auto& [item, surface] : kPreviews)
        for (int type : {2, 3}) {
            SCOPED_TRACE(std::string(item) + " type " + std::to_string(type));
            const QString path = folder + item + QString::number(type) + ".gif";
            save(item, path, type);
            const surface::Image& pic = ((*window).*surface)().image();
            const std::optional<GifFile> gif = ReadWithGiflib(path);
            ASSERT_TRUE(gif);
            ASSERT_EQ(gif->width, pic.width());
            ASSERT_EQ(gif->height, pic.height());
            const QImage qtRgb = ReadWithQt(path).image.convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(qtRgb.size(), QSize(pic.width(), pic.height()));
            int disagree = 0, changedInk = 0;
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x) {
                    const std::uint8_t index = gif->indices[std::size_t(y * gif->width + x)];
                    const QRgb giflibColor = gif->palette.at(index);
                    disagree += index != gif->transparentIndex && qtRgb.pixel(x, y) != giflibColor;
                    const surface::Color c = pic.pixel(x, y);
                    changedInk += (c == surface::kBlack || c == surface::kWhite) &&
                                  giflibColor != qRgb(surface::RedOf(c), surface::GreenOf(c), surface::BlueOf(c));
                }
            EXPECT_EQ(disagree, 0);
            EXPECT_EQ(changedInk, 0);
        }
}

TEST_F(CopySave, PlainGifHasNoTransparentColour)
{
    for (const auto& [item, surface] : kPreviews) {
        SCOPED_TRACE(item);
        const QString path = folder + item + ".gif";
        save(item, path, 2);
        const std::optional<GifFile> gif = ReadWithGiflib(path);
        ASSERT_TRUE(gif);
        EXPECT_EQ(gif->transparentIndex, -1);
    }
}

// The window hands over the top-left pixel's colour; that colour is what disappears, never a bar.
TEST_F(CopySave, TransparentGifHidesTheCornersColourAndNoBar)
{
    for (const auto& [item, surface] : kPreviews) {
        SCOPED_TRACE(item);
        const QString path = folder + item + ".gif";
        save(item, path, 3);
        const surface::Image& pic = ((*window).*surface)().image();
        const std::optional<GifFile> gif = ReadWithGiflib(path);
        ASSERT_TRUE(gif);
        EXPECT_GE(gif->transparentIndex, 0) << "GIF89a carries a transparent index";
        const QImage qtRgb = ReadWithQt(path).image.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(qtRgb.pixel(0, 0)), 0) << "Qt sees the corner as transparent";
        int transparentBars = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                transparentBars += pic.pixel(x, y) == surface::kBlack && qAlpha(qtRgb.pixel(x, y)) != 255;
        EXPECT_EQ(transparentBars, 0);
    }
}

// Code 39 starts with its white gap, a palette colour: its entry is the transparent one.
TEST_F(CopySave, TransparentCode39GifMakesItsWhiteEntryTransparent)
{
    const QString path = folder + "trans39.gif";
    save("mnuSaveImage2", path, 3);
    ASSERT_EQ(window->Picture2().image().pixel(0, 0), surface::kWhite);
    const std::optional<GifFile> gif = ReadWithGiflib(path);
    ASSERT_TRUE(gif);
    const auto white = std::find(gif->palette.begin(), gif->palette.end(), qRgb(255, 255, 255));
    ASSERT_NE(white, gif->palette.end());
    EXPECT_EQ(gif->transparentIndex, int(white - gif->palette.begin()));
}

// A folder in which no file can be created, for root as well.
QString UnwritableFolder(const QTemporaryDir& dir)
{
    if (geteuid() == 0)
        return "/sys/";
    const QString locked = dir.path() + "/locked";
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return locked + "/";
}

TEST_F(CopySave, FailedSaveShowsTheErrorAndSkipsTheDisplayStep)
{
    struct Row {
        QString folder;
        int type;
        const char* text;
    };
    const QString missing = folder + "missing/";
    const QString locked = UnwritableFolder(dir);
    const Row rows[] = {
        {missing, 1, "Error saving file: 2 - No such file or directory"},
        {missing, 2, "Error saving file: 2 - "},
        {missing, 3, "Error saving file: 2 - "},
        {locked, 1, "Error saving file: 13 - Permission denied"},
        {locked, 2, "Error saving file: 13 - "},
        {missing, 4, "Error saving file: 2 - "},
        {missing, 5, "Error saving file: 2 - "},
        {locked, 6, "Error saving file: 13 - "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.folder.toStdString() + " type " + std::to_string(r.type));
        services.messages.clear();
        save("mnuSaveImage1", r.folder + "Picture1", r.type);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].title, "Barcode Generator");
        EXPECT_TRUE(services.messages[0].text.startsWith(r.text)) << services.messages[0].text.toStdString();
        EXPECT_GT(services.messages[0].text.size(), QString("Error saving file: 13 - ").size());
        EXPECT_EQ(window->LastSaveFolder(), r.folder) << "kept from the confirmed dialog";
        EXPECT_FALSE(QFile::exists(r.folder + "Picture1"));
        expectPointerRestored();
    }
    EXPECT_TRUE(services.opened.empty());
}

TEST_F(CopySave, ExistingFileSurvivesAFailedSave)
{
    // A file-size limit makes the write of the new picture fail part-way, for root as well.
    const QString path = folder + "keep.bmp";
    for (int type : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(type);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
        old.close();
        services.messages.clear();

        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        save("mnuSaveImage2", path, type);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_TRUE(services.messages[0].text.startsWith("Error saving file: 27 - ")) << services.messages[0].text.toStdString();
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old picture");
        old.close();
        EXPECT_EQ(FilesIn(folder), QStringList{"keep.bmp"}) << "no partial file left behind";
        EXPECT_TRUE(services.opened.empty());
        expectPointerRestored();
    }
}

// Every file type replaces a file the same way: its permissions are kept, a link stays a link
// with its target rewritten, and a name near the length limit saves.
TEST_F(CopySave, EveryFileTypeKeepsPermissionsAndLinksAndTakesLongNames)
{
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Owner, group and others; Qt's "user" bits say what this process may do instead.
    const auto modeOf = [](const QString& path) { return QFile::permissions(path) & 0x7077; };
    // The bitmap holds the picture exactly; a GIF maps the grey onto its palette, so there the
    // format and size show it is the new picture.
    const auto expectPicture = [](int type, const surface::Image& expected, const QString& path) {
        const Decoded read = ReadWithQt(path);
        if (type == 1) {
            ExpectSamePixels(expected, read.image);
            return;
        }
        if (type >= 4) { // a label: the symbol on a white label of its own size, see LabelSaveTest
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            EXPECT_TRUE(file.read(5).startsWith(type == 4 ? "\x89PNG" : type == 5 ? "<?xml" : "%PDF-"));
            return;
        }
        EXPECT_EQ(read.format, "gif");
        EXPECT_EQ(read.image.size(), QSize(expected.width(), expected.height()));
    };
    QDir().mkpath(folder + "real");
    for (int type : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(type);
        const QString kept = folder + QString("private%1").arg(type);
        QFile old(kept);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
        old.close();
        ASSERT_TRUE(QFile::setPermissions(kept, ownerOnly));
        save("mnuSaveImage2", kept, type);
        EXPECT_EQ(modeOf(kept), ownerOnly) << "no wider than before";
        expectPicture(type, window->Picture2().image(), kept);

        const QString target = folder + QString("real/target%1").arg(type);
        const QString link = folder + QString("link%1").arg(type);
        ASSERT_TRUE(old.rename(target));
        ASSERT_TRUE(QFile::link(target, link));
        save("mnuSaveImage1", link, type);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
        expectPicture(type, window->Picture1().image(), target);
        EXPECT_EQ(modeOf(target), ownerOnly);

        const QString longName = folder + QString(246, QChar('0' + type)) + ".gif"; // 250 bytes
        save("mnuSaveImage1", longName, type);
        expectPicture(type, window->Picture1().image(), longName);
        EXPECT_TRUE(services.messages.empty()) << services.messages.back().text.toStdString();
    }
    EXPECT_EQ(QDir(folder + "real").entryList(QDir::Files | QDir::Hidden).size(), 6) << "nothing left beside";
}

// The GIF writer lets events through while it codes; meanwhile no second save can start, and
// both pictures can still be copied.
TEST_F(CopySave, WhileASaveRunsSaveAsIsDisabledAndCopyingStaysPossible)
{
    const char* const saves[] = {"mnuSaveImage1", "mnuSaveImage2"};
    const char* const copies[] = {"mnuCopyImage1", "mnuCopyImage2"};
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        int pending = 0, saveEnabled = 0, copyDisabled = 0;
        services.dialogs.clear();
        services.clipboard.clear();
        services.whilePending = [&] {
            ++pending;
            for (const char* item : saves) {
                saveEnabled += control<QAction>(item)->isEnabled();
                services.choices.push_back({folder + "second.gif", 2});
                control<QAction>(item)->trigger();
                services.choices.clear();
            }
            for (const char* item : copies) {
                copyDisabled += !control<QAction>(item)->isEnabled();
                control<QAction>(item)->trigger();
            }
        };
        save("mnuSaveImage2", folder + "first", type);
        services.whilePending = nullptr;

        ASSERT_GT(pending, 0);
        EXPECT_EQ(saveEnabled, 0);
        EXPECT_EQ(copyDisabled, 0);
        EXPECT_EQ(services.dialogs.size(), 1u) << "no second dialog over the running save";
        EXPECT_EQ(services.clipboard.size(), std::size_t(2 * pending)) << "both copies worked every time";
        EXPECT_FALSE(QFile::exists(folder + "second.gif"));
        for (const char* item : saves)
            EXPECT_TRUE(control<QAction>(item)->isEnabled()) << item << " again after the save";
        EXPECT_TRUE(services.messages.empty());
    }
}

TEST_F(CopySave, DisplayStepFollowsTheCheckBox)
{
    control<QCheckBox>("ChkExecute")->setChecked(false);
    save("mnuSaveImage1", folder + "quiet.bmp", 1);
    EXPECT_TRUE(QFile::exists(folder + "quiet.bmp"));
    EXPECT_TRUE(services.opened.empty());

    control<QCheckBox>("ChkExecute")->setChecked(true);
    save("mnuSaveImage2", folder + "shown.gif", 3);
    EXPECT_EQ(services.opened, std::vector<QString>{folder + "shown.gif"});
}

} // namespace
