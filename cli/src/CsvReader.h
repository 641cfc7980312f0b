#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// One record of a CSV file: its fields, and the row a spreadsheet shows it on (the first is 1;
// a line break inside a quoted field does not start a row). A record the reader cannot take
// apart has `error` set and no fields.
struct CsvRecord {
    int row = 0;
    std::vector<std::string> fields;
    std::optional<std::string> error;
};

// The longest field kept: far past any label's text, so a runaway quote costs no more memory
// than this.
inline constexpr std::size_t kMaxCsvFieldBytes = 64 * 1024;

// Reads CSV as RFC 4180 has it, as a stream: fields separated by commas, records by "\r\n" or
// "\n" (the last needs none), a field in double quotes may hold commas, line breaks and quotes
// doubled (""). A UTF-8 byte-order mark opening the file is skipped. Records with no text in
// any field (blank rows, rows of commas) are skipped, their rows still counted. Bytes are kept as
// they are; checking them is the caller's.
class CsvReader {
public:
    // Fills a buffer as read(2) does: the bytes given, 0 at the end, or -1 with errno set.
    using Read = std::function<long(char* into, std::size_t room)>;
    explicit CsvReader(Read read) : read_(std::move(read)) {}

    // The next record with text; nothing at the end of the input or when reading failed.
    std::optional<CsvRecord> next();
    // The errno of a failed read, or 0.
    int error() const { return error_; }

private:
    // Reads into the buffer from `at`: the bytes read, 0 at the end or on failure.
    std::size_t fill(std::size_t at);
    // The next byte, or -1 at the end.
    int get();
    int peek();
    // Drops the rest of the physical line, after a record that cannot be read.
    void skipLine();

    Read read_;
    std::vector<char> buffer_ = std::vector<char>(1 << 16);
    std::size_t start_ = 0, end_ = 0;
    int row_ = 0;
    int error_ = 0;
    bool atEnd_ = false;
    bool first_ = true;
};

// A reading of bytes held in memory.
CsvReader::Read ReadingBytes(std::string_view bytes);

} // namespace cli
