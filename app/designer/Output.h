#pragma once

#include "document/Document.h"
#include "document/Scene.h"
#include "export/Label.h"
#include "export/Sheet.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace designer {

class MergeSession;

// The labels of a run: the document, where its fields come from, and where the labels go.
struct Labels {
    const document::Document* document = nullptr;
    const MergeSession* merge = nullptr;
    label::Sheet sheet;
    int skip = 0;
    bool outline = false;
};

// What a run made and what it could not: one line a label left out, in the file's and rows'
// terms ("rows.csv:5: objects[2].data: ...").
struct Made {
    long labels = 0;
    std::vector<std::string> failures;
};

// Writes the file's bytes at `path` through the one file-replacement unit: an old file there
// survives a failure. The reason, or nothing.
std::optional<std::string> WriteFile(const std::string& path, const std::string& bytes);

// One label as a PNG (at its scene's dots), SVG or PDF file.
std::optional<std::string> ExportLabel(const label::Scene& scene, label::Format format, const std::string& path);

// Every label of the run on its stock as one PDF, as barcodegen --template --sheet makes it.
// `made` tells the labels placed and the ones left out. The reason the file is not written, or
// nothing.
std::optional<std::string> ExportSheets(const Labels& labels, int dpi, const std::string& path, Made& made);

// Every label of the run on the printer's pages at its own resolution: the stock's page and
// cells (a roll: a page the label's size), copies as the print dialog asks.
Made PrintLabels(QPrinter& printer, const Labels& labels);
// The page the printer is to take for this stock and label, before the dialog opens.
void SetUpPage(QPrinter& printer, const label::Sheet& sheet, double labelWidthMm, double labelHeightMm);

} // namespace designer
