#include "DesignerWindow.h"

#include "Canvas.h"
#include "Output.h"
#include "SaveName.h"
#include "StockPanel.h"

#include "designer/CommandLine.h"
#include "document/Fields.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStatusBar>

namespace designer {

namespace {

// The Export dialog's file types, in the order of LabelRun::Kind.
const QStringList kExportFilters = {
    QStringLiteral("PNG picture of the label shown (*.png)"),
    QStringLiteral("SVG of the label shown (*.svg)"),
    QStringLiteral("PDF of the label shown (*.pdf)"),
    QStringLiteral("PDF of every label on the stock (*.pdf)"),
};
const char* const kSuffixes[] = {"png", "svg", "pdf", "pdf"};

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

Labels DesignerWindow::labelsOfRun() const
{
    Labels labels;
    labels.document = &model_.document();
    labels.merge = &merge_;
    labels.sheet = stock_->sheet();
    labels.skip = stock_->firstFree();
    labels.outline = stock_->outline();
    return labels;
}

LabelRun DesignerWindow::runOf(int kind, const QString& path) const
{
    LabelRun run;
    run.kind = static_cast<LabelRun::Kind>(kind);
    run.document = Local(path_);
    run.rows = merge_.rows() ? Local(merge_.path()) : std::string();
    run.dpi = stock_->dpi();
    run.output = Local(path);
    if (run.kind == LabelRun::Kind::Sheet) {
        run.start = merge_.start();
        run.step = merge_.step();
        run.count = merge_.labelCount();
        run.sheet = stock_->sheet().name;
        run.skip = stock_->firstFree();
        run.outline = stock_->outline();
        return run;
    }
    // The label shown: its row's values for the columns the fields name, and its number.
    const document::Row row = merge_.rowAt(merge_.current());
    if (merge_.rows())
        for (const std::string& column : document::ColumnsNamed(model_.document()))
            if (const std::string* value = row.column(column))
                run.values.emplace_back(column, *value);
    run.rows.clear();
    run.start = row.number;
    return run;
}

void DesignerWindow::exportLabels()
{
    SaveDialogSettings settings;
    settings.filters = kExportFilters;
    settings.filterIndex = lastExportKind_ >= 0 ? lastExportKind_ + 1 : 4;
    settings.initialFolder = lastExportPath_.isEmpty() ? documentFolder() : QFileInfo(lastExportPath_).absolutePath();
    const QString base = path_.isEmpty() ? tr("label") : QFileInfo(path_).completeBaseName();
    settings.fileName = base + QLatin1Char('.') + QLatin1String(kSuffixes[settings.filterIndex - 1]);
    const std::optional<SaveDialogChoice> choice = services_.runSaveDialog(this, settings);
    if (!choice || choice->filterIndex < 1 || choice->filterIndex > int(kExportFilters.size()))
        return;
    const int kind = choice->filterIndex - 1;
    // A name that says another of our types (a label document's too) would mislead whoever opens it.
    const TypedName named = NameForType(choice->path, choice->filterIndex, kExportFilters + QStringList{documentFilter()});
    if (!named.clash.isEmpty()) {
        tell(tr("%1 ends in .%2, but the type chosen is %3: nothing was written.")
                 .arg(QFileInfo(choice->path).fileName(), QFileInfo(choice->path).suffix(),
                      QString::fromLatin1(kSuffixes[kind]).toUpper()));
        return;
    }
    const QString& path = named.path;

    std::optional<std::string> failure;
    Made made;
    if (kind == int(LabelRun::Kind::Sheet)) {
        failure = ExportSheets(labelsOfRun(), stock_->dpi(), Local(path), made);
    } else {
        // The label shown, at the resolution chosen: the canvas's own scene, all made; else its
        // first refused object, as barcodegen names it.
        const auto& results = canvas_->scenes().results();
        for (std::size_t i = 0; i < results.size() && !failure; ++i)
            if (results[i].error)
                failure = document::PathOf(i, results[i].error->key) + ": " + results[i].error->message;
        if (!failure) {
            constexpr label::Format kFormats[] = {label::Format::Png, label::Format::Svg, label::Format::Pdf};
            failure = ExportLabel(canvas_->scenes().scene(), kFormats[kind], Local(path));
            made.labels = failure ? 0 : 1;
        }
    }
    if (failure) {
        tell(tr("Nothing was exported: %1").arg(QString::fromStdString(*failure)));
        return;
    }
    lastExportKind_ = kind;
    lastExportPath_ = path;
    const QString labels = made.labels == 1 ? tr("1 label") : tr("%1 labels").arg(made.labels);
    statusBar()->showMessage(tr("%1 exported to %2").arg(labels, QFileInfo(path).fileName()), 5000);
    tellFailures(made.failures, made.labels);
}

void DesignerWindow::printLabels()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(path_.isEmpty() ? tr("Label") : QFileInfo(path_).completeBaseName());
    SetUpPage(printer, stock_->sheet(), model_.document().width.mm, model_.document().height.mm);
    Made made;
    bool painted = false;
    services_.runPrintPreview(this, printer, [&](QPrinter& device) {
        made = PrintLabels(device, labelsOfRun());
        painted = true;
    });
    if (painted)
        tellFailures(made.failures, made.labels);
}

void DesignerWindow::copyCommandLine()
{
    // The command renders the document as saved: unsaved work is saved first.
    if ((path_.isEmpty() || isModified()) && !save())
        return;
    const int kind = lastExportKind_ >= 0 ? lastExportKind_ : int(LabelRun::Kind::Sheet);
    const QString output = !lastExportPath_.isEmpty()
                               ? lastExportPath_
                               : QFileInfo(path_).absolutePath() + QLatin1Char('/') + QFileInfo(path_).completeBaseName() +
                                     QStringLiteral(".pdf");
    const QString line = QString::fromStdString(CommandLineOf(runOf(kind, output)));
    services_.setClipboardText(line);
    statusBar()->showMessage(tr("Copied: %1").arg(line), 8000);
}

void DesignerWindow::tellFailures(const std::vector<std::string>& failures, long made)
{
    if (failures.empty())
        return;
    // The first few say what to mend; the count says how many.
    constexpr std::size_t kShown = 8;
    QStringList lines;
    for (std::size_t i = 0; i < failures.size() && i < kShown; ++i)
        lines.append(QString::fromStdString(failures[i]));
    if (failures.size() > kShown)
        lines.append(tr("... and %1 more").arg(failures.size() - kShown));
    tell(tr("%1 of %2 labels were left out:\n%3")
             .arg(failures.size())
             .arg(failures.size() + std::size_t(made))
             .arg(lines.join(QLatin1Char('\n'))));
}

} // namespace designer
