#include "WindowDriver.h"

#include "BarcodeReader.h"

#include "surface/QtBridge.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace windowtest;

constexpr surface::Color kGrey = 0xE0E0E0;
constexpr surface::Color kRed = 0x0000FF;
const QString kIllegal = "Error(54548):Illegal character for this symbology specified.";

class MainWindow : public WindowTest {
protected:
    QLineEdit* Text1() { return control<QLineEdit>("Text1"); }
    void retype(const QString& text)
    {
        Text1()->clear();
        Type(Text1(), text);
    }
};

TEST_F(MainWindow, LoadsWithTheControlsInTheirInitialStates)
{
    EXPECT_EQ(window->windowTitle(), "Quillmarsh Barcode Generator");
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    struct Caption {
        const char* name;
        const char* text;
    };
    for (const Caption& c : {Caption{"Label2", "Enter Text to Create Bar Code"},
                             Caption{"Label4", "Text Style"}, Caption{"Label5", "Bar Size"},
                             Caption{"Label1", "Right Click Over Each Bar to Get Options"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(control<QLabel>(c.name)->text(), c.text);
    }
    EXPECT_EQ(control<QGroupBox>("Frame1")->title(), "Type of Bar");
    EXPECT_EQ(control<QGroupBox>("Frame2")->title(), "BarCode 128 Properties");

    struct Box {
        const char* name;
        const char* text;
        const char* parent;
    };
    for (const Box& b : {Box{"chkBar128", "Bar 128", "Frame1"}, Box{"chkBar39", "Bar 39", "Frame1"},
                         Box{"chkTextAlignment", "Bottom Align Caption", "Frame2"},
                         Box{"ChkExecute", "Display after Save", "Frame2"},
                         Box{"checkBarCaption", "Bar With Caption", "Frame2"}}) {
        SCOPED_TRACE(b.name);
        auto* box = control<QCheckBox>(b.name);
        EXPECT_EQ(box->text(), b.text);
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->parentWidget()->objectName(), b.parent);
    }

    auto items = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    auto* style = control<QComboBox>("cboTextStyle");
    auto* size = control<QComboBox>("cboBarSize");
    EXPECT_EQ(items(style), QStringList({"Bold", "Italic", "BoldItalic", "UnderLine"}));
    EXPECT_EQ(items(size), QStringList({"Small", "Medium", "Large"}));
    EXPECT_FALSE(style->isEditable());
    EXPECT_FALSE(size->isEditable());
    EXPECT_EQ(style->currentIndex(), 0);
    EXPECT_EQ(size->currentIndex(), 1);

    EXPECT_EQ(Text1()->text(), "www.quillmarsh.co.uk");
    EXPECT_TRUE(Text1()->alignment() & Qt::AlignHCenter);

    // Places from the twips layout, 15 twips a pixel.
    EXPECT_EQ(Text1()->geometry(), QRect(174, 14, 245, 33));
    EXPECT_EQ(control<QWidget>("Picture1")->geometry(), QRect(6, 118, 559, 103));
    EXPECT_EQ(control<QWidget>("Picture2")->pos(), QPoint(6, 228));

    EXPECT_EQ(window->Picture1().pixelWidth(), Main::kPicture1Width);
    EXPECT_EQ(window->Picture1().pixelHeight(), 103);
    EXPECT_EQ(window->Picture2().pixelHeight(), 96);
    EXPECT_EQ(window->Picture2().FontSize(), 10);
    EXPECT_FALSE(control<QMenu>("mnucp")->isVisible());
    EXPECT_FALSE(control<QMenu>("mnucp1")->isVisible());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(MainWindow, RenderBar128WritesEveryFieldOfTheRequest)
{
    code128::BarcodeRequest expected;
    expected.Text = "www.quillmarsh.co.uk";
    expected.Caption = expected.Text;
    expected.FontName = "Courier New";
    expected.Symbology = 16;
    expected.CaptionAlignment = 1;
    expected.CaptionPosition = 1; // checked "Bottom Align Caption": below the bars
    expected.FontSize = 10;
    expected.FontStyle = 1;
    expected.BarHeight = 40;
    expected.Left = 20;
    expected.Top = 1;
    expected.ModuleWidth = 2;
    expected.CaptionGap = 4;
    expected.Spare3 = 1;
    expected.Spare4 = 1;
    expected.Orientation = 0;
    expected.BarColor = 0x000000;
    expected.BackColor = 0xFFFFFF;
    expected.CaptionColor = 0x0000FF;
    expected.AddChecksum = 1;

    code128::BarcodeRequest actual = window->request();
    EXPECT_GT(actual.RenderedWidth, 0) << "the engine writes the drawn size back";
    actual.RenderedWidth = 0;
    actual.RenderedHeight = 0;
    EXPECT_EQ(actual, expected);
}

TEST_F(MainWindow, TextBoxTakesAtMost21CharactersTypedOrPasted)
{
    retype("abcdefghijklmnopqrstuv");
    EXPECT_EQ(Text1()->text(), "abcdefghijklmnopqrstu");
    EXPECT_EQ(window->request().Text, "abcdefghijklmnopqrstu");

    Text1()->clear();
    QGuiApplication::clipboard()->setText("0123456789012345678901234567");
    Text1()->paste();
    EXPECT_EQ(Text1()->text(), "012345678901234567890");
    EXPECT_TRUE(services.messages.empty());
}

// A key past the 21st character does nothing to the text; a note under the box says why.
TEST_F(MainWindow, AKeyRefusedForLengthIsToldUnderTheBox)
{
    QToolTip::hideText();
    retype(QString(21, 'A'));
    EXPECT_FALSE(QToolTip::isVisible()) << "up to the limit every key is taken, silently";

    struct Row {
        const char* how;
        std::function<void()> act;
    };
    const Row rows[] = {
        {"typed", [&] { Type(Text1(), "x"); }},
        {"pasted", [&] {
             QGuiApplication::clipboard()->setText("yz");
             Text1()->paste();
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        QToolTip::hideText();
        r.act();
        EXPECT_EQ(Text1()->text(), QString(21, 'A'));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), "At most 21 characters: the rest was not taken.");
    }
    QToolTip::hideText();
}

// The sample text is there to be typed over: the first time the box gets the focus, however it
// comes, the sample is selected, so the first key replaces it; later focus leaves the text be.
TEST_F(MainWindow, SampleTextIsSelectedTheFirstTimeTheBoxGetsTheFocus)
{
    struct Row {
        const char* how;
        bool clicked; // else the window's opening gives the box the focus
    };
    for (const Row& r : {Row{"the window opening", false}, Row{"a click after another control had it", true}}) {
        SCOPED_TRACE(r.how);
        window = std::make_unique<Main>(services);
        if (r.clicked)
            control<QWidget>("chkBar128")->setFocus();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        if (r.clicked) {
            ASSERT_FALSE(Text1()->hasFocus());
            QTest::mouseClick(Text1(), Qt::LeftButton, {}, Text1()->rect().center());
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(Text1()->hasFocus());
        EXPECT_EQ(Text1()->selectedText(), "www.quillmarsh.co.uk");
        Type(Text1(), "X");
        EXPECT_EQ(Text1()->text(), "X");

        control<QWidget>("chkBar128")->setFocus();
        QTest::mouseClick(Text1(), Qt::LeftButton, {}, Text1()->rect().center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(Text1()->selectedText().isEmpty()) << "only the first focus selects";
        PressKey(Text1(), Qt::Key_End);
        Type(Text1(), "Y");
        EXPECT_EQ(Text1()->text(), "XY");
    }
}

// A character beyond U+FFFF is two UTF-16 units; the limit counts it as one character and never
// keeps half of it.
TEST_F(MainWindow, TextBoxLimitCountsCharactersAndNeverSplitsOne)
{
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const QString twenty(20, 'A');
    struct Row {
        const char* how;
        QString before;   // in the box, cursor at the end unless `cursor` says otherwise
        int cursor;       // -1: at the end
        QString inserted; // pasted
        QString after;
    };
    const Row rows[] = {
        {"an emoji as the 21st character", twenty, -1, emoji, twenty + emoji},
        {"an emoji past the 21st", twenty + "B", -1, emoji, twenty + "B"},
        {"21 emoji", "", -1, emoji.repeated(25), emoji.repeated(21)},
        {"a letter and 41 units of emoji", "", -1, "x" + emoji.repeated(30), "x" + emoji.repeated(20)},
        {"in the middle: the end of what was pasted goes", "AAAA", 2, QString(20, 'B'), "AA" + QString(17, 'B') + "AA"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        Text1()->setText(r.before);
        Text1()->setCursorPosition(r.cursor < 0 ? int(r.before.size()) : r.cursor);
        QGuiApplication::clipboard()->setText(r.inserted);
        Text1()->paste();
        EXPECT_EQ(Text1()->text(), r.after);
        EXPECT_EQ(window->request().Text, r.after.toStdString());
    }

    SCOPED_TRACE("typed: one key giving the whole character");
    retype(twenty);
    PressKey(Text1(), Qt::Key_unknown, emoji);
    EXPECT_EQ(Text1()->text(), twenty + emoji);
}

// Nothing between the box and the engines stands in for a character the user typed: an emoji
// reaches the Code 128 check as itself and is refused there, and Code 39 never sees a '?'.
TEST_F(MainWindow, ACharacterTheEngineCannotTakeReachesItAsItself)
{
    const QString twenty(20, 'A');
    retype(twenty + "?");
    const surface::Image questionMark = window->Picture2().image();
    ASSERT_TRUE(services.messages.empty());

    retype(twenty);
    PressKey(Text1(), Qt::Key_unknown, QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(window->request().Text, std::string(20, 'A') + "\xF0\x9F\x98\x80");
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages.back().text, kIllegal);
    EXPECT_NE(window->Picture2().image(), questionMark);
}

TEST_F(MainWindow, EveryKeystrokeRedrawsBothPreviews)
{
    retype("AB");
    EXPECT_EQ(window->request().Text, "AB");
    const surface::Image two = window->Picture2().image();
    Type(Text1(), "C");
    EXPECT_EQ(window->request().Text, "ABC");
    EXPECT_NE(window->Picture2().image(), two);
    Backspace(Text1());
    EXPECT_EQ(window->request().Text, "AB");
    EXPECT_EQ(window->Picture2().image(), two);
}

TEST_F(MainWindow, EmptyTextClearsBothPreviewsWithoutAMessage)
{
    Text1()->clear();
    EXPECT_TRUE(AllPixels(window->Picture1().image(), kGrey));
    EXPECT_TRUE(AllPixels(window->Picture2().image(), kGrey));
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(MainWindow, BarSizeSetsModuleAndCode39HeightAndFont)
{
    struct Row {
        int index;
        int module;
        int innerHeight;
        double points;
    };
    auto* size = control<QComboBox>("cboBarSize");
    for (const Row& r : {Row{0, 1, 56, 8}, Row{2, 3, 120, 14}, Row{1, 2, 96, 10}}) {
        SCOPED_TRACE(r.index);
        size->setCurrentIndex(r.index);
        EXPECT_EQ(window->request().ModuleWidth, r.module);
        EXPECT_EQ(window->Picture2().pixelHeight(), r.innerHeight);
        EXPECT_EQ(window->Picture2().ScaleHeight(), r.innerHeight) << "pixels after the size handling";
        EXPECT_EQ(window->Picture2().FontSize(), r.points);
        EXPECT_EQ(window->Picture1().pixelHeight(), 103) << "Picture1 keeps its height";
    }
}

// Columns [first, last] where two pictures of the same size differ; {0, -1} when they do not.
std::pair<int, int> DifferingColumns(const QImage& a, const QImage& b)
{
    int first = a.width(), last = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < 0 ? std::pair{0, -1} : std::pair{first, last};
}

// Each item, once chosen, shows whole in its box: as wide on screen as the same words drawn in
// the box's font with nothing to cut them.
// Code 39 draws no bars for some characters, and a '*' ends the symbol where it stands: the
// picture stays as drawn, and the note under it says what the bars leave out, or that they do
// not read.
TEST_F(MainWindow, Code39NoteTellsWhatTheBarsLeaveOut)
{
    auto* note = control<QLabel>("lblCode39Note");
    struct Row {
        QString text;
        QString note;
        const char* reads; // nullptr: the bars do not read as the text
    };
    const Row rows[] = {
        {QString::fromUtf8("Café"), QString::fromUtf8("Code 39 has no bars for “é”: the symbol reads “CAF”."), "CAF"},
        {"A#B", QString::fromUtf8("Code 39 has no bars for “#”: the symbol reads “AB”."), "AB"},
        {"A*B", QString::fromUtf8("“*” inside the text stands for Code 39's start and stop: the symbol does not read."),
         nullptr},
        {"a@b#*c", QString::fromUtf8("Code 39 has no bars for “@” and “#”. “*” inside the text stands for Code 39's "
                                     "start and stop: the symbol does not read."),
         nullptr},
        {"PLAIN-39", "", "PLAIN-39"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.toStdString());
        retype(r.text);
        EXPECT_EQ(note->text(), r.note);
        EXPECT_TRUE(note->isVisible());
        const auto read = testsupport::ReadSymbol(window->Picture2().image(), testsupport::Symbology::Code39, 20);
        if (r.reads)
            EXPECT_EQ(read, std::optional<std::string>(r.reads));
        else
            EXPECT_NE(read, std::optional<std::string>(r.text.toUpper().toStdString()));
    }

    SCOPED_TRACE("the note goes and comes with its picture");
    retype("A#B");
    control<QCheckBox>("chkBar39")->click();
    EXPECT_FALSE(note->isVisible());
    retype("A*B");
    control<QCheckBox>("chkBar39")->click();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains("does not read"));
}

// However tall the bar size makes the Code 39 picture, its caption, the note under it and the
// line telling of the menus each keep their own rows inside the window.
TEST_F(MainWindow, Code39PictureItsNoteAndTheMenuLineNeverMeet)
{
    auto* note = control<QLabel>("lblCode39Note");
    auto* menuLine = control<QLabel>("Label1");
    QWidget* picture = control<QWidget>("Picture2");
    const QSize windowSize = window->size();
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        control<QComboBox>("cboBarSize")->setCurrentIndex(index);
        retype("A#B");
        EXPECT_LT(picture->geometry().bottom(), note->geometry().top());
        EXPECT_LE(note->geometry().top(), picture->geometry().bottom() + 4) << "the note is right under its picture";
        EXPECT_LT(note->geometry().bottom(), menuLine->geometry().top());
        EXPECT_TRUE(window->rect().contains(note->geometry()));
        EXPECT_TRUE(window->rect().contains(menuLine->geometry()));
        EXPECT_EQ(window->size(), windowSize) << "the window keeps its size";
    }
}

TEST_F(MainWindow, DropDownListsShowEveryChosenItemWhole)
{
    struct Row {
        const char* name;
        QRect place;
    };
    for (const Row& r : {Row{"cboTextStyle", QRect(376, 10, 65, 21)}, Row{"cboBarSize", QRect(514, 12, 65, 21)}}) {
        auto* box = control<QComboBox>(r.name);
        EXPECT_EQ(box->geometry(), r.place) << r.name << " keeps its place";
        EXPECT_GE(box->font().pointSizeF(), 6.5) << r.name;
        const int chosen = box->currentIndex();
        box->setCurrentIndex(-1);
        const QImage empty = box->grab().toImage();
        for (int i = 0; i < box->count(); ++i) {
            const QString item = box->itemText(i);
            SCOPED_TRACE(item.toStdString());
            box->setCurrentIndex(i);
            const auto [left, right] = DifferingColumns(empty, box->grab().toImage());

            QImage free(400, box->height(), QImage::Format_RGB32);
            free.fill(Qt::white);
            const QImage blank = free.copy();
            {
                QPainter painter(&free);
                painter.setFont(box->font());
                painter.setPen(Qt::black);
                painter.drawText(10, box->height() - 5, item);
            }
            const auto [freeLeft, freeRight] = DifferingColumns(blank, free);
            ASSERT_GE(freeRight, freeLeft);
            EXPECT_EQ(right - left, freeRight - freeLeft) << "shown " << right - left + 1 << " of "
                                                          << freeRight - freeLeft + 1 << " columns";
        }
        box->setCurrentIndex(chosen);
    }
}

TEST_F(MainWindow, TextStyleRedrawsWithTheChosenStyle)
{
    auto* style = control<QComboBox>("cboTextStyle");
    for (int index : {1, 2, 3, 0}) {
        SCOPED_TRACE(index);
        style->setCurrentIndex(index);
        EXPECT_EQ(window->request().FontStyle, index + 1);
    }
}

TEST_F(MainWindow, CaptionOptionHidesAndResetsThePositionBox)
{
    auto* caption = control<QCheckBox>("checkBarCaption");
    auto* position = control<QCheckBox>("chkTextAlignment");

    caption->click();
    EXPECT_EQ(caption->text(), "No Caption");
    EXPECT_FALSE(position->isChecked());
    EXPECT_EQ(position->text(), "Top Align Caption");
    EXPECT_FALSE(position->isVisible());
    EXPECT_EQ(window->request().Caption, "www.quillmarsh.co.uk") << "no redraw until the next refresh";

    retype("AB12");
    EXPECT_EQ(window->request().Caption, "");
    EXPECT_TRUE(RowsWith(window->Picture1().image(), kRed).empty());

    caption->click();
    EXPECT_EQ(caption->text(), "Show Text Caption");
    EXPECT_TRUE(position->isVisible());
    EXPECT_FALSE(position->isChecked());
    Type(Text1(), "3");
    EXPECT_EQ(window->request().Caption, "AB123");
    EXPECT_EQ(window->request().CaptionPosition, 2);
}

TEST_F(MainWindow, CaptionGoesWhereThePositionBoxSays)
{
    auto* position = control<QCheckBox>("chkTextAlignment");
    struct Row {
        bool checked;
        const char* caption;
        int captionPosition;
        bool captionBelow;
    };
    for (const Row& r : {Row{false, "Top Align Caption", 2, false}, Row{true, "Bottom Align Caption", 1, true}}) {
        SCOPED_TRACE(r.caption);
        position->setChecked(r.checked);
        EXPECT_EQ(position->text(), r.caption);
        retype("Caption 42");
        EXPECT_EQ(window->request().CaptionPosition, r.captionPosition);

        const std::vector<int> red = RowsWith(window->Picture1().image(), kRed);
        const std::vector<int> black = RowsWith(window->Picture1().image(), surface::kBlack);
        ASSERT_FALSE(red.empty());
        ASSERT_FALSE(black.empty());
        if (r.captionBelow)
            EXPECT_GT(red.front(), black.back());
        else
            EXPECT_LT(red.back(), black.front());
    }
}

// A hidden preview is not drawn; shown again it is the text's picture, so what it shows, copies
// and saves is what the text box holds.
TEST_F(MainWindow, UncheckedPreviewIsHiddenAndShownAgainAsTheTextsPicture)
{
    struct Row {
        const char* box;
        const char* view;
        const char* copy;
        surface::PictureSurface& (Main::*surface)();
        testsupport::Symbology symbology;
    };
    const Row rows[] = {{"chkBar128", "Picture1", "mnuCopyImage1", &Main::Picture1, testsupport::Symbology::Code128},
                        {"chkBar39", "Picture2", "mnuCopyImage2", &Main::Picture2, testsupport::Symbology::Code39}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.box);
        auto* box = control<QCheckBox>(r.box);
        auto* view = control<QWidget>(r.view);
        surface::PictureSurface& pic = ((*window).*(r.surface))();
        retype("KEEP1");
        const surface::Image before = pic.image();

        box->click();
        EXPECT_FALSE(view->isVisible());
        EXPECT_FALSE(pic.Visible());
        retype("OTHER2");
        EXPECT_EQ(pic.image(), before) << "a hidden preview is not redrawn";

        box->click();
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(testsupport::ReadSymbol(pic.image(), r.symbology, 20), "OTHER2");
        control<QAction>(r.copy)->trigger();
        ASSERT_FALSE(services.clipboard.empty());
        EXPECT_EQ(testsupport::ReadSymbol(surface::FromQImage(services.clipboard.back()), r.symbology, 20), "OTHER2");

        SCOPED_TRACE("shown again with nothing changed meanwhile: the same picture");
        const surface::Image drawn = pic.image();
        box->click();
        box->click();
        EXPECT_EQ(pic.image(), drawn);
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(MainWindow, EscClosesTheWindowFromAnyControl)
{
    for (const char* name : {"Text1", "cboBarSize", "cboTextStyle", "chkBar39", "ChkExecute", "Picture1", "Main"}) {
        SCOPED_TRACE(name);
        QWidget* target = std::string_view(name) == "Main" ? window.get() : control<QWidget>(name);
        window->show();
        ASSERT_TRUE(window->isVisible());
        PressKey(target, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(MainWindow, OtherKeysReachTheFocusedControl)
{
    Text1()->clear();
    PressKey(Text1(), Qt::Key_Q, "q");
    EXPECT_EQ(Text1()->text(), "q");
    EXPECT_TRUE(window->isVisible());
}

// A refused character is told once: the box does not come back at every key while it stays (a
// box up at each key would swallow what is typed meanwhile), and its detail names the character.
TEST_F(MainWindow, RefusedCharacterIsToldOnceWhileItStaysAndNamedInTheDetail)
{
    retype("AB");
    services.messages.clear();
    Type(Text1(), QString::fromUtf8("£"));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].title, "Barcode Generator");
    EXPECT_EQ(services.messages[0].text, kIllegal);
    EXPECT_EQ(services.messages[0].detail,
              QString::fromUtf8("“£” (U+00A3), character 3 of the text, has no Code 128 symbol."));
    EXPECT_TRUE(AllPixels(window->Picture1().image(), kGrey)) << "the Code 128 preview stays cleared";
    EXPECT_FALSE(AllPixels(window->Picture2().image(), kGrey)) << "the Code 39 preview is still drawn";

    struct Step {
        const char* how;
        std::function<void()> act;
        std::size_t messages;
    };
    const Step steps[] = {
        {"a letter after it", [&] { Type(Text1(), "C"); }, 1},
        {"Backspace, the pound sign still there", [&] { Backspace(Text1()); }, 1},
        {"another refused character behind it", [&] { Type(Text1(), QString::fromUtf8("é")); }, 1},
        {"back to a text Code 128 takes", [&] { Backspace(Text1()), Backspace(Text1()); }, 1},
        {"the same character again is a new fault", [&] { Type(Text1(), QString::fromUtf8("£")); }, 2},
        {"the first refused character changes", [&] {
             Text1()->setText(QString::fromUtf8("é£"));
             Text1()->setCursorPosition(1);
             Backspace(Text1());
         }, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.how);
        step.act();
        EXPECT_EQ(services.messages.size(), step.messages);
    }
    EXPECT_FALSE(AllPixels(window->Picture2().image(), kGrey));

    SCOPED_TRACE("a character that does not print is named by its number only");
    Text1()->setText(QString::fromUtf8("A\tB"));
    ASSERT_EQ(services.messages.size(), 5u);
    EXPECT_EQ(services.messages.back().detail, "U+0009, character 2 of the text, has no Code 128 symbol.");
}

// With the box full and a character Code 128 refuses in it, a key the limit refuses must leave
// both previews as they are (a mark put on them survives) and bring no message back.
TEST_F(MainWindow, KeyTheLimitRefusesChangesAndRedrawsNothing)
{
    const QString full = QString(20, 'A') + QString::fromUtf8("£");
    constexpr surface::Color kMark = 0x00FF00;
    struct Row {
        const char* how;
        int cursor;
        QString typed; // empty: paste `pasted`
        QString pasted;
    };
    const Row rows[] = {
        {"typed at the end", 21, "x", {}},
        {"typed in the middle", 5, "x", {}},
        {"pasted at the end", 21, {}, "yz"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.how);
        Text1()->setText(full);
        Text1()->setCursorPosition(r.cursor);
        services.messages.clear();
        for (surface::PictureSurface* pic : {&window->Picture1(), &window->Picture2()})
            pic->LineBox(0, 0, 1, 1, kMark);
        if (r.typed.isEmpty()) {
            QGuiApplication::clipboard()->setText(r.pasted);
            Text1()->paste();
        } else {
            Type(Text1(), r.typed);
        }
        EXPECT_EQ(Text1()->text(), full);
        EXPECT_TRUE(services.messages.empty()) << "the error box came back";
        EXPECT_EQ(window->Picture1().image().pixel(0, 0), kMark) << "Code 128 preview redrawn";
        EXPECT_EQ(window->Picture2().image().pixel(0, 0), kMark) << "Code 39 preview redrawn";
    }

    SCOPED_TRACE("a key that changes the text still redraws");
    Backspace(Text1());
    EXPECT_NE(window->Picture2().image().pixel(0, 0), kMark);
}

// At "Large" a long text is wider than the picture's initial width; the picture grows so the
// symbol keeps its right margin and scans, and comes back when the symbol fits again.
TEST_F(MainWindow, Picture1GrowsToHoldALongSymbolAndShrinksBack)
{
    const QSize windowSize = window->size();
    control<QComboBox>("cboBarSize")->setCurrentIndex(2);
    retype("Large symbol 12345678");

    const code128::BarcodeRequest& req = window->request();
    const int wanted = req.Left + req.RenderedWidth + 1 + req.Left;
    ASSERT_GT(wanted, Main::kPicture1Width);
    EXPECT_EQ(window->Picture1().pixelWidth(), wanted);
    const surface::Image& image = window->Picture1().image();
    for (int x = wanted - req.Left; x < wanted; ++x)
        EXPECT_EQ(image.pixel(x, 10), kGrey) << "right margin column " << x;
    EXPECT_EQ(image.pixel(wanted - req.Left - 1, 10), surface::kWhite) << "background box ends here";
    EXPECT_EQ(testsupport::ReadSymbol(image, testsupport::Symbology::Code128, 30), "Large symbol 12345678");

    EXPECT_EQ(window->size(), windowSize);
    QWidget* view = control<QWidget>("Picture1");
    EXPECT_LE(view->geometry().right(), window->width()) << "the preview is shown whole inside the window";

    retype("short");
    EXPECT_EQ(window->Picture1().pixelWidth(), Main::kPicture1Width);
    control<QComboBox>("cboBarSize")->setCurrentIndex(0);
    retype("Small symbol 12345678");
    EXPECT_EQ(window->Picture1().pixelWidth(), Main::kPicture1Width) << "a symbol that fits changes nothing";
}

} // namespace

namespace {

using namespace windowtest;

class PreviewView : public WindowTest {};

TEST_F(PreviewView, ShowsTheSurfaceImagePixelForPixelWhileItFits)
{
    struct Row {
        const char* view;
        surface::PictureSurface& (Main::*surface)();
    };
    for (const Row& r : {Row{"Picture1", &Main::Picture1}, Row{"Picture2", &Main::Picture2}}) {
        SCOPED_TRACE(r.view);
        QWidget* view = control<QWidget>(r.view);
        const surface::Image& image = ((*window).*(r.surface))().image();
        EXPECT_EQ(view->size(), QSize(image.width(), image.height()));
        EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  surface::AsQImage(image).convertToFormat(QImage::Format_RGB32));
    }
}

// Scaled down as a whole, and still a symbol: every bar and space a whole number of pixels
// a module, black and white only, and the caption as large as on the picture itself.
TEST_F(PreviewView, ShowsAPictureWiderThanTheWindowWholeWithCleanBars)
{
    control<QComboBox>("cboBarSize")->setCurrentIndex(2);
    auto* text = control<QLineEdit>("Text1");
    text->clear();
    Type(text, "Large symbol 12345678");
    struct Row {
        const char* view;
        surface::PictureSurface& (Main::*surface)();
        testsupport::Symbology symbology;
        int modules; // from the first bar to the last
        int widestRun;
        QRgb captionInk;
        const char* scans;
    };
    const Row rows[] = {
        {"Picture1", &Main::Picture1, testsupport::Symbology::Code128, 11 * (21 + 2) + 13, 4, kShownRed,
         "Large symbol 12345678"},
        {"Picture2", &Main::Picture2, testsupport::Symbology::Code39, 13 * (21 + 2) - 1, 2, kShownBlack,
         "LARGE SYMBOL 12345678"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.view);
        QWidget* view = control<QWidget>(r.view);
        const QImage picture = surface::AsQImage(((*window).*(r.surface))().image()).convertToFormat(QImage::Format_RGB32);
        ASSERT_GT(picture.width(), window->width());
        EXPECT_LE(view->geometry().right(), window->width());

        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto [top, bottom] = BarRows(shown);
        ASSERT_GE(top, 0);
        EXPECT_EQ(ModulesOfRow(shown, (top + bottom) / 2, r.widestRun), r.modules);
        EXPECT_EQ(testsupport::ReadSymbol(surface::FromQImage(shown), r.symbology, 20), r.scans);

        const auto captionRows = [&r](const QImage& image, int below) {
            int n = 0;
            for (int y = below; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == r.captionInk) {
                        ++n;
                        break;
                    }
            return n;
        };
        EXPECT_EQ(captionRows(shown, bottom), captionRows(picture, BarRows(picture).second)) << "caption shrunk";
    }
}

// A picture shown smaller than it is says so in its corner, with the figure, and its tooltip says
// why; one shown whole carries no sign. Only the screen shows it: copies are the pictures.
TEST_F(PreviewView, APictureShownReducedSaysSo)
{
    control<QComboBox>("cboBarSize")->setCurrentIndex(2);
    auto* text = control<QLineEdit>("Text1");
    const QRgb grey = qRgb(0xE0, 0xE0, 0xE0);
    // Ink that stands out from the grey and is none of the picture's own colours.
    const auto signInk = [&](QRgb p) {
        return p != kShownBlack && p != kShownWhite && p != kShownRed && Contrast(p, grey) >= 3;
    };
    for (const bool reduced : {true, false}) {
        SCOPED_TRACE(reduced ? "too wide" : "fits");
        text->clear();
        Type(text, reduced ? "Large symbol 12345678" : "short");
        for (const auto& [name, surface] : {std::pair{"Picture1", &Main::Picture1}, std::pair{"Picture2", &Main::Picture2}}) {
            SCOPED_TRACE(name);
            QWidget* view = control<QWidget>(name);
            const int pictureWidth = ((*window).*surface)().pixelWidth();
            const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int ink = 0;
            for (int y = shown.height() / 2; y < shown.height(); ++y)
                for (int x = shown.width() / 2; x < shown.width(); ++x)
                    ink += signInk(shown.pixel(x, y));
            if (reduced) {
                const int percent = int(std::lround(100.0 * view->width() / pictureWidth));
                ASSERT_LT(percent, 100);
                EXPECT_GT(ink, 20) << "the sign in the lower right corner";
                EXPECT_TRUE(view->toolTip().startsWith(QString("Shown at %1 %").arg(percent))) << view->toolTip().toStdString();
                control<QAction>(name == std::string("Picture1") ? "mnuCopyImage1" : "mnuCopyImage2")->trigger();
                EXPECT_EQ(services.clipboard.back().width(), pictureWidth) << "copies stay whole";
            } else {
                EXPECT_EQ(view->width(), pictureWidth);
                EXPECT_EQ(ink, 0);
                EXPECT_TRUE(view->toolTip().isEmpty());
            }
        }
    }
}

} // namespace
