#pragma once

#include "document/Document.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Fields in a document's texts and data: {column} a column of the row, {n} the label's number
// ({n:06} padded with zeros to 6 places, {n:6} with spaces), {date} today as 2025-12-31 and
// {date:%d.%m.%Y} in a form of one's own, {{ and }} literal braces.
namespace document {

// The moment a run of labels is made, from the caller's clock (a seam: tests fix it).
struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

// The local time now.
DateTime Now();

// What one label's fields are filled from. Column names match without regard to case or the
// spaces around them; a column named n or date takes the place of the built-in {n} or {date}.
struct Row {
    std::vector<std::string> names;  // a CSV header's names, or --set's
    std::vector<std::string> values; // the row's fields, in the same order
    long number = 1;                 // {n}
    DateTime now;                    // {date}
    // The value of a column, or nothing when the row has none of that name.
    const std::string* column(std::string_view name) const;
};

// A text with its fields, parsed once.
class FieldText {
public:
    // Nothing, and `error` says why, for an unclosed {, a } with no {, an empty or unknown
    // field form ({n:x}, {date:%Q}).
    static std::optional<FieldText> parse(std::string_view text, std::string& error);

    // Whether the text has any field, and the columns it names, in order, each once.
    bool hasFields() const;
    std::vector<std::string> columns() const;

    // The text with every field filled from `row`; nothing, and `error` says why, for a column
    // the row lacks. `filter` may refuse a column's value (returning why) or change it.
    using Filter = std::optional<std::string> (*)(std::string& value);
    std::optional<std::string> fill(const Row& row, std::string& error, Filter filter = nullptr) const;

private:
    struct Part {
        enum Kind { Literal, Column, Number, Date } kind = Literal;
        std::string text;   // Literal: the text; Column: its name; Date: the strftime-like form
        int width = 0;      // Number: the least digits
        bool zeros = false; // Number: padded with zeros rather than spaces
    };
    std::vector<Part> parts_;
};

// The columns a document's fields name (its data, captions and texts), each once, in order.
std::vector<std::string> ColumnsNamed(const Document& document);

// Before any label is made: the first field of the document that names a column `names` lacks,
// as "objects[1].text: {pricee} names no column of SOURCE (it has: name, price)"; nothing when
// every one is there.
std::optional<std::string> MissingColumn(const Document& document, const std::vector<std::string>& names,
                                         const std::string& source);

// Normalised as columns are matched: lower case, the spaces around it gone.
std::string ColumnKey(std::string_view name);

// Today in a form of %-conversions: %Y %y %m %d %e %j %H %M %S %%. Nothing for any other.
std::optional<std::string> FormatDate(const DateTime& when, std::string_view form);

} // namespace document
