#include "designer/FieldInsert.h"

#include "document/Fields.h"

#include <algorithm>

namespace designer {

FieldInserted InsertField(const QString& text, int cursor, const QString& name, int selected)
{
    cursor = std::clamp(cursor, 0, int(text.size()));
    selected = std::clamp(selected, 0, int(text.size()) - cursor);
    const QString field = QLatin1Char('{') + name + QLatin1Char('}');
    QString result = text;
    result.replace(cursor, selected, field);
    return {result, cursor + int(field.size())};
}

bool CanBeField(const std::string& column)
{
    if (column.empty())
        return false;
    std::string error;
    const std::optional<document::FieldText> field = document::FieldText::parse("{" + column + "}", error);
    if (!field)
        return false;
    // {n} and {date} read as the built-in fields, which a column of that name stands in for.
    const std::string key = document::ColumnKey(column);
    if (key == "n" || key == "date")
        return true;
    const std::vector<std::string> columns = field->columns();
    return columns.size() == 1 && document::ColumnKey(columns.front()) == key;
}

} // namespace designer
