#include "SheetRun.h"

#include "BatchLines.h"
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

    std::vector<BatchLine> lines;
    if (settings.batch)
        lines = SplitBatchLines(input);
    else
        lines.push_back({1, settings.text});
    Renderer renderer(settings);
    bool allPlaced = true;
    for (const BatchLine& line : lines) {
        std::string error;
        const std::optional<label::Label> made = renderer.MakeLabel(line.text, error);
        if (made && !pdf.Add(*made)) {
            error = label::Fits(*made, sheet)
                        ? "the label cannot be drawn on the sheet"
                        : "the label is " + Millimetres(label::WidthMm(*made)) + " x " +
                              Millimetres(label::HeightMm(*made)) + " mm, larger than the sheet's " +
                              Millimetres(sheet.cellWidth) + " x " + Millimetres(sheet.cellHeight) + " mm labels";
        }
        if (!error.empty()) {
            allPlaced = false;
            if (settings.batch)
                std::fprintf(errors, "%.*s:%d: %s\n", int(inputName.size()), inputName.data(), line.number,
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
