#pragma once

#include <QString>

#include <string>

namespace designer {

// A text with a field put in at the cursor, and where the cursor goes: after the field.
struct FieldInserted {
    QString text;
    int cursor = 0;
};

// Puts `{name}` into `text` at `cursor` (a position in the text's UTF-16 units, as a line edit
// counts them; clamped to the text), replacing the `selected` units from there.
FieldInserted InsertField(const QString& text, int cursor, const QString& name, int selected = 0);

// Whether a column of this name can be named by a field: its name read back from `{name}` is
// the column itself (a name with braces, or one that reads as a counter or date form, would not).
bool CanBeField(const std::string& column);

} // namespace designer
