#pragma once

#include "preview/SavePicture.h"

#include <functional>
#include <optional>
#include <string>

namespace cli {

// Makes a complete file at a path it is given, or says why it could not.
using FileMaker = std::function<std::optional<preview::SaveFailure>(const std::string& path)>;

// Puts a new file at `target`. With `replace`, `make` writes the target itself (replacing a file
// keeps its mode and links). Without it an existing target is never touched: the file is made
// under a hidden name in the same folder and moved to the target only if nothing is there, in
// one step, so neither another worker nor another program can be overwritten; the failure then
// has the number EEXIST. Nothing is left at the hidden name.
std::optional<preview::SaveFailure> PlaceFile(const std::string& target, bool replace, const FileMaker& make);

// Makes the names PlaceFile gave in `folder` last through a power cut (the files' bytes are on
// disk before they get their names; the folder entries after this). Once per folder is enough.
std::optional<preview::SaveFailure> SyncFolder(const std::string& folder);

} // namespace cli
