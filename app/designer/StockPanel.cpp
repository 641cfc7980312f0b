#include "StockPanel.h"

#include "WarningColour.h"

#include "designer/LabelModel.h"
#include "designer/MergeSession.h"

#include "export/PaintAtSize.h"
#include "export/Stock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace designer {

namespace {

constexpr int kDpis[] = {203, 300, 600};

QString Mm(double mm) { return QString::number(mm, 'g', 4); }

bool Holds(const std::string& line, const QStringList& words)
{
    const QString text = QString::fromStdString(line);
    for (const QString& w : words)
        if (!text.contains(w, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

StockPanel::StockPanel(LabelModel& model, MergeSession& merge, QWidget* parent)
    : QWidget(parent), model_(model), merge_(merge)
{
    setObjectName("stock");
    auto* layout = new QVBoxLayout(this);
    search_ = new QLineEdit(this);
    search_->setObjectName("stockSearch");
    search_->setPlaceholderText(tr("Search: maker, part, size (Avery L7160, 63.5)"));
    search_->setToolTip(tr("Enter takes the first product found"));
    search_->setClearButtonEnabled(true);
    layout->addWidget(search_);
    list_ = new QListWidget(this);
    list_->setObjectName("stockList");
    list_->setMinimumHeight(list_->fontMetrics().lineSpacing() * 6);
    layout->addWidget(list_, 1);
    summary_ = new QLabel(this);
    summary_->setObjectName("stockSummary");
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    fit_ = new QLabel(this);
    fit_->setObjectName("stockFit");
    fit_->setWordWrap(true);
    layout->addWidget(fit_);
    fitButton_ = new QPushButton(tr("Make the Label This Size"), this);
    fitButton_->setObjectName("fitToStock");
    layout->addWidget(fitButton_);

    picture_ = new SheetPicture(this);
    layout->addWidget(picture_, 2);

    auto* form = new QFormLayout;
    firstFree_ = new QSpinBox(this);
    firstFree_->setObjectName("firstFree");
    firstFree_->setMinimum(1);
    form->addRow(tr("First free label:"), firstFree_);
    outline_ = new QCheckBox(tr("Outline each label (a trial on plain paper)"), this);
    outline_->setObjectName("outline");
    form->addRow(QString(), outline_);
    dpi_ = new QComboBox(this);
    dpi_->setObjectName("dpi");
    for (const int dpi : kDpis)
        dpi_->addItem(tr("%1 dpi").arg(dpi), dpi);
    dpi_->setCurrentIndex(1);
    dpi_->setToolTip(tr("The printer's resolution: bars are whole dots of it on the canvas and in the files"));
    form->addRow(tr("Resolution:"), dpi_);
    layout->addLayout(form);

    connect(search_, &QLineEdit::textChanged, this, &StockPanel::search);
    // Enter takes the first product found, so the stock is chosen without leaving the search.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (list_->count() > 0)
            list_->setCurrentRow(0);
    });
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            chooseSheet(item->data(Qt::UserRole).toString());
    });
    connect(fitButton_, &QPushButton::clicked, this, [this] {
        model_.setLabelSize(WithMm(model_.document().width, sheet_.cellWidth),
                            WithMm(model_.document().height, sheet_.cellHeight),
                            WithMm(model_.document().radius, sheet_.shape == label::LabelShape::Rectangle ? sheet_.radius : 0));
    });
    connect(firstFree_, &QSpinBox::valueChanged, this, [this](int position) {
        picture_->setFirstFree(position - 1);
        emit sheetChanged();
    });
    connect(picture_, &SheetPicture::firstFreeChosen, this, [this](int cell) { setFirstFree(cell); });
    connect(outline_, &QCheckBox::toggled, this, &StockPanel::sheetChanged);
    connect(dpi_, &QComboBox::currentIndexChanged, this, [this] { emit dpiChanged(dpi()); });
    connect(&model_, &LabelModel::labelChanged, this, [this] {
        showSheet();
        showFit();
    });
    const auto count = [this] { picture_->setLabels(merge_.labelCount()); };
    connect(&merge_, &MergeSession::rowsChanged, this, count);
    count();
    picture_->setDrawLabel([this](QPainter& painter, int label, const QRectF& cell) { drawLabel(painter, label, cell); });
    previewTimer_.setSingleShot(true);
    previewTimer_.setInterval(250);
    connect(&previewTimer_, &QTimer::timeout, this, [this] {
        forgetPreviews();
        picture_->update();
    });
    for (auto signal : {&LabelModel::objectsChanged, &LabelModel::labelChanged})
        connect(&model_, signal, this, &StockPanel::labelsChanged);
    connect(&model_, &LabelModel::objectChanged, this, &StockPanel::labelsChanged);
    // The sheet shows every label of the run, whichever the canvas shows.
    connect(&merge_, &MergeSession::rowsChanged, this, &StockPanel::labelsChanged);
    connect(&merge_, &MergeSession::counterChanged, this, &StockPanel::labelsChanged);

    chooseSheet(QStringLiteral("roll"));
}

void StockPanel::showEvent(QShowEvent* event)
{
    if (!listed_)
        search(search_->text());
    QWidget::showEvent(event);
}

void StockPanel::search(const QString& words)
{
    listed_ = true;
    const QStringList parts = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString chosen = QString::fromStdString(sheet_.name);
    const QSignalBlocker blocker(list_);
    list_->clear();
    const auto add = [this, &chosen](const std::string& name, const std::string& line) {
        auto* item = new QListWidgetItem(QString::fromStdString(line), list_);
        item->setData(Qt::UserRole, QString::fromStdString(name));
        item->setToolTip(QString::fromStdString(line));
        if (item->data(Qt::UserRole).toString() == chosen)
            list_->setCurrentItem(item);
    };
    for (const label::Sheet& s : label::BuiltInSheets()) {
        const std::string line = s.name + "  " + label::SheetSummary(s);
        if (Holds(line, parts))
            add(s.name, line);
    }
    std::vector<std::string> wordList;
    for (const QString& w : parts)
        wordList.push_back(w.toStdString());
    for (const label::Product* p : label::Stock::System().search(wordList))
        add(p->sheet.name, p->sheet.name + (p->description.empty() ? "" : "  " + p->description));
}

bool StockPanel::chooseSheet(const QString& name)
{
    std::string error;
    const std::optional<label::Sheet> sheet = label::SheetNamed(name.toStdString(), error);
    if (!sheet)
        return false;
    sheet_ = *sheet;
    summary_->setText(QString::fromStdString(sheet_.name + ": " + label::SheetSummary(sheet_)));
    firstFree_->setMaximum(std::max(1, sheet_.roll ? 1 : sheet_.perPage()));
    firstFree_->setEnabled(!sheet_.roll);
    showSheet();
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toString() == name && list_->currentRow() != i) {
            const QSignalBlocker blocker(list_);
            list_->setCurrentRow(i);
        }
    showFit();
    emit sheetChanged();
    return true;
}

void StockPanel::showSheet()
{
    // A roll's page is the label itself, as large as the document is.
    label::Sheet shown = sheet_;
    if (shown.roll) {
        const document::Document& d = model_.document();
        shown.pageWidth = shown.cellWidth = d.width.mm;
        shown.pageHeight = shown.cellHeight = d.height.mm;
    }
    picture_->setSheet(shown);
}

void StockPanel::showFit()
{
    const document::Document& d = model_.document();
    const bool fits = label::Fits(d.width.mm, d.height.mm, sheet_, d.radius.mm);
    const bool same = std::abs(d.width.mm - sheet_.cellWidth) < 0.05 && std::abs(d.height.mm - sheet_.cellHeight) < 0.05;
    if (sheet_.roll)
        fit_->setText(QString());
    else if (!fits)
        fit_->setText(tr("The label (%1 \u00d7 %2 mm) does not fit this stock's %3 \u00d7 %4 mm labels: no row would print.")
                          .arg(Mm(d.width.mm), Mm(d.height.mm), Mm(sheet_.cellWidth), Mm(sheet_.cellHeight)));
    else if (!same)
        fit_->setText(tr("The label (%1 \u00d7 %2 mm) is smaller than this stock's %3 \u00d7 %4 mm labels: it is centred on each.")
                          .arg(Mm(d.width.mm), Mm(d.height.mm), Mm(sheet_.cellWidth), Mm(sheet_.cellHeight)));
    else
        fit_->setText(QString());
    fit_->setVisible(!fit_->text().isEmpty());
    fitButton_->setVisible(!sheet_.roll && !same);
    QPalette p = fit_->palette();
    p.setColor(QPalette::WindowText, fits ? palette().color(QPalette::WindowText) : WarningColour(palette()));
    fit_->setPalette(p);
}

void StockPanel::labelsChanged()
{
    // Only while the picture shows: a hidden one is made afresh when it next shows.
    if (picture_->isVisible()) {
        previewTimer_.start();
        return;
    }
    previewTimer_.stop();
    forgetPreviews();
}

void StockPanel::forgetPreviews()
{
    previewBuilder_.reset();
    previews_.clear();
}

void StockPanel::drawLabel(QPainter& painter, int label, const QRectF& cell)
{
    // The picture shows a page a few hundred pixels high: a label at 72 dpi has all it can show.
    constexpr int kPreviewDpi = 72;
    if (!previewBuilder_) {
        document::RenderOptions options;
        options.dpi = kPreviewDpi;
        previewBuilder_ = std::make_unique<document::SceneBuilder>(model_.document(), options);
    }
    auto found = previews_.find(label);
    if (found == previews_.end()) {
        document::Built built = previewBuilder_->build(merge_.rowAt(label));
        found = previews_.emplace(label, built.ok() ? std::optional<label::Scene>(std::move(built.scene)) : std::nullopt).first;
    }
    const double pixelsPerMm = sheet_.roll ? cell.width() / model_.document().width.mm : cell.width() / sheet_.cellWidth;
    if (!found->second) {
        // A label that makes nothing prints nothing: its cell says so by a cross.
        painter.save();
        painter.setPen(QPen(WarningColour(palette()), 1));
        painter.drawLine(cell.topLeft(), cell.bottomRight());
        painter.drawLine(cell.topRight(), cell.bottomLeft());
        painter.restore();
        return;
    }
    const label::Scene& scene = *found->second;
    const label::CellOffset offset = label::OffsetInCell(label::WidthMm(scene), label::HeightMm(scene), sheet_);
    painter.save();
    painter.translate(cell.topLeft() + QPointF(offset.x, offset.y) * pixelsPerMm);
    const double k = pixelsPerMm * 25.4 / painter.device()->logicalDpiX();
    painter.scale(k, k);
    label::PaintAtSize(painter, scene, 0, 0);
    painter.restore();
}

int StockPanel::firstFree() const { return sheet_.roll ? 0 : firstFree_->value() - 1; }

void StockPanel::setFirstFree(int position) { firstFree_->setValue(position + 1); }

bool StockPanel::outline() const { return outline_->isChecked(); }

void StockPanel::setOutline(bool on) { outline_->setChecked(on); }

int StockPanel::dpi() const { return dpi_->currentData().toInt(); }

void StockPanel::setDpi(int dpi)
{
    const int index = dpi_->findData(dpi);
    if (index >= 0)
        dpi_->setCurrentIndex(index);
}

} // namespace designer
