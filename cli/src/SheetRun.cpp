#include "SheetRun.h"

#include "Destination.h"
#include "Printable.h"
#include "Progress.h"
#include "Renderer.h"
#include "Signals.h"

#include "export/Zpl.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace cli {

namespace {

std::string Millimetres(double mm, int places = 1)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, mm);
    return text;
}

// The next row of the input: a CSV row, a line, or the one text of the command line.
std::optional<LabelRow> NextRow(const Settings& settings, BatchInput& input, bool& given)
{
    if (input.rows)
        return input.rows->next();
    if (input.lines) {
        std::optional<BatchLine> line = input.lines->next();
        if (!line)
            return std::nullopt;
        LabelRow row;
        row.row = line->number;
        row.data = std::move(line->text);
        if (line->cut)
            row.error = "text too long: more than " + std::to_string(kMaxLineBytes) + " bytes";
        return row;
    }
    if (given)
        return std::nullopt;
    given = true;
    return LabelRow{1, settings.text, {}, {}, {}, 1, {}};
}

} // namespace

int RunSheet(const Settings& settings, std::string_view inputName, BatchInput input, std::FILE* errors)
{
    const label::Sheet& sheet = *settings.sheet;
    Destination destination(settings);
    if (std::optional<std::string> refused = destination.open(settings.batch ? inputName : settings.text)) {
        std::fprintf(errors, "barcodegen: %s\n", Printable(*refused).c_str());
        return 1;
    }
    const std::string target = destination.unwritten();
    const auto write = [&destination](const char* data, std::size_t size) { return destination.write(data, size); };
    // One of the two: the sheets' PDF, or the printer's ZPL stream.
    std::optional<label::SheetPdf> pdf;
    std::optional<label::ZplStream> zpl;
    if (settings.format == Format::Zpl)
        zpl.emplace(sheet, settings.print.dpi, settings.copies, write);
    else
        pdf.emplace(sheet, settings.outline, write);
    if (pdf)
        pdf->skip(settings.skip);
    else
        zpl->skip(settings.skip);

    Renderers renderers(settings);
    // A label no module width was asked of gets the widest that fits the sheet's, within its
    // symbology's range; --fit narrows an asked one the same way.
    const bool fit = settings.fit || !settings.print.xdimMm;
    std::function<bool(const label::Label&)> fitting;
    if (fit)
        fitting = [&sheet](const label::Label& l) { return label::Fits(l, sheet); };
    bool allPlaced = true, given = false, fileSaid = false;
    std::string xdimSaid; // what -v said last of the module drawn
    std::size_t done = 0, failed = 0;
    // A batch's sheets show their progress on a terminal as a batch into a folder does.
    const bool progress = settings.batch && !settings.quiet && ::isatty(::fileno(errors));
    const auto start = std::chrono::steady_clock::now();
    auto drawn = start - std::chrono::seconds(1);
    bool shown = false;
    const auto showProgress = [&](bool last) {
        const auto now = std::chrono::steady_clock::now();
        if (!progress || (!last && now - drawn < std::chrono::milliseconds(250)))
            return;
        drawn = now;
        shown = true;
        std::fprintf(errors, "\r\033[K%s%s", ProgressLine(done, input.total, now - start, TerminalColumns(errors)).c_str(),
                     last ? "\n" : "");
        std::fflush(errors);
    };
    while (!interrupts::StopRequested()) {
        // A file or job that can no longer be written (a full disk) ends the drawing: the labels
        // after it could go nowhere.
        if (destination.failed())
            break;
        std::optional<LabelRow> row = NextRow(settings, input, given);
        if (!row)
            break;
        ++done;
        showProgress(false);
        std::string error = row->error.value_or(std::string());
        // The file column names a batch's files in a folder; here every label goes into the one file.
        // The same spreadsheet serves both, so the column is said once to go unused, not refused.
        if (row->file && !fileSaid) {
            fileSaid = true;
            std::fprintf(errors,
                         "barcodegen: warning: %s:%d: the file column is not used: it names a batch's files in a "
                         "folder (-d DIR), and a sheet is one file\n",
                         Printable(inputName).c_str(), row->row);
        }
        std::optional<label::Label> made;
        surface::Text text;
        Renderer* renderer = nullptr;
        label::XDimension used;
        bool narrowed = false;
        if (error.empty()) {
            renderer = &renderers.forSymbology(row->symbology);
            if (std::optional<std::string> problem = renderer->checkText(row->data, text))
                error = *problem;
            else
                made = renderer->makeLabel(text, error, row->caption ? &*row->caption : nullptr, fitting, &used,
                                           &narrowed);
        }
        std::optional<std::string> unpaged;
        if (made && sheet.roll)
            unpaged = PdfPageProblem(label::WidthMm(*made), label::HeightMm(*made));
        if (unpaged) {
            error = *unpaged;
        } else if (made && !label::Fits(*made, sheet)) {
            const std::string least = Millimetres(renderer->leastXDimensionMm(), 3);
            error = "the label is " + Millimetres(label::WidthMm(*made)) + " x " +
                    Millimetres(label::HeightMm(*made)) + " mm, larger than the sheet's " +
                    Millimetres(sheet.cellWidth) + " x " + Millimetres(sheet.cellHeight) + " mm labels" +
                    (fit ? " even with modules of " + least + " mm, the narrowest its symbology is read at"
                         : " (--fit narrows its modules to fit, down to " + least + " mm)");
        } else if (made && zpl) {
            const std::optional<label::NativeSymbol> native =
                settings.zplNative ? renderer->nativeSymbol(text) : std::nullopt;
            if (!zpl->add(*made, row->copies, native ? &*native : nullptr))
                error = "the label cannot be drawn in ZPL";
        } else if (made) {
            for (int copy = 0; copy < row->copies && error.empty(); ++copy)
                if (!pdf->add(*made))
                    error = "the label cannot be drawn on the sheet";
        }
        const std::string at = settings.batch ? Printable(inputName) + ":" + std::to_string(row->row) : "barcodegen";
        // What is drawn is said once, with the first label, and again with each label drawn with
        // another module (narrowed to fit, or of another symbology).
        if (error.empty() && made && fit && settings.verbose)
            if (std::string line = renderer->xDimensionLine(used, narrowed); line != xdimSaid) {
                std::fprintf(errors, "%s: %s\n", at.c_str(), line.c_str());
                xdimSaid = std::move(line);
            }
        if (error.empty() && renderer && renderer->warning())
            std::fprintf(errors, "%s: warning: %s\n", at.c_str(), Printable(*renderer->warning()).c_str());
        if (!error.empty()) {
            allPlaced = false;
            ++failed;
            if (shown)
                std::fputs("\r\033[K", errors);
            std::fprintf(errors, "%s: %s\n", at.c_str(), Printable(error).c_str());
        }
    }
    showProgress(true);
    if (const int stop = interrupts::StopRequested()) {
        std::fprintf(errors, "interrupted: %s\n", target.c_str());
        return 128 + stop;
    }
    if (settings.batch && (failed > 0 || shown))
        std::fprintf(errors, "%ld placed, %zu failed\n", pdf ? pdf->placed() : zpl->placed(), failed);
    if (const int number = input.rows ? input.rows->error() : input.lines ? input.lines->error() : 0) {
        std::fprintf(errors, "barcodegen: cannot read %s: %s; %s\n", Printable(inputName).c_str(),
                     std::strerror(number), target.c_str());
        return 1;
    }
    if (!(pdf ? pdf->finish() : zpl->finish()) && !destination.failed()) {
        std::fprintf(errors, "barcodegen: no label to put on the sheet; %s\n", target.c_str());
        return 1;
    }
    if (std::optional<std::string> failure = destination.finish()) {
        std::fprintf(errors, "barcodegen: %s\n", Printable(*failure).c_str());
        return 1;
    }
    return allPlaced ? 0 : 1;
}

} // namespace cli
