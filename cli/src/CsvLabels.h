#pragma once

#include "CsvReader.h"
#include "Settings.h"
#include "Symbologies.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// What one row of a CSV batch asks for: the data to encode and, where its columns give them,
// the caption printed instead of the data, the file's name, the symbology and the copies.
struct LabelRow {
    int row = 0;
    std::string data;
    std::optional<std::string> caption;
    std::optional<std::string> file;
    const SymbologyName* symbology = nullptr; // nullptr: the command line's
    int copies = 1;
    std::optional<std::string> error; // why the row gives no label
};

inline constexpr int kMaxCopies = 10000;
// A copies cell: a whole number of 1 to kMaxCopies in digits, the spaces around it aside; nothing
// for anything else.
std::optional<int> CopiesOf(const std::string& text);

// The columns of a label document's CSV rows, as its header names them (any names; the fields
// take them), and where the copies and file columns are among them.
struct DocumentColumns {
    explicit DocumentColumns(std::vector<std::string> header);
    std::vector<std::string> names;
    std::optional<std::size_t> copies;
    std::optional<std::size_t> file;
};
// Why a record of a document's rows gives no label: the reader's fault, another number of fields
// than the header's, a field not UTF-8, copies that are not 1 to kMaxCopies. Nothing when it
// gives one, `copies` then its copies.
std::optional<std::string> DocumentRecordProblem(const CsvRecord& record, const DocumentColumns& columns, int& copies);

// The columns a CSV batch knows, and the header names --columns gives them instead:
// "data=Part Number,caption=Description" (each of our names once).
std::optional<ColumnNames> ParseColumns(std::string_view option, std::string& error);

// The label rows of a CSV file whose first row names its columns. Header names are matched
// without regard to case or the spaces around them.
class CsvLabelReader {
public:
    CsvLabelReader(CsvReader::Read read, ColumnNames names) : reader_(std::move(read)), names_(std::move(names)) {}

    // Reads the header row: nothing when it names the data column and no unknown one, else
    // "LINE: message" of what is wrong (the file then gives no rows). With names given for the
    // columns (--columns), other columns are not read, so a spreadsheet's whole export serves.
    std::optional<std::string> readHeader();
    // The next row; nothing at the end or when reading failed.
    std::optional<LabelRow> next();
    int error() const { return reader_.error(); }

private:
    CsvReader reader_;
    ColumnNames names_;
    std::map<std::string, std::size_t> column_; // our column -> its field
    std::size_t width_ = 0;
};

} // namespace cli
