#include "TextPage.h"

#include "ColourButton.h"
#include "WarningColour.h"

#include "designer/FieldInsert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

namespace designer {

TextPage::TextPage(PageContext context, QWidget* parent) : ObjectPage(std::move(context), parent)
{
    setObjectName("textPage");
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("text");
    text_->setTabChangesFocus(true);
    // Four lines high, however tall the panel: a taller page leaves its room below the form.
    text_->setFixedHeight(text_->fontMetrics().lineSpacing() * 4);
    text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QToolButton* field = fieldButton([this](const QString& name) { insertField(name); });
    field->setObjectName("textField");
    form->addRow(tr("Te&xt:"), row({text_, field}, Qt::AlignTop));
    textWarning_ = WarningLabel(this, "textWarning");
    form->addRow(QString(), textWarning_);

    font_ = new QFontComboBox(this);
    font_->setObjectName("font");
    form->addRow(tr("Fo&nt:"), font_);
    size_ = new QDoubleSpinBox(this);
    size_->setObjectName("size");
    size_->setRange(1, 400);
    size_->setDecimals(1);
    size_->setSuffix(tr(" pt"));
    form->addRow(tr("&Size:"), size_);
    bold_ = new QCheckBox(tr("&Bold"), this);
    bold_->setObjectName("bold");
    italic_ = new QCheckBox(tr("Itali&c"), this);
    italic_->setObjectName("italic");
    auto* style = new QWidget(this);
    auto* styleLayout = new QHBoxLayout(style);
    styleLayout->setContentsMargins(0, 0, 0, 0);
    styleLayout->addWidget(bold_);
    styleLayout->addWidget(italic_);
    styleLayout->addStretch();
    form->addRow(tr("Style:"), style);
    align_ = new QComboBox(this);
    align_->setObjectName("align");
    align_->addItems({tr("Left"), tr("Centre"), tr("Right")});
    form->addRow(tr("&Alignment:"), align_);
    valign_ = new QComboBox(this);
    valign_->setObjectName("valign");
    valign_->addItems({tr("Top"), tr("Middle"), tr("Bottom")});
    form->addRow(tr("Vertical:"), valign_);
    overflow_ = new QComboBox(this);
    overflow_->setObjectName("overflow");
    overflow_->addItems({tr("Refused"), tr("Wrapped at spaces"), tr("Made smaller")});
    form->addRow(tr("When wider than its b&ox:"), overflow_);
    colour_ = new ColourButton(context_.chooseColour, false, this);
    colour_->setObjectName("textColour");
    form->addRow(tr("Colo&ur:"), colour_);

    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        const std::string typed = text_->toPlainText().toStdString();
        if (typed == text().text)
            return; // a load, not the user
        text().text = typed;
        commit(tr("Text"), true);
    });
    connect(font_, &QFontComboBox::activated, this, [this] {
        text().font = font_->currentFont().family().toStdString();
        commit(tr("Font"), false);
    });
    connect(size_, &QDoubleSpinBox::valueChanged, this, [this](double points) {
        if (size_->signalsBlocked())
            return;
        text().size = points;
        commit(tr("Font Size"), true);
    });
    connect(bold_, &QCheckBox::clicked, this, [this](bool on) {
        text().bold = on;
        commit(tr("Bold"), false);
    });
    connect(italic_, &QCheckBox::clicked, this, [this](bool on) {
        text().italic = on;
        commit(tr("Italic"), false);
    });
    connect(align_, &QComboBox::activated, this, [this](int index) {
        text().align = static_cast<document::Align>(index);
        commit(tr("Alignment"), false);
    });
    connect(valign_, &QComboBox::activated, this, [this](int index) {
        text().valign = static_cast<document::VerticalAlign>(index);
        commit(tr("Vertical Alignment"), false);
    });
    connect(overflow_, &QComboBox::activated, this, [this](int index) {
        text().overflow = static_cast<document::Overflow>(index);
        commit(tr("Overflow"), false);
    });
    connect(colour_, &ColourButton::edited, this, [this] {
        text().colour = colour_->colour().value_or(surface::kBlack);
        commit(tr("Text Colour"), false);
    });
}

void TextPage::insertField(const QString& name)
{
    QTextCursor cursor = text_->textCursor();
    const int start = cursor.selectionStart();
    const FieldInserted inserted = InsertField(text_->toPlainText(), start, name, cursor.selectionEnd() - start);
    // The model's text first: the change the edit box reports is then no edit of its own.
    text().text = inserted.text.toStdString();
    text_->setPlainText(inserted.text);
    cursor = text_->textCursor();
    cursor.setPosition(inserted.cursor);
    text_->setTextCursor(cursor);
    commit(tr("Insert Field"), false);
}

void TextPage::load(const document::Object& object)
{
    object_ = object;
    const document::Text& t = text();
    if (text_->toPlainText().toStdString() != t.text)
        text_->setPlainText(QString::fromStdString(t.text));
    const QSignalBlocker blockSize(size_);
    font_->setCurrentFont(QFont(QString::fromStdString(t.font)));
    if (!size_->hasFocus())
        size_->setValue(t.size);
    bold_->setChecked(t.bold);
    italic_->setChecked(t.italic);
    align_->setCurrentIndex(static_cast<int>(t.align));
    valign_->setCurrentIndex(static_cast<int>(t.valign));
    overflow_->setCurrentIndex(static_cast<int>(t.overflow));
    colour_->load(t.colour);
}

void TextPage::setWarnings(const ObjectWarnings& warnings)
{
    showWarning(textWarning_, warnings.refusal);
}

} // namespace designer
