#include "designer/MergeRows.h"

#include "CsvLabels.h"
#include "CsvReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace designer {

template <class Reader>
std::optional<MergeRows> MergeRows::FromReader(Reader& reader, const std::string& name, std::string& error)
{
    MergeRows rows;
    rows.name_ = name;
    std::optional<cli::CsvRecord> header = reader.next();
    if (!header || header->error) {
        error = name + (reader.error()     ? std::string(": ") + std::strerror(reader.error())
                        : header           ? ":" + std::to_string(header->row) + ": " + *header->error
                                           : std::string(": no header row naming the columns"));
        return std::nullopt;
    }
    rows.columns_ = header->fields;
    // A row is judged as barcodegen --template judges it, in its words.
    const cli::DocumentColumns columns(std::move(header->fields));
    while (std::optional<cli::CsvRecord> record = reader.next()) {
        int copies = 1;
        const std::optional<std::string> problem = cli::DocumentRecordProblem(*record, columns, copies);
        Record r{record->row, std::move(record->fields), std::nullopt};
        r.copies = copies;
        if (problem)
            r.problem = name + ":" + std::to_string(record->row) + ": " + *problem;
        rows.rows_.push_back(std::move(r));
    }
    if (reader.error()) {
        error = name + ": " + std::strerror(reader.error());
        return std::nullopt;
    }
    return rows;
}

std::optional<MergeRows> MergeRows::Read(std::string_view bytes, const std::string& name, std::string& error)
{
    cli::CsvReader reader(cli::ReadingBytes(bytes));
    return FromReader(reader, name, error);
}

std::optional<MergeRows> MergeRows::Load(const std::string& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    std::optional<MergeRows> rows;
    if (known && S_ISDIR(info.st_mode)) {
        error = path + ": a folder, not a CSV file";
    } else if (known && S_ISREG(info.st_mode) && info.st_size > kMaxBytes) {
        error = path + ": " + std::to_string(info.st_size / (1024 * 1024)) + " MB, more than the " +
                std::to_string(kMaxBytes / (1024 * 1024)) + " MB a merge source is read whole up to";
    } else {
        cli::CsvReader reader([fd](char* into, std::size_t room) { return long(::read(fd, into, room)); });
        rows = FromReader(reader, path, error);
    }
    ::close(fd);
    return rows;
}

const std::string* MergeRows::problem(int index) const
{
    const auto& p = rows_.at(std::size_t(index)).problem;
    return p ? &*p : nullptr;
}

document::Row MergeRows::row(int index, long number, const document::DateTime& now) const
{
    document::Row row;
    row.names = columns_;
    row.values = rows_.at(std::size_t(index)).values;
    row.values.resize(columns_.size());
    row.number = number;
    row.now = now;
    return row;
}

} // namespace designer
