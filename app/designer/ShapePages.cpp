#include "ShapePages.h"

#include "ColourButton.h"
#include "LengthBox.h"
#include "WarningColour.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace designer {

ShapePage::ShapePage(PageContext context, QWidget* parent) : ObjectPage(std::move(context), parent)
{
    setObjectName("shapePage");
    auto* form = new QFormLayout(this);
    line_ = new LengthBox(this);
    line_->setObjectName("line");
    line_->setRangeMm(0, 50);
    line_->setToolTip(tr("0 for no outline"));
    form->addRow(tr("&Outline:"), line_);
    lineColour_ = new ColourButton(context_.chooseColour, false, this);
    lineColour_->setObjectName("lineColour");
    form->addRow(tr("Outline colo&ur:"), lineColour_);
    fill_ = new ColourButton(context_.chooseColour, true, this);
    fill_->setObjectName("fill");
    form->addRow(tr("Fill:"), fill_);

    connect(line_, &LengthBox::edited, this, [this] {
        shape().line = line_->length().value_or(document::Length{});
        commit(tr("Outline"), true);
    });
    connect(lineColour_, &ColourButton::edited, this, [this] {
        shape().lineColour = lineColour_->colour().value_or(surface::kBlack);
        commit(tr("Outline Colour"), false);
    });
    connect(fill_, &ColourButton::edited, this, [this] {
        shape().fill = fill_->colour();
        commit(tr("Fill"), false);
    });
}

void ShapePage::load(const document::Object& object)
{
    object_ = object;
    if (!line_->hasFocus())
        line_->load(shape().line);
    lineColour_->load(shape().lineColour);
    fill_->load(shape().fill);
}

LinePage::LinePage(PageContext context, QWidget* parent) : ObjectPage(std::move(context), parent)
{
    setObjectName("linePage");
    auto* form = new QFormLayout(this);
    width_ = new LengthBox(this);
    width_->setObjectName("lineWidth");
    width_->setRangeMm(0.05, 50);
    form->addRow(tr("Thic&kness:"), width_);
    colour_ = new ColourButton(context_.chooseColour, false, this);
    colour_->setObjectName("ruleColour");
    form->addRow(tr("Colo&ur:"), colour_);

    connect(width_, &LengthBox::edited, this, [this] {
        line().width = width_->length().value_or(document::kDefaultLine);
        commit(tr("Line Width"), true);
    });
    connect(colour_, &ColourButton::edited, this, [this] {
        line().colour = colour_->colour().value_or(surface::kBlack);
        commit(tr("Line Colour"), false);
    });
}

void LinePage::load(const document::Object& object)
{
    object_ = object;
    if (!width_->hasFocus())
        width_->load(line().width);
    colour_->load(line().colour);
}

ImagePage::ImagePage(PageContext context, std::function<std::optional<QString>()> choose, QWidget* parent)
    : ObjectPage(std::move(context), parent)
{
    setObjectName("imagePage");
    auto* form = new QFormLayout(this);
    file_ = new QLineEdit(this);
    file_->setObjectName("imageFile");
    browse_ = new QPushButton(tr("&Choose..."), this);
    browse_->setObjectName("imageChoose");
    form->addRow(tr("Pict&ure file:"), row({file_, browse_}));
    fileWarning_ = WarningLabel(this, "imageWarning");
    form->addRow(QString(), fileWarning_);

    connect(file_, &QLineEdit::editingFinished, this, [this] {
        const std::string typed = file_->text().toStdString();
        if (typed == image().file)
            return;
        image().file = typed;
        commit(tr("Image File"), false);
    });
    connect(browse_, &QPushButton::clicked, this, [this, choose = std::move(choose)] {
        if (const std::optional<QString> path = choose()) {
            image().file = path->toStdString();
            commit(tr("Image File"), false);
        }
    });
}

void ImagePage::load(const document::Object& object)
{
    object_ = object;
    loadText(file_, QString::fromStdString(image().file));
}

void ImagePage::setWarnings(const ObjectWarnings& warnings)
{
    showWarning(fileWarning_, warnings.refusal);
}

} // namespace designer
