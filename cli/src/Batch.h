#pragma once

#include "BatchLines.h"
#include "CsvLabels.h"
#include "Settings.h"

#include "document/Fields.h"
#include "files/ReplacementFile.h"
#include "surface/Text.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// One label of a batch into a folder, on its way from the input to a worker and to the report.
struct BatchEntry {
    int line = 0; // its line, CSV row or label number
    // What it is made of: a text checked where it entered, with a CSV row's caption and
    // symbology; or a label document's row.
    surface::Text text;
    std::optional<std::string> caption;
    const SymbologyName* symbology = nullptr;
    document::Row row;

    std::string file;                   // its path in the folder, once it passed its checks
    std::optional<std::string> error;   // known before drawing, or the drawing's outcome
    std::optional<std::string> warning; // said with its line
    std::vector<std::string> notes;     // said once in the run, with the first label that brings them
    bool cut = false; // longer than a line is kept
    bool toMake = false;
    bool done = false;
};

// The names of a batch's files in its folder, given as the entries are read, so that the workers
// only draw and write. Every name of a run is unique as the volume compares names (a numbered
// name and another row's file column can meet too): a name an earlier entry has is the later
// one's error, and no file of the run is written over another.
class FolderNames {
public:
    // `byText`: named after their texts (--name text), else by number unless a file column names
    // them; `fileColumn`: some may be named by a file column.
    FolderNames(const Settings& settings, int lastNumber, bool byText, bool fileColumn);

    // Names the entry: `file` (a file column's) or its text made safe, or its number; an entry
    // that already has an error gets none.
    void name(BatchEntry& e, const std::optional<std::string>& file = std::nullopt);

private:
    // The earlier entry whose numbered name `name` is, or 0.
    int numberedOwner(const std::string& name) const;

    const std::string folder_;
    const std::size_t nameLimit_;
    const char* extension_;
    const int width_;
    const bool byText_;
    const bool fileColumn_;
    const bool foldCase_;
    std::map<std::string, std::pair<int, std::string>> earlier_; // name as compared -> line, name
    std::vector<int> numbered_; // the lines named by number, in order, where a file column may meet them
};

// What one worker of a batch into a folder does with an entry: draws its label and writes its
// file, synced by `sync`, setting its error, warning and notes. One object serves one thread.
class FolderWorker {
public:
    virtual ~FolderWorker() = default;
    // The folder's refusal when it refused the file (no permission, read-only, full), so that every
    // other file there would fail alike; else nothing.
    virtual std::optional<std::string> make(BatchEntry& e, files::DeferredSync& sync) = 0;
};

// What a batch into a folder makes, whatever kind of label it is.
struct FolderWork {
    std::string_view inputName; // empty for labels of no input: their messages start "barcodegen:"
    std::optional<std::size_t> total; // the entries, where they are known
    // The next entry, read, checked and named (asked once the folder is there, whose volume says
    // how names compare); nothing at the end of the input.
    std::function<std::optional<BatchEntry>()> next;
    // The errno of a failed read, once the input ended, or 0.
    std::function<int()> readError;
    // A worker of its own for each thread, made in it when it starts.
    std::function<std::unique_ptr<FolderWorker>()> worker;
};

// Makes the files of `work` in settings.directory on settings.jobs workers, as RunBatch says.
int RunInFolder(const Settings& settings, const FolderWork& work, std::FILE* errors, bool showProgress);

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
