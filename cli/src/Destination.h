#pragma once

#include "Settings.h"

#include "files/ReplacementFile.h"
#include "printing/Printing.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Where a run's one stream of labels goes: the file -o names, or with --print a job through the
// print service in its place (the PDF with --copies as the job's copies, or the ZPL as raw data,
// its copies being ^PQ), the bytes sent as they are made.
class Destination {
public:
    explicit Destination(const Settings& settings);
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    // Opens the file (replacing one only with --force), or the job named `title` on its queue.
    // Opened before any label is drawn, so a name that may not be used, or a printer that takes
    // nothing, is known first. Nothing, or why not.
    std::optional<std::string> open(std::string_view title);
    // False once the file or the job can take no more (a full disk, a lost connection).
    bool write(const char* data, std::size_t size);
    bool failed() const;
    // What a run that ends without finishing left of it: "nothing printed", "x.pdf not written".
    std::string unwritten() const;
    // Commits the file, or ends the job and says its id on standard output, as lp says it: nothing,
    // or why that failed. A destination not finished is withdrawn: no file, no job.
    std::optional<std::string> finish();

private:
    const Settings& settings_;
    files::ReplacementFile file_;
    printing::Job job_;
};

} // namespace cli
