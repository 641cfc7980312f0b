#include "CsvLabels.h"

#include "document/Fields.h"
#include "surface/Text.h"

#include <algorithm>
#include <cctype>

namespace cli {

namespace {

constexpr const char* kColumns[] = {"data", "caption", "file", "symbology", "copies"};

bool Known(const std::string& column)
{
    return std::find_if(std::begin(kColumns), std::end(kColumns), [&](const char* c) { return column == c; }) !=
           std::end(kColumns);
}

std::string Folded(std::string_view name)
{
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    std::string out(name);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string KnownList()
{
    std::string list;
    for (const char* c : kColumns)
        list += std::string(list.empty() ? "" : ", ") + c;
    return list;
}

} // namespace

std::optional<ColumnNames> ParseColumns(std::string_view option, std::string& error)
{
    ColumnNames names;
    std::map<std::string, bool> given;
    while (!option.empty()) {
        const std::size_t comma = option.find(',');
        const std::string_view item = option.substr(0, comma);
        option.remove_prefix(comma == std::string_view::npos ? option.size() : comma + 1);
        const std::size_t equals = item.find('=');
        const std::string ours = Folded(item.substr(0, equals));
        const std::string theirs = equals == std::string_view::npos ? std::string() : Folded(item.substr(equals + 1));
        if (!Known(ours) || theirs.empty()) {
            error = "invalid '" + std::string(item) + "' for --columns (COLUMN=HEADER, COLUMN one of " + KnownList() +
                    ")";
            return std::nullopt;
        }
        if (given[ours] || names.count(theirs)) {
            error = "--columns names '" + std::string(item) + "' twice";
            return std::nullopt;
        }
        given[ours] = true;
        names[theirs] = ours;
    }
    return names;
}

std::optional<std::string> CsvLabelReader::readHeader()
{
    std::optional<CsvRecord> header = reader_.next();
    if (!header)
        return std::string("1: no header row naming the columns (") + KnownList() + ")";
    const std::string at = std::to_string(header->row) + ": ";
    if (header->error)
        return at + *header->error;
    // A spreadsheet's "Unicode text" export: its names would read as bytes and NULs.
    if (!header->fields.empty() &&
        (header->fields.front().starts_with("\xFF\xFE") || header->fields.front().starts_with("\xFE\xFF")))
        return at + "the file is UTF-16; a CSV batch is UTF-8 (a spreadsheet saves it as \"CSV UTF-8\")";
    std::string unknown, twice, used;
    for (std::size_t i = 0; i < header->fields.size(); ++i) {
        const std::string name = Folded(header->fields[i]);
        const auto renamed = names_.find(name);
        const std::string column = renamed != names_.end() ? renamed->second : name;
        // A named column another one renames away is not ours under its own name.
        const bool mappedAway = renamed == names_.end() &&
                                std::any_of(names_.begin(), names_.end(), [&](const auto& n) { return n.second == name; });
        if (!Known(column) || mappedAway) {
            // Names given for the columns say which are ours; the others (a spreadsheet's export
            // of everything) are not read.
            if (!names_.empty())
                continue;
            if (!name.empty() || header->fields.size() == 1)
                unknown += (unknown.empty() ? "'" : ", '") + header->fields[i] + "'";
            else
                unknown += std::string(unknown.empty() ? "" : ", ") + "an unnamed column";
            continue;
        }
        if (!column_.emplace(column, i).second)
            twice += (twice.empty() ? "'" : ", '") + column + "'";
        else
            used += (used.empty() ? "'" : ", '") + header->fields[i] + "'";
    }
    width_ = header->fields.size();
    // A header that is one column of names in another separator is said so, not as a name unknown.
    const std::optional<std::string> hint = SeparatorHint(header->fields);
    if (hint && (!unknown.empty() || !column_.count("data")))
        return at + "the header is one column: " + *hint;
    if (!unknown.empty())
        return at + "unknown column " + unknown + "; " +
               (used.empty() ? std::string("none of this file's columns is used")
                             : "the columns used are " + used) +
               " (the columns are " + KnownList() + "; --columns maps other names to them and ignores the rest)";
    if (!twice.empty())
        return at + "the column " + twice + " is named twice";
    if (!column_.count("data"))
        return at + "no data column (--columns data=NAME names it)";
    return std::nullopt;
}

std::optional<LabelRow> CsvLabelReader::next()
{
    std::optional<CsvRecord> record = reader_.next();
    if (!record)
        return std::nullopt;
    LabelRow row;
    row.row = record->row;
    if (record->error) {
        row.error = *record->error;
        return row;
    }
    if (record->fields.size() > width_) {
        row.error = std::to_string(record->fields.size()) + " fields, the header names " + std::to_string(width_) +
                    " (a field with a comma is put in double quotes)";
        return row;
    }
    // A spreadsheet leaves trailing empty fields out; they are empty.
    record->fields.resize(width_);
    const auto field = [&](const char* column) -> const std::string* {
        const auto at = column_.find(column);
        return at == column_.end() ? nullptr : &record->fields[at->second];
    };
    row.data = *field("data");
    if (row.data.empty()) {
        row.error = "the data field is empty";
        return row;
    }
    if (const std::string* caption = field("caption"); caption && !caption->empty())
        row.caption = *caption;
    if (const std::string* file = field("file"); file && !file->empty())
        row.file = *file;
    if (const std::string* symbology = field("symbology"); symbology && !symbology->empty()) {
        const std::string name = Folded(*symbology);
        for (const SymbologyName& known : SymbologyNames())
            if (name == known.name)
                row.symbology = &known;
        if (!row.symbology) {
            row.error = "unknown symbology '" + *symbology + "'";
            return row;
        }
    }
    if (const std::string* copies = field("copies"); copies && !copies->empty()) {
        const std::optional<int> n = CopiesOf(*copies);
        if (!n) {
            row.error = "invalid copies '" + *copies + "' (1 to " + std::to_string(kMaxCopies) + ")";
            return row;
        }
        row.copies = *n;
    }
    return row;
}

std::optional<int> CopiesOf(const std::string& text)
{
    const std::string digits = Folded(text);
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int n = std::stoi(digits);
    return n >= 1 && n <= kMaxCopies ? std::optional(n) : std::nullopt;
}

DocumentColumns::DocumentColumns(std::vector<std::string> header) : names(std::move(header))
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string key = document::ColumnKey(names[i]);
        if (key == "copies")
            copies = i;
        else if (key == "file")
            file = i;
    }
}

std::optional<std::string> DocumentRecordProblem(const CsvRecord& record, const DocumentColumns& columns, int& copies)
{
    copies = 1;
    if (record.error)
        return record.error;
    if (record.fields.size() != columns.names.size())
        return std::to_string(record.fields.size()) + " fields where the header names " +
               std::to_string(columns.names.size());
    for (std::size_t i = 0; i < record.fields.size(); ++i)
        if (!surface::Text::fromUtf8(record.fields[i]))
            return "the " + columns.names[i] + " column is not valid UTF-8";
    if (columns.copies) {
        const std::string& cell = record.fields[*columns.copies];
        const std::optional<int> n = CopiesOf(cell);
        if (!n)
            return "copies '" + cell + "' is not 1 to " + std::to_string(kMaxCopies);
        copies = *n;
    }
    return std::nullopt;
}

} // namespace cli
