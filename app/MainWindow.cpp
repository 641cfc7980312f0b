#include "MainWindow.h"

#include "CharacterLimit.h"
#include "FrameBox.h"
#include "NoteLabel.h"
#include "SaveFolder.h"
#include "TextNotes.h"

#include "export/PaintAtSize.h"
#include "export/Print.h"
#include "preview/LabelFile.h"
#include "preview/SavePicture.h"
#include "surface/QtBridge.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

#include <cerrno>

// The icon lives in a static library, whose resource initialiser nothing else would pull in.
static void InitResources() { Q_INIT_RESOURCE(app); }

namespace {

constexpr int kTwipsPerPixel = surface::PictureSurface::kTwipsPerPixel;
// Outer size 10530 x 5625 twips, less a 3-pixel fixed border on each side and a 19-pixel title.
constexpr int kClientWidth = 10530 / kTwipsPerPixel - 2 * 3;
constexpr int kClientHeight = 5625 / kTwipsPerPixel - 2 * 3 - 19;
const QString kAppTitle = QStringLiteral("Barcode Generator");
constexpr int kText1Characters = 21;
const QString kDefaultText = QStringLiteral("www.quillmarsh.co.uk");
constexpr int kPreviewLeft = 90 / kTwipsPerPixel;
constexpr int kPicture2Top = 3420 / kTwipsPerPixel;
// The Code 39 picture is at most 120 pixels high (Large); a line for its note comes under it,
// then the line telling of the menus, clear of both.
constexpr int kNoteHeight = 16;
constexpr int kLabel1Top = kPicture2Top + 120 + 2 + kNoteHeight + 4;

// Places are given in twips, like the rest of the window's layout.
QRect Twips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

QFont Font(const QString& family, double points, bool bold = false)
{
    // Where the Windows face is missing, its metric-compatible stand-in keeps the captions inside
    // their places (fontconfig would otherwise pick a much wider face for "MS Sans Serif").
    QFont f;
    f.setFamilies({family, QStringLiteral("Liberation Sans")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

const QColor kLightGrey(0xE0, 0xE0, 0xE0);

void PaintLightGrey(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kLightGrey);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The window draws on a light grey of its own, so every colour its controls use is its own too,
// worked out from that grey: dark text on it and in the boxes, whatever the desktop's theme says
// (a dark theme's near-white text on this grey would not read).
QPalette OwnPalette()
{
    QPalette p(kLightGrey, kLightGrey);
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Base, Qt::white);
    // The selection and the previews' focus frame: 5.4:1 on the grey, 7:1 under white text.
    const QColor highlight(0x1F, 0x5A, 0x96);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Highlight, highlight);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return p;
}

// Where a drop-down list writes its chosen item: the style's field beside the arrow, less the
// pixel the label keeps clear on each side.
int ItemRoom(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
}

// Keeps the list where it is and makes every item readable when chosen: the fonts this platform
// has may be wider than the ones the places were made for. A slightly smaller size of the list's
// own face is tried first, so it still looks like its neighbours; then a narrow face, from the
// list's size down.
void FitItems(QComboBox* box)
{
    const int room = ItemRoom(box);
    const auto fits = [box, room](const QFont& font) {
        const QFontMetrics metrics(font);
        for (int i = 0; i < box->count(); ++i)
            if (metrics.boundingRect(box->itemText(i)).right() + 1 > room) // the last column of ink
                return false;
        return true;
    };
    const QFont own = box->font();
    QFont narrow = own;
    narrow.setFamilies(QStringList{"Liberation Sans Narrow", "DejaVu Sans Condensed"} + own.families());
    const double points = own.pointSizeF();
    struct Try {
        QFont font;
        double smallest;
    };
    for (Try t : {Try{own, points - 0.5}, Try{narrow, 6.5}}) {
        for (double size = points; size >= t.smallest; size -= 0.25) {
            t.font.setPointSizeF(size);
            if (fits(t.font)) {
                if (size != points || t.font.families() != own.families())
                    box->setFont(t.font);
                return;
            }
        }
    }
    narrow.setPointSizeF(6.5); // the smallest tried reads better than a cut word
    box->setFont(narrow);
}

// The character of the text a Code 128 error is about, when it is a refused character.
std::optional<std::size_t> RefusedAt(std::int32_t result, const surface::Text& text)
{
    return result == code128::kErrIllegalCharacter ? code128::FirstIllegalCharacter(text) : std::nullopt;
}

} // namespace

Main::Main(PlatformServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      services_(services)
{
    setObjectName("Main");
    setWindowTitle("Quillmarsh Barcode Generator");
    InitResources();
    setWindowIcon(QIcon(":/icons/barcode.svg"));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(Font("MS Sans Serif", 8.25));
    setPalette(OwnPalette());
    PaintLightGrey(this);

    createControls();
    createMenus();
    connectEvents();

    // Load: the options of the last run, then each selection runs the same handling as a click,
    // so both previews are drawn now.
    const WindowOptions options = ReadWindowOptions(services_.settings());
    restoreOptions(options);
    lastSaveFolder_ = ReadLastSaveFolder(services_.settings());
    cboBarSize->setCurrentIndex(options.barSize);
    cboTextStyle->setCurrentIndex(options.textStyle);
    fitControls();
    rememberOptionChanges();
    restorePosition();
}

void Main::restoreOptions(const WindowOptions& options)
{
    chkBar128->setChecked(options.bar128);
    chkBar39->setChecked(options.bar39);
    ChkExecute->setChecked(options.displayAfterSave);
    // The position first: taking the caption away unchecks the position box as a click does.
    chkTextAlignment->setChecked(options.bottomAlign);
    checkBarCaption->setChecked(options.caption);
}

void Main::rememberOptionChanges()
{
    const auto remember = [this] {
        WindowOptions o;
        o.bar128 = chkBar128->isChecked();
        o.bar39 = chkBar39->isChecked();
        o.bottomAlign = chkTextAlignment->isChecked();
        o.caption = checkBarCaption->isChecked();
        o.displayAfterSave = ChkExecute->isChecked();
        o.textStyle = cboTextStyle->currentIndex();
        o.barSize = cboBarSize->currentIndex();
        WriteWindowOptions(services_.settings(), o);
    };
    for (QCheckBox* box : {chkBar128, chkBar39, chkTextAlignment, checkBarCaption, ChkExecute})
        connect(box, &QCheckBox::toggled, this, remember);
    for (QComboBox* list : {cboTextStyle, cboBarSize})
        connect(list, &QComboBox::currentIndexChanged, this, remember);
}

void Main::restorePosition()
{
    // Where the window last closed, while its title bar is still on a screen (one may have gone
    // since); otherwise centred, as at the first run.
    if (const std::optional<QPoint> last = ReadWindowPosition(services_.settings())) {
        const QRect titleBar(*last, QSize(std::min(width(), 120), 24));
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().contains(titleBar)) {
                move(*last);
                return;
            }
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void Main::closeEvent(QCloseEvent* event)
{
    WriteWindowPosition(services_.settings(), pos());
    QWidget::closeEvent(event);
}

Main::~Main()
{
    // The views watch the surfaces, which are members and go before the child widgets would.
    delete Picture1View;
    delete Picture2View;
}

void Main::createControls()
{
    Label2 = new QLabel("Enter Text to Create Bar Code", this);
    Label2->setObjectName("Label2");
    Label2->setFont(Font("MS Sans Serif", 8.25, true));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Label2, Twips(1140, 300, 1485, 405));

    Text1 = new QLineEdit(kDefaultText, this);
    Text1->setObjectName("Text1");
    // 21 characters, counted as characters: the box's own limit (in UTF-16 units) is set high
    // enough never to cut one in half first.
    auto* limit = new CharacterLimit(kText1Characters, Text1);
    limit->setOnRefused([this] { showLengthNote(); });
    Text1->setValidator(limit);
    Text1->setMaxLength(2 * kText1Characters);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFont(Font("Arial", 9));
    place(Text1, Twips(2610, 210, 3675, 495));

    Frame1 = new FrameBox("Type of Bar", this);
    Frame1->setObjectName("Frame1");
    Frame1->setFont(Font("Arial", 8.25));
    PaintLightGrey(Frame1);
    place(Frame1, Twips(6330, 90, 3165, 615));

    chkBar128 = new QCheckBox("Bar 128", Frame1);
    chkBar128->setObjectName("chkBar128");
    chkBar128->setFont(Font("MS Sans Serif", 8.25, true));
    chkBar128->setChecked(true);
    place(chkBar128, Twips(90, 210, 1425, 315));

    chkBar39 = new QCheckBox("Bar 39", Frame1);
    chkBar39->setObjectName("chkBar39");
    chkBar39->setFont(Font("MS Sans Serif", 8.25, true));
    chkBar39->setChecked(true);
    place(chkBar39, Twips(1740, 180, 1395, 345));

    Frame2 = new FrameBox("BarCode 128 Properties", this);
    Frame2->setObjectName("Frame2");
    PaintLightGrey(Frame2);
    place(Frame2, Twips(1020, 840, 8805, 825));

    chkTextAlignment = new QCheckBox("Bottom Align Caption", Frame2);
    chkTextAlignment->setObjectName("chkTextAlignment");
    chkTextAlignment->setChecked(true);
    place(chkTextAlignment, Twips(360, 210, 1935, 255));

    ChkExecute = new QCheckBox("Display after Save", Frame2);
    ChkExecute->setObjectName("ChkExecute");
    ChkExecute->setChecked(true);
    place(ChkExecute, Twips(360, 540, 1935, 255));

    checkBarCaption = new QCheckBox("Bar With Caption", Frame2);
    checkBarCaption->setObjectName("checkBarCaption");
    checkBarCaption->setChecked(true);
    place(checkBarCaption, Twips(2640, 210, 1815, 255));

    Label4 = new QLabel("Text Style", Frame2);
    Label4->setObjectName("Label4");
    Label4->setFont(Font("Tahoma", 8.25));
    place(Label4, Twips(4620, 210, 975, 225));

    cboTextStyle = new QComboBox(Frame2);
    cboTextStyle->setObjectName("cboTextStyle");
    cboTextStyle->addItems({"Bold", "Italic", "BoldItalic", "UnderLine"});
    cboTextStyle->setCurrentIndex(-1);
    place(cboTextStyle, Twips(5640, 150, 975, 315));
    FitItems(cboTextStyle);

    Label5 = new QLabel("Bar Size", Frame2);
    Label5->setObjectName("Label5");
    Label5->setFont(Font("Tahoma", 8.25));
    place(Label5, Twips(6780, 210, 855, 195));

    cboBarSize = new QComboBox(Frame2);
    cboBarSize->setObjectName("cboBarSize");
    cboBarSize->addItems({"Small", "Medium", "Large"});
    cboBarSize->setCurrentIndex(-1);
    place(cboBarSize, Twips(7710, 180, 975, 315));
    FitItems(cboBarSize);

    Picture1View = new SurfaceView(Picture1(), this);
    places_.push_back({Picture1View, QRect(kPreviewLeft, 1770 / kTwipsPerPixel, 0, 0), true});
    Picture1View->setMaximumShownWidth(kClientWidth - 2 * kPreviewLeft);
    Picture2View = new SurfaceView(Picture2(), this);
    places_.push_back({Picture2View, QRect(kPreviewLeft, kPicture2Top, 0, 0), true});
    Picture2View->setMaximumShownWidth(kClientWidth - 2 * kPreviewLeft);
    Picture1View->setScreenDrawing([this](double ratio, int room) { return previews_.picture1OnScreen(ratio, room); });
    Picture2View->setScreenDrawing([this](double ratio, int room) { return previews_.picture2OnScreen(ratio, room); });

    // Under the Code 39 picture, whatever its height: what its bars leave out of the text.
    lblCode39Note = new NoteLabel(this);
    lblCode39Note->setObjectName("lblCode39Note");
    lblCode39Note->setFont(Font("MS Sans Serif", 8.25, true));
    QPalette notePalette = lblCode39Note->palette();
    notePalette.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00)); // 6.4:1 on the window's grey
    lblCode39Note->setPalette(notePalette);
    place(lblCode39Note, QRect(kPreviewLeft, kPicture2Top + Picture2().pixelHeight() + 2,
                               kClientWidth - 2 * kPreviewLeft, kNoteHeight));

    Label1 = new QLabel("Right Click Over Each Bar to Get Options", this);
    Label1->setObjectName("Label1");
    Label1->setFont(Font("Arial", 9, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    place(Label1, Twips(1560, kLabel1Top * kTwipsPerPixel, 6375, 375));
}

void Main::placeCode39Note()
{
    for (Placed& p : places_)
        if (p.widget == lblCode39Note)
            p.place.moveTop(kPicture2Top + Picture2().pixelHeight() + 2);
    fitControls();
}

void Main::place(QWidget* control, QRect where)
{
    control->setGeometry(where);
    places_.push_back({control, where});
    control->installEventFilter(this);
}

void Main::fitControls()
{
    ensurePolished();
    setFixedSize(FitPlaces(places_, this, QSize(kClientWidth, kClientHeight)));
}

void Main::fitControlsLater()
{
    // Once, after every control has taken a style sheet or font set while the window is up.
    if (fitPending_)
        return;
    fitPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            fitPending_ = false;
            fitControls();
        },
        Qt::QueuedConnection);
}

void Main::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitControlsLater();
    QWidget::changeEvent(event);
}

void Main::createMenus()
{
    mnucp = new QMenu("Copy Image", this);
    mnucp->setObjectName("mnucp");
    mnuCopyImage1 = mnucp->addAction("Copy  Bar of Code 128 to Clip Board");
    mnuCopyImage1->setObjectName("mnuCopyImage1");
    mnuSaveImage1 = mnucp->addAction("Save As");
    mnuSaveImage1->setObjectName("mnuSaveImage1");

    mnucp1 = new QMenu("Copy Image2", this);
    mnucp1->setObjectName("mnucp1");
    mnuCopyImage2 = mnucp1->addAction("Copy This Bar of Code 39 to Clip Board");
    mnuCopyImage2->setObjectName("mnuCopyImage2");
    mnuSaveImage2 = mnucp1->addAction("Save As");
    mnuSaveImage2->setObjectName("mnuSaveImage2");

    // Print: after the menus' own items, and Ctrl+P while the preview has the focus.
    const auto addPrint = [](QMenu* menu, SurfaceView* view, const char* name) {
        QAction* print = menu->addAction("Print...");
        print->setObjectName(name);
        print->setShortcut(QKeySequence::Print);
        print->setShortcutContext(Qt::WidgetShortcut);
        view->addAction(print);
        return print;
    };
    mnuPrintImage1 = addPrint(mnucp, Picture1View, "mnuPrintImage1");
    mnuPrintImage2 = addPrint(mnucp1, Picture2View, "mnuPrintImage2");

    mnuDesignImage1 = mnucp->addAction("Design Label...");
    mnuDesignImage1->setObjectName("mnuDesignImage1");
    mnuDesignImage2 = mnucp1->addAction("Design Label...");
    mnuDesignImage2->setObjectName("mnuDesignImage2");
}

void Main::connectEvents()
{
    connect(Text1, &QLineEdit::textChanged, this, &Main::onTextChanged);
    connect(cboBarSize, &QComboBox::currentIndexChanged, this, &Main::barSizeChanged);
    connect(cboTextStyle, &QComboBox::currentIndexChanged, this, &Main::refreshPreviews);
    connect(checkBarCaption, &QCheckBox::toggled, this, &Main::captionOptionChanged);
    connect(chkTextAlignment, &QCheckBox::toggled, this, &Main::captionPositionChanged);
    // A hidden preview misses the refreshes: it is drawn for the text as it shows again.
    connect(chkBar128, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            RenderBar128();
        Picture1().SetVisible(on);
    });
    connect(chkBar39, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            drawCode39();
        Picture2().SetVisible(on);
        lblCode39Note->setVisible(on);
    });

    connect(Picture1View, &SurfaceView::mousePressed, this,
            [this](Qt::MouseButton button, QPoint at) { pictureMousePressed(mnucp, button, at); });
    connect(Picture2View, &SurfaceView::mousePressed, this,
            [this](Qt::MouseButton button, QPoint at) { pictureMousePressed(mnucp1, button, at); });
    connect(Picture1View, &SurfaceView::menuRequested, this, [this](QPoint at) { showPictureMenu(mnucp, at); });
    connect(Picture2View, &SurfaceView::menuRequested, this, [this](QPoint at) { showPictureMenu(mnucp1, at); });
    connect(mnuCopyImage1, &QAction::triggered, this, [this] { pCopyToClipBoard(Picture1()); });
    connect(mnuCopyImage2, &QAction::triggered, this, [this] { pCopyToClipBoard(Picture2()); });
    connect(mnuSaveImage1, &QAction::triggered, this, [this] { saveAndDisplay(Picture1()); });
    connect(mnuSaveImage2, &QAction::triggered, this, [this] { saveAndDisplay(Picture2()); });
    connect(mnuPrintImage1, &QAction::triggered, this, [this] { printLabel(Picture1()); });
    connect(mnuPrintImage2, &QAction::triggered, this, [this] { printLabel(Picture2()); });
    connect(mnuDesignImage1, &QAction::triggered, this, [this] { designLabel(Picture1()); });
    connect(mnuDesignImage2, &QAction::triggered, this, [this] { designLabel(Picture2()); });
}

void Main::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the window whichever control has the focus: none of them takes it, so it comes
    // up to here. A dialog or menu of its own is another window and handles its Esc itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Main::eventFilter(QObject* watched, QEvent* event)
{
    // The sample text is there to be typed over: the first time the box gets the focus, however
    // it comes, the sample is selected. Queued, so a click's own placing of the cursor goes first.
    if (watched == Text1 && event->type() == QEvent::FocusIn && !text1Focused_) {
        text1Focused_ = true;
        if (Text1->text() == kDefaultText)
            QMetaObject::invokeMethod(Text1, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // A control taking a style sheet or font set while the window is up.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitControlsLater();
    return QWidget::eventFilter(watched, event);
}

void Main::showLengthNote()
{
    // A key the limit refuses changes nothing on screen; this says why, just under the box.
    QToolTip::showText(Text1->mapToGlobal(QPoint(0, Text1->height())),
                       QStringLiteral("At most %1 characters: the rest was not taken.").arg(kText1Characters), Text1,
                       QRect(), 4000);
}

void Main::onTextChanged(const QString& text)
{
    // A key the character limit refuses hands back the text as it was: nothing changed, so
    // nothing is redrawn and no error box comes back.
    if (text == refreshedText_)
        return;
    refreshPreviews();
}

void Main::refreshPreviews()
{
    refreshedText_ = Text1->text();
    // The box's text is decoded once here, for both symbols, their captions and a label saved.
    text_ = surface::Text::decoded(Text1->text().toStdString());
    // A hidden preview is not drawn; it is drawn when it shows again, so a preview on screen is
    // always the text's picture, as are its copies and saves.
    if (chkBar128->isChecked())
        RenderBar128();
    if (chkBar39->isChecked())
        drawCode39();
}

void Main::drawCode39()
{
    // The picture stays as the renderer draws it; the note says what it cannot carry.
    previews_.drawCode39(text_);
    lblCode39Note->setNote(Code39Note(text_));
}

void Main::fillRequest()
{
    preview::Options options;
    // The box says where the caption goes: checked "Bottom Align Caption" puts it below the bars.
    options.caption = !checkBarCaption->isChecked()  ? preview::CaptionPlace::None
                      : chkTextAlignment->isChecked() ? preview::CaptionPlace::Below
                                                      : preview::CaptionPlace::Above;
    options.style = static_cast<preview::TextStyle>(cboTextStyle->currentIndex() + 1);
    options.size = static_cast<preview::BarSize>(cboBarSize->currentIndex());
    request_ = preview::Code128Request(text_.utf8(), options);
}

void Main::RenderBar128()
{
    fillRequest();
    const std::int32_t result = previews_.drawCode128(request_, text_);
    // A refused character is told once, not at every key while it stays: a box up at each key
    // would swallow what is typed meanwhile.
    const std::optional<std::size_t> refused = RefusedAt(result, text_);
    const std::optional<char32_t> character =
        refused ? std::optional<char32_t>(text_.characters()[*refused]) : std::nullopt;
    if (result != 0 && !(character && character == toldRefusal_))
        showCode128Error(result);
    toldRefusal_ = character;
}

void Main::showCode128Error(std::int32_t result)
{
    const std::optional<std::size_t> refused = RefusedAt(result, text_);
    services_.showMessage(this, kAppTitle, QString::fromStdString(code128::BarcodeErrorText(result)),
                          refused ? Code128RefusalDetail(text_, *refused) : QString());
}

void Main::barSizeChanged(int index)
{
    previews_.setBarSize(index);
    placeCode39Note();
    refreshPreviews();
}

void Main::captionOptionChanged(bool checked)
{
    if (checked) {
        checkBarCaption->setText("Show Text Caption");
        chkTextAlignment->setVisible(true);
    } else {
        checkBarCaption->setText("No Caption");
        chkTextAlignment->setChecked(false);
        chkTextAlignment->setVisible(false);
    }
}

void Main::captionPositionChanged(bool checked)
{
    chkTextAlignment->setText(checked ? "Bottom Align Caption" : "Top Align Caption");
}

void Main::pictureMousePressed(QMenu* menu, Qt::MouseButton button, QPoint globalPosition)
{
    if (button == Qt::RightButton)
        showPictureMenu(menu, globalPosition);
}

void Main::showPictureMenu(QMenu* menu, QPoint globalPosition)
{
    if (!Text1->text().isEmpty())
        menu->popup(globalPosition);
}

void Main::pCopyToClipBoard(surface::PictureSurface& pic)
{
    // A deep copy: the clipboard keeps this picture whatever is drawn on the preview later.
    services_.setClipboardImage(surface::AsQImage(pic.image()).copy());
}

std::optional<QString> Main::FileSave(surface::PictureSurface& pic)
{
    services_.setBusyPointer(true);
    bool busy = true;
    auto restorePointer = [&] {
        if (busy)
            services_.setBusyPointer(false);
        busy = false;
    };

    SaveDialogSettings settings;
    settings.filterIndex = 1;
    settings.initialFolder =
        lastSaveFolder_.isEmpty() ? FirstSaveFolder(QCoreApplication::applicationDirPath()) : lastSaveFolder_;
    settings.fileName = QString::fromStdString(pic.Name());
    settings.promptOverwrite = true;
    settings.rejectReadOnly = true;
    settings.filters = {"Bitmaps (*.bmp)",   "Gif (*.gif)",       "Transparent Gif (*.gif)",
                        "PNG label (*.png)", "SVG label (*.svg)", "PDF label (*.pdf)"};

    const std::optional<SaveDialogChoice> choice = services_.runSaveDialog(this, settings);
    if (!choice) {
        restorePointer();
        return std::nullopt;
    }
    const qsizetype slash = choice->path.lastIndexOf('/');
    lastSaveFolder_ = slash >= 0 ? choice->path.left(slash + 1) : QString();
    WriteLastSaveFolder(services_.settings(), lastSaveFolder_);
    services_.processPendingEvents();

    std::optional<preview::SaveFailure> failure;
    if (choice->filterIndex >= 4 && choice->filterIndex <= 6) {
        failure = saveLabel(pic, QFile::encodeName(choice->path).toStdString(), choice->filterIndex);
    } else {
        const preview::PictureType type = choice->filterIndex == 2   ? preview::PictureType::Gif
                                          : choice->filterIndex == 3 ? preview::PictureType::TransparentGif
                                                                     : preview::PictureType::Bitmap;
        failure = preview::SavePicture(pic, QFile::encodeName(choice->path).toStdString(), type,
                                       [this] { services_.processPendingEvents(); });
    }
    restorePointer();

    if (failure) {
        services_.showMessage(this, kAppTitle,
                              QString("Error saving file: %1 - %2").arg(failure->number).arg(QString::fromLocal8Bit(failure->description)));
        return std::nullopt;
    }
    return choice->path;
}

std::optional<label::Label> Main::previewLabel(const surface::PictureSurface& pic)
{
    if (&pic == &previews_.Picture2()) {
        std::optional<label::Label> made = preview::Code39PreviewLabel(text_, pic);
        if (!made)
            services_.showMessage(this, kAppTitle, QString::fromUtf8(preview::kCode39NoLabel));
        return made;
    }
    std::int32_t error = 0;
    std::optional<label::Label> made = preview::Code128PreviewLabel(request_, text_, error);
    if (!made && error != 0)
        showCode128Error(error);
    return made;
}

void Main::printLabel(surface::PictureSurface& pic)
{
    // As the menu: nothing to print without a text.
    if (Text1->text().isEmpty())
        return;
    const std::optional<label::Label> made = previewLabel(pic);
    if (!made)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(made->caption ? made->caption->text : std::string("Barcode")));
    services_.runPrintPreview(this, printer, [label = *made](QPrinter& device) {
        // Laid out again in the printer's own dots, so every module is a whole number of them.
        label::PrintOptions options;
        options.dpi = device.resolution();
        QPainter painter(&device);
        label::PaintAtSize(painter, label::Printed(label, options), 0, 0);
    });
}

void Main::designLabel(surface::PictureSurface& pic)
{
    // As Print: a picture without a text or a label has no symbol to start a design from.
    if (Text1->text().isEmpty())
        return;
    const std::optional<label::Label> made = previewLabel(pic);
    if (!made)
        return;
    PictureDesign design;
    const bool code39 = &pic == &previews_.Picture2();
    design.symbology = code39 ? "code39" : "code128b";
    design.text = text_.utf8();
    design.moduleMm = made->moduleWidth * 25.4 / made->unitsPerInch;
    design.barHeightMm = made->barHeight * 25.4 / made->unitsPerInch;
    design.humanReadable = made->caption.has_value();
    emit designLabelRequested(design);
}

std::optional<preview::SaveFailure> Main::saveLabel(const surface::PictureSurface& pic, const std::string& path,
                                                    int filterIndex)
{
    constexpr label::Format kFormats[] = {label::Format::Png, label::Format::Svg, label::Format::Pdf};
    const label::Format format = kFormats[filterIndex - 4];
    if (&pic == &previews_.Picture2()) {
        const std::optional<label::Label> label = preview::Code39PreviewLabel(text_, pic);
        if (!label)
            return preview::SaveFailure{EINVAL, preview::kCode39NoLabel};
        return preview::WriteLabelFile(*label, format, path);
    }
    std::int32_t error = 0;
    const std::optional<label::Label> label = preview::Code128PreviewLabel(request_, text_, error);
    if (!label)
        return preview::SaveFailure{error, code128::BarcodeErrorText(error)};
    return preview::WriteLabelFile(*label, format, path);
}

void Main::saveAndDisplay(surface::PictureSurface& pic)
{
    // One save at a time: the GIF writer lets events through, and a second Save As over a
    // half-done save would open another modal dialog on top of it. Copying stays possible.
    if (!mnuSaveImage1->isEnabled())
        return;
    mnuSaveImage1->setEnabled(false);
    mnuSaveImage2->setEnabled(false);
    const std::optional<QString> saved = FileSave(pic);
    mnuSaveImage1->setEnabled(true);
    mnuSaveImage2->setEnabled(true);
    // Nothing to show after a cancel or a failed save.
    if (saved && ChkExecute->isChecked())
        services_.openWithShell(*saved);
}
