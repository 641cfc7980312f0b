#pragma once

#include "BatchLines.h"
#include "CsvLabels.h"
#include "Settings.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The lines of a batch as they are read, and what a first pass over them found, when there was
// one: the number of lines with text and the number of the last line.
struct BatchInput {
    BatchLineReader* lines = nullptr;

    std::optional<std::size_t> total;
    int lastNumber = 0; // 0 when not known: numbered names then take five digits
    CsvLabelReader* rows = nullptr; // instead of lines: a CSV file's rows, its header read
};

// Makes a batch's folder where there is none; nothing, or why it cannot be one.
std::optional<std::string> MakeFolder(const std::string& folder);

// Makes one file per text of `input` in settings.directory on settings.jobs workers, reading the
// input as they go, so memory stays flat whatever its length. Every bad line is reported on
// `errors` as "INPUT:LINE: message", in line order whatever the number of workers; the other
// lines are still written, and the batch ends with "N written, F failed" when a line failed or
// the progress line was shown. With `showProgress` a progress line on `errors` is redrawn a few
// times a second and when the terminal is resized. Messages that cannot be shown (a closed pipe)
// do not stop the batch. A folder that refuses a file (no permission, read-only, full) is
// reported once and stops the batch. Ctrl-C or SIGTERM (see Signals.h) stops it taking new
// lines: the files being written are finished, everything written is synced, and it says
// "interrupted: N of M labels written". Returns the exit status: 0 when every line was written,
// 128 + the signal when interrupted, else 1.
int RunBatch(const Settings& settings, std::string_view inputName, BatchInput input, std::FILE* errors,
             bool showProgress);
// The same for an input held whole.
int RunBatch(const Settings& settings, std::string_view inputName, std::string_view input, std::FILE* errors,
             bool showProgress);

} // namespace cli
