/*
 * Gives plain lines and CSV files one shape, a vector of rows held in memory; a plain line fills
 * in just the row number and the data.
 */
#include "BatchRows.h"

#include "BatchLines.h"

namespace cli {

std::optional<std::vector<LabelRow>> BatchRows(const Settings& settings, std::string_view input, std::string& error)
{
    std::vector<LabelRow> rows;
    if (!settings.csv) {
        for (BatchLine& line : SplitBatchLines(input)) {
            LabelRow row;
            row.row = line.number;
            row.data = std::move(line.text);
            rows.push_back(std::move(row));
        }
        return rows;
    }
    CsvLabelReader reader(ReadingBytes(input), settings.columns);
    // A wrong header ends the call before any row is read.
    if (std::optional<std::string> problem = reader.ReadHeader()) {
        error = *problem;
        return std::nullopt;
    }
    while (std::optional<LabelRow> row = reader.Next())
        rows.push_back(std::move(*row));
    return rows;
}

} // namespace cli
