#pragma once

#include "Settings.h"

#include <cstdio>

namespace cli {

// Makes the labels of settings.templateFile: one for every row of a CSV batch (its header names
// the columns the fields take), or settings.count without one, each filled with the --set values
// and its {n}. Every column a field names is checked before any label is made. They go into
// settings.output (one label's file; or a PDF of a page a label, or of sheets), or a file each
// into settings.directory. A row whose label cannot be made is reported on `errors` as
// "ROWS:ROW: objects[2].data: what is wrong" and the others are still made; print warnings are
// said once each. Rows are read as they go, so memory stays flat. Returns the exit status: 0 when
// every label was made, 128 + the signal when interrupted, else 1.
int RunTemplate(const Settings& settings, std::FILE* errors);

} // namespace cli
