#include "SheetRun.h"

#include "BatchRows.h"
#include "Renderer.h"

#include "files/ReplacementFile.h"

#include <cstdio>
#include <vector>

namespace cli {

namespace {

std::string Millimetres(double mm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", mm);
    return text;
}

} // namespace

int RunSheet(const Settings& settings, std::string_view inputName, std::string_view input, std::FILE* errors)
{
    const label::Sheet& sheet = *settings.sheet;
    files::ReplacementFile file(nullptr, settings.force ? files::Existing::Replace : files::Existing::Keep);
    files::FileError failure;
    // Opened first: a name that may not be used is known before any label is drawn.
    if (!file.Open(settings.output, failure)) {
        std::fprintf(errors, "barcodegen: %s\n", FailureText(settings.output, failure).c_str());
        return 1;
    }
    label::SheetPdf pdf(sheet, settings.outline, [&file](const char* data, std::size_t size) {
        file.Write(data, size);
        return !file.Failed();
    });
    pdf.Skip(settings.skip);

    std::vector<LabelRow> rows;
    if (settings.batch) {
        std::string problem;
        std::optional<std::vector<LabelRow>> read = BatchRows(settings, input, problem);
        if (!read) {
            std::fprintf(errors, "%.*s:%s\n", int(inputName.size()), inputName.data(), problem.c_str());
            return 1;
        }
        rows = std::move(*read);
    } else {
        rows.push_back(LabelRow{1, settings.text, {}, {}, {}, 1, {}});
    }
    Renderers renderers(settings);
    bool allPlaced = true;
    for (const LabelRow& row : rows) {
        std::string error = row.error.value_or(std::string());
        std::optional<label::Label> made;
        if (error.empty())
            made = renderers.For(row.symbology).MakeLabel(row.data, error, row.caption ? &*row.caption : nullptr);
        if (made && !label::Fits(*made, sheet)) {
            error = "the label is " + Millimetres(label::WidthMm(*made)) + " x " +
                    Millimetres(label::HeightMm(*made)) + " mm, larger than the sheet's " +
                    Millimetres(sheet.cellWidth) + " x " + Millimetres(sheet.cellHeight) + " mm labels";
        } else if (made) {
            for (int copy = 0; copy < row.copies && error.empty(); ++copy)
                if (!pdf.Add(*made))
                    error = "the label cannot be drawn on the sheet";
        }
        if (!error.empty()) {
            allPlaced = false;
            if (settings.batch)
                std::fprintf(errors, "%.*s:%d: %s\n", int(inputName.size()), inputName.data(), row.row,
                             error.c_str());
            else
                std::fprintf(errors, "barcodegen: %s\n", error.c_str());
        }
    }
    if (!pdf.Finish()) {
        if (!file.Failed()) {
            std::fprintf(errors, "barcodegen: no label to put on the sheet; %s not written\n", settings.output.c_str());
            return 1;
        }
    }
    if (!file.Commit(failure)) {
        std::fprintf(errors, "barcodegen: %s\n", FailureText(settings.output, failure).c_str());
        return 1;
    }
    return allPlaced ? 0 : 1;
}

} // namespace cli
