#pragma once

#include <QString>
#include <QStringList>

// The name a save is written under: it ends in the suffix of the file type chosen, so that the
// name never says another format than the file holds.
struct TypedName {
    QString path;  // the name to write: as chosen, or with the type's suffix added
    QString clash; // the description of another type whose suffix the name ends in; then nothing may be written
};

// `filters` are the dialog's "Description (*.ext)" entries and `filterIndex` the 1-based one
// chosen. A name ending in the chosen type's suffix (in any case) stays as it is; one ending in
// another type's clashes; any other name, without a suffix or with one no type has, gets the
// chosen type's suffix added.
TypedName NameForType(const QString& path, int filterIndex, const QStringList& filters);
