#include "Output.h"

#include "CellShape.h"

#include "designer/MergeSession.h"

#include "export/PaintAtSize.h"
#include "files/ReplacementFile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cstring>

namespace designer {

namespace {

constexpr double kMmPerInch = 25.4;

// Each label of the run in order, as the document makes it for its row; a label that makes
// nothing (a row the reader could not take apart, an object refused) is told and left out.
// `put` places a label; it says why it could not.
void ForEachLabel(const Labels& labels, int dpi,
                  const std::function<std::optional<std::string>(const label::Scene&)>& put, Made& made)
{
    document::RenderOptions options;
    options.dpi = dpi;
    const document::SceneBuilder builder(*labels.document, options);
    const MergeSession& merge = *labels.merge;
    const MergeRows* rows = merge.rows();
    for (int i = 0; i < merge.labelCount(); ++i) {
        const std::string where = rows ? rows->name() + ":" + std::to_string(rows->sheetRow(i)) + ": "
                                       : "label " + std::to_string(i + 1) + ": ";
        if (const std::string* problem = rows ? rows->problem(i) : nullptr) {
            made.failures.push_back(*problem);
            continue;
        }
        const document::Built built = builder.build(merge.rowAt(i));
        if (const std::optional<std::string> error = built.error()) {
            made.failures.push_back(where + *error);
            continue;
        }
        // A row's copies column asks for its label that many times, one cell each.
        const int copies = rows ? rows->copies(i) : 1;
        for (int copy = 0; copy < copies; ++copy) {
            if (const std::optional<std::string> refused = put(built.scene)) {
                made.failures.push_back(where + *refused);
                break;
            }
            ++made.labels;
        }
    }
}

std::string Reason(const std::string& path, const files::FileError& error)
{
    return path + ": " + error.description;
}

} // namespace

std::optional<std::string> WriteFile(const std::string& path, const std::string& bytes)
{
    if (const std::optional<files::FileError> error = files::ReplaceFileWith(path, bytes))
        return Reason(path, *error);
    return std::nullopt;
}

std::optional<std::string> ExportLabel(const label::Scene& scene, label::Format format, const std::string& path)
{
    const std::string bytes = label::FileBytes(scene, format);
    if (bytes.empty())
        return path + ": the label cannot be made as this file (too large a picture?)";
    return WriteFile(path, bytes);
}

std::optional<std::string> ExportSheets(const Labels& labels, int dpi, const std::string& path, Made& made)
{
    files::ReplacementFile file;
    files::FileError error;
    if (!file.open(path, error))
        return Reason(path, error);
    label::SheetPdf pdf(labels.sheet, labels.outline, [&file](const char* data, std::size_t size) {
        file.write(data, size);
        return !file.failed();
    });
    pdf.skip(labels.skip);
    ForEachLabel(
        labels, dpi,
        [&](const label::Scene& scene) -> std::optional<std::string> {
            if (std::optional<std::string> large = label::WhyNotInCell(scene, labels.sheet))
                return large;
            if (!pdf.add(scene))
                return std::string("the label cannot be drawn on the page");
            return std::nullopt;
        },
        made);
    if (!pdf.finish()) {
        if (file.failed() && !file.commit(error))
            return Reason(path, error);
        return path + ": no label to put on the pages";
    }
    if (!file.commit(error))
        return Reason(path, error);
    return std::nullopt;
}

void SetUpPage(QPrinter& printer, const label::Sheet& sheet, double labelWidthMm, double labelHeightMm)
{
    const double width = sheet.roll ? labelWidthMm : sheet.pageWidth;
    const double height = sheet.roll ? labelHeightMm : sheet.pageHeight;
    // A page wider than high is its portrait size turned, as printers and their dialogs take it.
    const bool wide = width > height;
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Millimeter,
                         QString::fromStdString(sheet.roll ? std::string() : sheet.paper), QPageSize::FuzzyMatch);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}

Made PrintLabels(QPrinter& printer, const Labels& labels)
{
    Made made;
    QPainter painter(&printer);
    if (!painter.isActive()) {
        made.failures.push_back("the printer cannot be drawn on");
        return made;
    }
    const int dpi = printer.resolution();
    const double dotsPerMm = dpi / kMmPerInch;
    const label::Sheet& sheet = labels.sheet;
    // Where the printer does not make copies itself, the run is drawn again, from a new sheet.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    long pageOnPaper = -1; // the page being drawn, counted over every copy
    long firstPageOfCopy = 0;
    const auto outline = [&] {
        if (!labels.outline || sheet.roll)
            return;
        painter.save();
        painter.setPen(QPen(QColor(0x99, 0x99, 0x99), std::max(1.0, 0.1 * dotsPerMm)));
        painter.setBrush(Qt::NoBrush);
        for (int cell = 0; cell < sheet.perPage(); ++cell) {
            const label::CellPlace place = label::PlaceOf(sheet, cell);
            painter.drawPath(CellShape(sheet, QRectF(place.x * dotsPerMm, place.y * dotsPerMm, sheet.cellWidth * dotsPerMm,
                                                     sheet.cellHeight * dotsPerMm),
                                       dotsPerMm));
        }
        painter.restore();
    };
    for (int copy = 0; copy < copies; ++copy) {
        long position = copy == 0 ? labels.skip : 0;
        firstPageOfCopy = pageOnPaper + 1;
        Made run;
        ForEachLabel(
            labels, dpi,
            [&](const label::Scene& scene) -> std::optional<std::string> {
                if (std::optional<std::string> large = label::WhyNotInCell(scene, sheet))
                    return large;
                const label::CellPlace place = label::PlaceOf(sheet, position++);
                const long page = firstPageOfCopy + place.page;
                while (pageOnPaper < page) {
                    if (pageOnPaper >= 0)
                        printer.newPage();
                    ++pageOnPaper;
                    outline();
                }
                const label::CellOffset offset =
                    label::OffsetInCell(label::WidthMm(scene), label::HeightMm(scene), sheet);
                label::PaintAtSize(painter, scene, (place.x + offset.x) * dotsPerMm, (place.y + offset.y) * dotsPerMm);
                return std::nullopt;
            },
            run);
        made.labels += run.labels;
        if (copy == 0)
            made.failures = std::move(run.failures);
    }
    return made;
}

} // namespace designer
