#pragma once

#include "Settings.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// Makes one file per text of `input` in settings.directory on settings.jobs workers. Every bad
// line is reported on `errors` as "INPUT:LINE: message", in line order whatever the number of
// workers; the other lines are still written. With `showProgress` a progress line on `errors` is
// redrawn a few times a second. Returns the exit status: 0 when every line was written, else 1.
int RunBatch(const Settings& settings, std::string_view inputName, std::string_view input, std::FILE* errors,
             bool showProgress);

} // namespace cli
