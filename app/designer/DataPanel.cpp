#include "DataPanel.h"

#include "WarningColour.h"

#include "designer/LabelModel.h"
#include "designer/MergeSession.h"

#include "document/Fields.h"

#include <QAction>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace designer {

namespace {

QToolButton* Button(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

DataPanel::DataPanel(LabelModel& model, MergeSession& session, QWidget* parent)
    : QWidget(parent), model_(model), session_(session)
{
    setObjectName("dataPanel");
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    file_ = new QLabel(this);
    file_->setObjectName("csvName");
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    open_ = Button(this, "openCsv");
    close_ = Button(this, "closeCsv");
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(open_);
    fileRow->addWidget(close_);
    layout->addLayout(fileRow);

    columns_ = new QListWidget(this);
    columns_->setObjectName("columns");
    columns_->setToolTip(tr("Double-click (or Enter) puts the column into the selected barcode's data or text as a field"));
    columns_->setMaximumHeight(columns_->fontMetrics().lineSpacing() * 7);
    layout->addWidget(columns_);
    missing_ = WarningLabel(this, "missingColumn");
    layout->addWidget(missing_);

    auto* browse = new QHBoxLayout;
    first_ = Button(this, "firstRow");
    previous_ = Button(this, "previousRow");
    row_ = new QSpinBox(this);
    row_->setObjectName("row");
    row_->setMinimum(1);
    row_->setKeyboardTracking(false);
    of_ = new QLabel(this);
    of_->setObjectName("rowCount");
    next_ = Button(this, "nextRow");
    last_ = Button(this, "lastRow");
    browse->addWidget(first_);
    browse->addWidget(previous_);
    browse->addWidget(row_, 1);
    browse->addWidget(of_);
    browse->addWidget(next_);
    browse->addWidget(last_);
    layout->addLayout(browse);
    problem_ = WarningLabel(this, "rowProblem");
    layout->addWidget(problem_);

    auto* counter = new QFormLayout;
    start_ = new QSpinBox(this);
    start_->setObjectName("counterStart");
    start_->setRange(INT_MIN, INT_MAX);
    step_ = new QSpinBox(this);
    step_->setObjectName("counterStep");
    step_->setRange(INT_MIN, INT_MAX);
    count_ = new QSpinBox(this);
    count_->setObjectName("labelCount");
    count_->setRange(1, 1000000);
    counter->addRow(tr("{n} starts at:"), start_);
    counter->addRow(tr("{n} step:"), step_);
    counter->addRow(tr("Labels without rows:"), count_);
    layout->addLayout(counter);
    layout->addStretch();

    connect(columns_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit columnChosen(item->text()); });
    connect(row_, &QSpinBox::valueChanged, this, [this](int row) { session_.setCurrent(row - 1); });
    const auto counterEdited = [this] { session_.setCounter(start_->value(), step_->value()); };
    connect(start_, &QSpinBox::valueChanged, this, counterEdited);
    connect(step_, &QSpinBox::valueChanged, this, counterEdited);
    connect(count_, &QSpinBox::valueChanged, this, [this](int count) { session_.setCountWithoutRows(count); });

    connect(&session_, &MergeSession::rowsChanged, this, &DataPanel::showRows);
    connect(&session_, &MergeSession::currentChanged, this, &DataPanel::showCurrent);
    connect(&model_, &LabelModel::objectChanged, this, &DataPanel::showMissing);
    connect(&model_, &LabelModel::objectsChanged, this, &DataPanel::showMissing);
    showRows();
}

void DataPanel::setOpenAction(QAction* open, QAction* close)
{
    open_->setDefaultAction(open);
    close_->setDefaultAction(close);
}

void DataPanel::setBrowseActions(QAction* first, QAction* previous, QAction* next, QAction* last)
{
    first_->setDefaultAction(first);
    previous_->setDefaultAction(previous);
    next_->setDefaultAction(next);
    last_->setDefaultAction(last);
}

void DataPanel::showRows()
{
    const MergeRows* rows = session_.rows();
    file_->setText(rows ? QFileInfo(session_.path()).fileName() : tr("No CSV rows: every label alike but for {n}"));
    file_->setToolTip(session_.path());
    columns_->clear();
    if (rows)
        for (const std::string& column : rows->columns())
            columns_->addItem(QString::fromStdString(column));
    columns_->setVisible(rows != nullptr);
    count_->setEnabled(rows == nullptr);
    {
        const QSignalBlocker blocker(count_);
        count_->setValue(session_.countWithoutRows());
    }
    const QSignalBlocker blockStart(start_), blockStep(step_);
    start_->setValue(int(session_.start()));
    step_->setValue(int(session_.step()));
    showCurrent();
    showMissing();
}

void DataPanel::showCurrent()
{
    const int count = session_.labelCount();
    {
        const QSignalBlocker blocker(row_);
        row_->setMaximum(std::max(1, count));
        row_->setValue(session_.current() + 1);
    }
    of_->setText(tr("of %1").arg(count));
    const MergeRows* rows = session_.rows();
    const std::string* problem = rows && session_.current() < rows->count() ? rows->problem(session_.current()) : nullptr;
    problem_->setText(problem ? QString::fromStdString(*problem) : QString());
    problem_->setVisible(problem != nullptr);
}

void DataPanel::showMissing()
{
    // Before any label: a field naming a column the rows lack, as barcodegen refuses the run.
    const MergeRows* rows = session_.rows();
    std::optional<std::string> missing;
    if (rows) {
        missing = document::MissingColumn(model_.document(), rows->columns(), QFileInfo(session_.path()).fileName().toStdString());
    } else if (const std::vector<std::string> named = document::ColumnsNamed(model_.document()); !named.empty()) {
        std::string list;
        for (const std::string& column : named)
            list += (list.empty() ? "" : ", ") + column;
        missing = tr("The fields name the columns %1: open CSV rows that have them.").arg(QString::fromStdString(list)).toStdString();
    }
    missing_->setText(missing ? QString::fromStdString(*missing) : QString());
    missing_->setVisible(missing.has_value());
}

} // namespace designer
