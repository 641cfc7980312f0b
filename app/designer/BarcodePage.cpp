#include "BarcodePage.h"

#include "ColourButton.h"
#include "LengthBox.h"
#include "WarningColour.h"

#include "designer/FieldInsert.h"
#include "symbols/Symbologies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace designer {

namespace {

// The name a symbology goes by, as its description opens: "EAN-13", "QR Code".
QString ShownName(const symbols::SymbologyName& name)
{
    const std::string accepts = name.accepts;
    const std::size_t end = accepts.find_first_of(":,");
    return QString::fromStdString(accepts.substr(0, end));
}

bool IsCode128Family(const symbols::SymbologyName* name)
{
    return name && (name->symbology == symbols::Symbology::Code128 || name->symbology == symbols::Symbology::Code128B);
}

bool IsLibrary(const symbols::SymbologyName* name, std::initializer_list<symbols::Kind> kinds)
{
    if (!name || name->symbology != symbols::Symbology::Library)
        return false;
    for (const symbols::Kind kind : kinds)
        if (name->kind == kind)
            return true;
    return false;
}

} // namespace

BarcodePage::BarcodePage(PageContext context, QWidget* parent) : ObjectPage(std::move(context), parent)
{
    setObjectName("barcodePage");
    form_ = new QFormLayout(this);
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    symbology_ = new QComboBox(this);
    symbology_->setObjectName("symbology");
    for (const symbols::SymbologyName& name : symbols::SymbologyNames()) {
        symbology_->addItem(ShownName(name), QString::fromLatin1(name.name));
        symbology_->setItemData(symbology_->count() - 1, QString::fromUtf8(name.accepts), Qt::ToolTipRole);
    }
    form_->addRow(tr("S&ymbology:"), symbology_);

    data_ = new QLineEdit(this);
    data_->setObjectName("data");
    data_->setPlaceholderText(tr("what the symbol encodes"));
    QToolButton* dataField = fieldButton([this](const QString& field) { insertField(field); });
    dataField->setObjectName("dataField");
    dataWarning_ = WarningLabel(this, "dataWarning");
    form_->addRow(tr("Dat&a:"), withWarning(row({data_, dataField}), dataWarning_));

    caption_ = new QLineEdit(this);
    caption_->setObjectName("caption");
    caption_->setPlaceholderText(tr("the data"));
    form_->addRow(tr("&Printed text:"), caption_);

    xdim_ = new LengthBox(this);
    xdim_->setObjectName("xdim");
    xdim_->setRangeMm(0.05, 10);
    xdim_->setAutomatic(tr("Symbology's default"));
    xdim_->setToolTip(tr("At its least the box asks for no X-dimension of its own: the symbology's default is "
                         "then printed, GS1's target size for a GS1 symbology (0.33 mm for EAN-13), 0.53 mm for "
                         "the others"));
    xdimUnit_ = new QComboBox(this);
    xdimUnit_->setObjectName("xdimUnit");
    xdimUnit_->addItems({tr("mm"), tr("mils")});
    fit_ = new QCheckBox(tr("Fit bo&x"), this);
    fit_->setObjectName("fit");
    fit_->setToolTip(tr("The widest whole-dot X-dimension whose symbol fits the box"));
    xdimWarning_ = WarningLabel(this, "xdimWarning");
    form_->addRow(tr("X-di&mension:"), withWarning(row({xdim_, xdimUnit_, fit_}), xdimWarning_));

    barHeight_ = new LengthBox(this);
    barHeight_->setObjectName("barHeight");
    barHeight_->setRangeMm(0.5, 500);
    barHeight_->setAutomatic(tr("Fill the box"));
    form_->addRow(tr("&Bar height:"), barHeight_);

    quiet_ = new QSpinBox(this);
    quiet_->setObjectName("quiet");
    quiet_->setRange(-1, 100);
    quiet_->setSpecialValueText(tr("Standard"));
    quiet_->setSuffix(tr(" modules"));
    form_->addRow(tr("&Quiet zone:"), quiet_);

    humanReadable_ = new QCheckBox(tr("Huma&n-readable text"), this);
    humanReadable_->setObjectName("humanReadable");
    form_->addRow(QString(), humanReadable_);

    textPosition_ = new QComboBox(this);
    textPosition_->setObjectName("textPosition");
    textPosition_->addItems({tr("Below the bars"), tr("Above the bars")});
    form_->addRow(tr("Text p&osition:"), textPosition_);
    textStyle_ = new QComboBox(this);
    textStyle_->setObjectName("textStyle");
    textStyle_->addItems({tr("Plain"), tr("Bold"), tr("Italic"), tr("Bold italic"), tr("Underline")});
    form_->addRow(tr("Text &style:"), textStyle_);
    textSize_ = new QDoubleSpinBox(this);
    textSize_->setObjectName("textSize");
    textSize_->setRange(0, 500);
    textSize_->setDecimals(1);
    textSize_->setSpecialValueText(tr("Scaled with the module"));
    textSize_->setSuffix(tr(" pt"));
    form_->addRow(tr("Text si&ze:"), textSize_);

    ecc_ = new QComboBox(this);
    ecc_->setObjectName("ecc");
    form_->addRow(tr("Error &correction:"), ecc_);
    version_ = new QSpinBox(this);
    version_->setObjectName("version");
    version_->setRange(0, 40);
    version_->setSpecialValueText(tr("Smallest that holds the data"));
    form_->addRow(tr("Si&ze (version):"), version_);
    checkDigits_ = new QCheckBox(tr("Add missing chec&k digits"), this);
    checkDigits_->setObjectName("checkDigits");
    form_->addRow(QString(), checkDigits_);

    colour_ = new ColourButton(context_.chooseColour, false, this);
    colour_->setObjectName("barcodeColour");
    form_->addRow(tr("Bar colo&ur:"), colour_);
    background_ = new ColourButton(context_.chooseColour, true, this);
    background_->setObjectName("barcodeBackground");
    form_->addRow(tr("Background:"), background_);
    textColour_ = new ColourButton(context_.chooseColour, true, this);
    textColour_->setObjectName("barcodeTextColour");
    form_->addRow(tr("Text colour:"), textColour_);
    colourWarning_ = WarningLabel(this, "colourWarning");
    form_->addRow(QString(), colourWarning_);

    connect(symbology_, &QComboBox::activated, this, [this] {
        barcode().symbology = symbology_->currentData().toString().toStdString();
        showOptionsOf(barcode().symbology);
        commit(tr("Symbology"), false);
    });
    connect(data_, &QLineEdit::textEdited, this, [this](const QString& text) {
        barcode().data = text.toStdString();
        commit(tr("Data"), true);
    });
    connect(caption_, &QLineEdit::textEdited, this, [this](const QString& text) {
        barcode().caption = text.isEmpty() ? std::nullopt : std::optional<std::string>(text.toStdString());
        commit(tr("Printed Text"), true);
    });
    connect(xdim_, &LengthBox::edited, this, [this] {
        barcode().xdim = xdim_->length();
        commit(tr("X-dimension"), true);
    });
    connect(xdimUnit_, &QComboBox::activated, this, [this](int index) {
        xdim_->setShown(index == 1 ? LengthBox::Shown::Mil : LengthBox::Shown::Mm);
    });
    connect(fit_, &QCheckBox::clicked, this, [this](bool on) {
        barcode().fit = on;
        // The fit chooses the module: a document holds one or the other, never both.
        if (on)
            barcode().xdim.reset();
        showXDimensionChoice();
        commit(tr("Fit Box"), false);
    });
    connect(barHeight_, &LengthBox::edited, this, [this] {
        barcode().barHeight = barHeight_->length();
        commit(tr("Bar Height"), true);
    });
    connect(quiet_, &QSpinBox::valueChanged, this, [this](int modules) {
        if (quiet_->signalsBlocked())
            return;
        barcode().quiet = modules < 0 ? std::nullopt : std::optional<int>(modules);
        commit(tr("Quiet Zone"), true);
    });
    connect(textSize_, &QDoubleSpinBox::valueChanged, this, [this](double points) {
        if (textSize_->signalsBlocked())
            return;
        // Under a point is no size a document takes: the symbology's own, scaled with its module.
        barcode().fontSize = points < 1 ? std::nullopt : std::optional<double>(points);
        commit(tr("Text Size"), true);
    });
    connect(humanReadable_, &QCheckBox::clicked, this, [this](bool on) {
        barcode().humanReadable = on;
        commit(tr("Human-readable Text"), false);
    });
    connect(textPosition_, &QComboBox::activated, this, [this](int index) {
        barcode().textPosition = index == 1 ? document::TextPosition::Above : document::TextPosition::Below;
        commit(tr("Text Position"), false);
    });
    connect(textStyle_, &QComboBox::activated, this, [this](int index) {
        barcode().textStyle = static_cast<document::TextStyle>(index);
        commit(tr("Text Style"), false);
    });
    connect(ecc_, &QComboBox::activated, this, [this](int index) {
        barcode().ecc = static_cast<document::Ecc>(index);
        commit(tr("Error Correction"), false);
    });
    connect(version_, &QSpinBox::valueChanged, this, [this](int version) {
        if (version_->signalsBlocked())
            return;
        barcode().version = version;
        commit(tr("Version"), true);
    });
    connect(checkDigits_, &QCheckBox::clicked, this, [this](bool on) {
        barcode().checkDigits = on;
        commit(tr("Check Digits"), false);
    });
    connect(colour_, &ColourButton::edited, this, [this] {
        barcode().colour = colour_->colour().value_or(surface::kBlack);
        commit(tr("Bar Colour"), false);
    });
    connect(background_, &ColourButton::edited, this, [this] {
        barcode().background = background_->colour();
        commit(tr("Background"), false);
    });
    connect(textColour_, &ColourButton::edited, this, [this] {
        barcode().textColour = textColour_->colour();
        commit(tr("Text Colour"), false);
    });
}

void BarcodePage::insertField(const QString& name)
{
    const int start = data_->hasSelectedText() ? data_->selectionStart() : data_->cursorPosition();
    const FieldInserted inserted = InsertField(data_->text(), start, name, int(data_->selectedText().size()));
    data_->setText(inserted.text);
    data_->setCursorPosition(inserted.cursor);
    barcode().data = inserted.text.toStdString();
    commit(tr("Insert Field"), false);
}

void BarcodePage::load(const document::Object& object)
{
    object_ = object;
    const document::Barcode& b = barcode();
    const QSignalBlocker blockQuiet(quiet_), blockVersion(version_), blockTextSize(textSize_);
    const int symbology = symbology_->findData(QString::fromStdString(b.symbology));
    symbology_->setCurrentIndex(symbology);
    loadText(data_, QString::fromStdString(b.data));
    loadText(caption_, QString::fromStdString(b.caption.value_or(std::string())));
    showXDimensionChoice();
    if (!xdim_->hasFocus())
        xdim_->load(b.xdim);
    if (b.xdim && b.xdim->unit == document::Unit::Mil && xdimUnit_->currentIndex() != 1) {
        xdimUnit_->setCurrentIndex(1);
        xdim_->setShown(LengthBox::Shown::Mil);
    }
    fit_->setChecked(b.fit);
    if (!barHeight_->hasFocus())
        barHeight_->load(b.barHeight);
    quiet_->setValue(b.quiet.value_or(-1));
    if (!textSize_->hasFocus())
        textSize_->setValue(b.fontSize.value_or(0));
    humanReadable_->setChecked(b.humanReadable);
    textPosition_->setCurrentIndex(b.textPosition == document::TextPosition::Above ? 1 : 0);
    textStyle_->setCurrentIndex(static_cast<int>(b.textStyle));
    version_->setValue(b.version);
    checkDigits_->setChecked(b.checkDigits);
    colour_->load(b.colour);
    background_->load(b.background);
    textColour_->load(b.textColour);
    showOptionsOf(b.symbology);
    ecc_->setCurrentIndex(static_cast<int>(b.ecc));
}

void BarcodePage::showXDimensionChoice()
{
    // Without a length of its own the box says who chooses the module instead.
    const bool fit = barcode().fit;
    xdim_->setAutomatic(fit ? tr("Fitted to the box") : tr("Symbology's default"));
    xdim_->setEnabled(!fit);
}

void BarcodePage::showOptionsOf(const std::string& symbology)
{
    using K = symbols::Kind;
    const symbols::SymbologyName* name = symbols::SymbologyNamed(symbology);
    const bool code128 = IsCode128Family(name);
    const bool twoDimensional = IsLibrary(name, {K::Qr, K::DataMatrix, K::Gs1DataMatrix, K::Pdf417, K::Aztec});
    const bool qr = IsLibrary(name, {K::Qr});
    const bool aztec = IsLibrary(name, {K::Aztec});
    const bool gs1 = (name && name->symbology == symbols::Symbology::Gs1_128) || IsLibrary(name, {K::Gs1DataMatrix});

    form_->setRowVisible(caption_, code128);
    form_->setRowVisible(humanReadable_, !twoDimensional);
    form_->setRowVisible(textPosition_, code128);
    form_->setRowVisible(textStyle_, code128);
    form_->setRowVisible(textColour_, !twoDimensional);
    form_->setRowVisible(textSize_, !twoDimensional);
    form_->setRowVisible(barHeight_, !twoDimensional);
    form_->setRowVisible(ecc_, qr || aztec);
    form_->setRowVisible(version_, qr);
    form_->setRowVisible(checkDigits_, gs1);
    if (qr || aztec) {
        const QStringList levels = qr ? QStringList{tr("Default"), tr("L (7 %)"), tr("M (15 %)"), tr("Q (25 %)"), tr("H (30 %)")}
                                      : QStringList{tr("Default"), tr("10 %"), tr("23 %"), tr("36 %"), tr("50 %")};
        const int index = static_cast<int>(barcode().ecc);
        ecc_->clear();
        ecc_->addItems(levels);
        ecc_->setCurrentIndex(index);
    }
}

void BarcodePage::setWarnings(const ObjectWarnings& warnings)
{
    showWarning(dataWarning_, warnings.refusal);
    showWarning(xdimWarning_, warnings.xdim);
    showWarning(colourWarning_, warnings.colour);
}

} // namespace designer
