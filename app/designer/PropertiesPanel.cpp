#include "PropertiesPanel.h"

#include "BarcodePage.h"
#include "LengthBox.h"
#include "ShapePages.h"
#include "TextPage.h"

#include "designer/LabelModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace designer {

namespace {

LengthBox* Length(QWidget* parent, const char* name, double least, double most)
{
    auto* box = new LengthBox(parent);
    box->setObjectName(name);
    box->setRangeMm(least, most);
    return box;
}

} // namespace

PropertiesPanel::PropertiesPanel(LabelModel& model, PageContext context,
                                 std::function<std::optional<QString>()> chooseImage, QWidget* parent)
    : QWidget(parent), model_(model)
{
    setObjectName("properties");
    auto* layout = new QVBoxLayout(this);

    frame_ = new QWidget(this);
    auto* frameForm = new QFormLayout(frame_);
    frameForm->setContentsMargins(0, 0, 0, 0);
    x_ = Length(frame_, "x", -1000, 1000);
    y_ = Length(frame_, "y", -1000, 1000);
    width_ = Length(frame_, "width", 0, 1000);
    height_ = Length(frame_, "height", 0, 1000);
    rotate_ = new QComboBox(frame_);
    rotate_->setObjectName("rotate");
    rotate_->addItems({tr("0\u00b0"), tr("90\u00b0 clockwise"), tr("180\u00b0"), tr("270\u00b0 clockwise")});
    frameForm->addRow(tr("&Left:"), x_);
    frameForm->addRow(tr("&Top:"), y_);
    frameForm->addRow(tr("&Width:"), width_);
    frameForm->addRow(tr("Hei&ght:"), height_);
    frameForm->addRow(tr("&Rotation:"), rotate_);
    layout->addWidget(frame_);

    pages_ = new QStackedWidget(this);
    labelPage_ = new QWidget(pages_);
    labelPage_->setObjectName("labelPage");
    auto* labelForm = new QFormLayout(labelPage_);
    labelWidth_ = Length(labelPage_, "labelWidth", 1, 2000);
    labelHeight_ = Length(labelPage_, "labelHeight", 1, 2000);
    labelRadius_ = Length(labelPage_, "labelRadius", 0, 1000);
    labelForm->addRow(tr("Label &width:"), labelWidth_);
    labelForm->addRow(tr("Label hei&ght:"), labelHeight_);
    labelForm->addRow(tr("Corner &radius:"), labelRadius_);
    several_ = new QLabel(pages_);
    several_->setObjectName("severalSelected");
    several_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    barcode_ = new BarcodePage(context, pages_);
    text_ = new TextPage(context, pages_);
    shape_ = new ShapePage(context, pages_);
    line_ = new LinePage(context, pages_);
    image_ = new ImagePage(context, std::move(chooseImage), pages_);
    for (QWidget* page : {labelPage_, static_cast<QWidget*>(several_), static_cast<QWidget*>(barcode_),
                          static_cast<QWidget*>(text_), static_cast<QWidget*>(shape_), static_cast<QWidget*>(line_),
                          static_cast<QWidget*>(image_)})
        pages_->addWidget(page);
    layout->addWidget(pages_);
    layout->addStretch();

    for (ObjectPage* page : {static_cast<ObjectPage*>(barcode_), static_cast<ObjectPage*>(text_), shape_, line_, image_})
        connect(page, &ObjectPage::edited, this, &PropertiesPanel::edited);
    for (LengthBox* box : {x_, y_, width_, height_})
        connect(box, &LengthBox::edited, this, [this, box] { frameEdited(box); });
    connect(rotate_, &QComboBox::activated, this, [this] { frameEdited(rotate_); });
    for (LengthBox* box : {labelWidth_, labelHeight_, labelRadius_})
        connect(box, &LengthBox::edited, this, [this, box] { labelEdited(box); });

    connect(&model_, &LabelModel::selectionChanged, this, &PropertiesPanel::showSelection);
    connect(&model_, &LabelModel::objectsChanged, this, &PropertiesPanel::showSelection);
    connect(&model_, &LabelModel::objectChanged, this, [this](int index) {
        if (model_.selection().size() == 1 && model_.selection().front() == index)
            loadSelected();
    });
    connect(&model_, &LabelModel::labelChanged, this, &PropertiesPanel::loadSelected);
    showSelection();
}

ObjectPage* PropertiesPanel::pageOf(const document::Object& object) const
{
    switch (object.content.index()) {
    case 0: return barcode_;
    case 1: return text_;
    case 2: return shape_;
    case 3: return line_;
    default: return image_;
    }
}

void PropertiesPanel::showSelection()
{
    typingIn_ = nullptr;
    const std::vector<int>& selection = model_.selection();
    frame_->setVisible(selection.size() == 1);
    if (selection.empty()) {
        pages_->setCurrentWidget(labelPage_);
    } else if (selection.size() > 1) {
        several_->setText(tr("%n objects selected: the arrow keys move them together, Delete removes them.", "",
                             int(selection.size())));
        pages_->setCurrentWidget(several_);
    } else {
        pages_->setCurrentWidget(pageOf(model_.object(selection.front())));
    }
    loadSelected();
}

void PropertiesPanel::loadSelected()
{
    const std::vector<int>& selection = model_.selection();
    if (selection.empty()) {
        const document::Document& d = model_.document();
        if (!labelWidth_->hasFocus())
            labelWidth_->load(d.width);
        if (!labelHeight_->hasFocus())
            labelHeight_->load(d.height);
        if (!labelRadius_->hasFocus())
            labelRadius_->load(d.radius);
        return;
    }
    if (selection.size() > 1)
        return;
    const int index = selection.front();
    const document::Object& object = model_.object(index);
    for (auto [box, length] : {std::pair{x_, object.box.x}, {y_, object.box.y}, {width_, object.box.width},
                               {height_, object.box.height}})
        if (!box->hasFocus())
            box->load(length);
    rotate_->setCurrentIndex(object.rotate / 90);
    ObjectPage* page = pageOf(object);
    page->load(object);
    page->setWarnings(warningsOf(index));
}

void PropertiesPanel::setWarnings(const std::map<int, ObjectWarnings>& warnings)
{
    if (warnings == warnings_)
        return;
    warnings_ = warnings;
    if (model_.selection().size() != 1)
        return;
    const int index = model_.selection().front();
    pageOf(model_.object(index))->setWarnings(warningsOf(index));
}

ObjectWarnings PropertiesPanel::warningsOf(int index) const
{
    const auto found = warnings_.find(index);
    return found != warnings_.end() ? found->second : ObjectWarnings{};
}

void PropertiesPanel::setResults(const std::vector<document::ObjectResult>& results)
{
    std::map<int, ObjectWarnings> warnings;
    for (std::size_t i = 0; i < results.size(); ++i) {
        ObjectWarnings w;
        if (results[i].error)
            w.refusal = QString::fromStdString(results[i].error->message);
        for (const document::Problem& p : results[i].warnings)
            (p.key == "colour" ? w.colour : w.xdim).append(QString::fromStdString(p.message));
        if (w != ObjectWarnings{})
            warnings[int(i)] = w;
    }
    setWarnings(warnings);
}

void PropertiesPanel::focusMainField()
{
    if (pages_->currentWidget() == barcode_) {
        barcode_->dataEdit()->setFocus();
        barcode_->dataEdit()->selectAll();
    } else if (pages_->currentWidget() == text_) {
        text_->textEdit()->setFocus();
        text_->textEdit()->selectAll();
    }
}

void PropertiesPanel::insertField(const QString& name)
{
    if (model_.selection().size() == 1)
        pageOf(model_.object(model_.selection().front()))->insertField(name);
}

int PropertiesPanel::mergeKeyFor(QObject* control, bool typing)
{
    if (!typing) {
        typingIn_ = nullptr;
        return 0;
    }
    // A key is good while its control is the one edited and its step is still the last one.
    if (control != typingIn_ || model_.undoStack().index() != typingIndex_) {
        typingIn_ = control;
        typingKey_ = model_.newMergeKey();
    }
    return typingKey_;
}

void PropertiesPanel::edited(const document::Object& object, const QString& what, QObject* control, bool typing)
{
    // Only the page shown speaks for the selected object: its kind is the page's.
    if (model_.selection().size() != 1 || sender() != pages_->currentWidget())
        return;
    model_.change(model_.selection().front(), object, what, mergeKeyFor(control, typing));
    typingIndex_ = model_.undoStack().index();
}

void PropertiesPanel::frameEdited(QObject* control)
{
    if (model_.selection().size() != 1)
        return;
    const int index = model_.selection().front();
    document::Object object = model_.object(index);
    if (control == rotate_) {
        object.rotate = rotate_->currentIndex() * 90;
        model_.change(index, object, tr("Rotate"), mergeKeyFor(control, false));
    } else {
        auto* box = static_cast<LengthBox*>(control);
        document::Length& length = box == x_ ? object.box.x : box == y_ ? object.box.y : box == width_ ? object.box.width
                                                                                                        : object.box.height;
        length = box->length().value_or(length);
        model_.change(index, object, box == x_ || box == y_ ? tr("Move") : tr("Resize"), mergeKeyFor(control, true));
    }
    typingIndex_ = model_.undoStack().index();
}

void PropertiesPanel::labelEdited(QObject* control)
{
    const document::Document& d = model_.document();
    model_.setLabelSize(labelWidth_->length().value_or(d.width), labelHeight_->length().value_or(d.height),
                        labelRadius_->length().value_or(d.radius), mergeKeyFor(control, true));
    typingIndex_ = model_.undoStack().index();
}

} // namespace designer
