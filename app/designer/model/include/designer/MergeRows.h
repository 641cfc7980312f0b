#pragma once

#include "document/Fields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace designer {

// The rows of a CSV file that a document's fields are filled from, read whole (a spreadsheet's
// rows are a few megabytes at most): its first record names the columns, as barcodegen's
// --template --batch reads it.
class MergeRows {
public:
    // Nothing, and `error` says why as "FILE: what is wrong", for a file that cannot be read or
    // has no header.
    static std::optional<MergeRows> Load(const std::string& path, std::string& error);
    static std::optional<MergeRows> Read(std::string_view bytes, const std::string& name, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<std::string>& columns() const { return columns_; }
    int count() const { return int(rows_.size()); }
    // The row a spreadsheet shows the index-th record on (the header is row 1).
    int sheetRow(int index) const { return rows_.at(std::size_t(index)).sheetRow; }
    // Why the index-th record gives no label, as barcodegen says it ("FILE:ROW: what is wrong": it
    // could not be taken apart, has another number of fields than the header, a field that is
    // not UTF-8, copies that are not a number); null when it gives one.
    const std::string* problem(int index) const;
    // How many of its label the record asks for (a "copies" column), 1 without one.
    int copies(int index) const { return rows_.at(std::size_t(index)).copies; }
    // The index-th record as a document's fields read it.
    document::Row row(int index, long number, const document::DateTime& now) const;

    // The most a file read whole may hold; a larger one is refused rather than filling the memory.
    static constexpr long long kMaxBytes = 256LL * 1024 * 1024;

private:
    template <class Reader>
    static std::optional<MergeRows> FromReader(Reader& reader, const std::string& name, std::string& error);

    struct Record {
        int sheetRow = 0;
        std::vector<std::string> values;
        std::optional<std::string> problem;
        int copies = 1;
    };
    std::string name_;
    std::vector<std::string> columns_;
    std::vector<Record> rows_;
};

} // namespace designer
