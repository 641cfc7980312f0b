#include "SaveName.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "Gif (*.gif)" -> "gif".
QString SuffixOf(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\(\*\.([^)\s]+)\))"));
    return pattern.match(filter).captured(1);
}

// The description before the pattern: "Gif (*.gif)" -> "Gif".
QString DescriptionOf(const QString& filter)
{
    const qsizetype open = filter.indexOf(QStringLiteral(" ("));
    return open < 0 ? filter : filter.left(open);
}

} // namespace

TypedName NameForType(const QString& path, int filterIndex, const QStringList& filters)
{
    if (filterIndex < 1 || filterIndex > filters.size())
        return {path, {}};
    const QString chosen = SuffixOf(filters.at(filterIndex - 1));
    const QString suffix = QFileInfo(path).suffix();
    if (chosen.isEmpty() || suffix.compare(chosen, Qt::CaseInsensitive) == 0)
        return {path, {}};
    for (const QString& filter : filters)
        if (!suffix.isEmpty() && suffix.compare(SuffixOf(filter), Qt::CaseInsensitive) == 0)
            return {path, DescriptionOf(filter)};
    return {path.endsWith('.') ? path + chosen : path + '.' + chosen, {}};
}
