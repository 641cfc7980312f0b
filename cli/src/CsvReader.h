#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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

// Reads CSV as RFC 4180 has it, as a stream: fields separated by commas, records by "\r\n",
// "\n" or a lone "\r" (the last needs none), a field in double quotes may hold commas, line
// breaks and quotes doubled (""). A UTF-8 byte-order mark opening the file is skipped. Records
// with no text in any field (blank rows, rows of commas) are skipped, their rows still counted.
// Bytes are kept as they are; checking them is the caller's.
//
// A bad record is one row's error and never takes the rows after it: a field longer than the
// limit is read to its real end, unkept; text after a closing quote ends its row with its line;
// and a quote that no quote closes before the end of the file (a stray one) ends its row with
// the line it opens on, the lines after it read again as rows. Those lines are kept on the way
// (in memory up to a bound, then in an unnamed temporary file), so memory stays flat.
class CsvReader {
public:
    // Fills a buffer as read(2) does: the bytes given, 0 at the end, or -1 with errno set.
    using Read = std::function<long(char* into, std::size_t room)>;
    struct Limits {
        std::size_t fieldBytes = kMaxCsvFieldBytes;
        std::size_t keptInMemory = 1 << 20; // of the lines inside an open quote, before a file takes them
    };
    explicit CsvReader(Read read) : CsvReader(std::move(read), Limits{}) {}
    CsvReader(Read read, Limits limits);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record with text; nothing at the end of the input or when reading failed.
    std::optional<CsvRecord> next();
    // The errno of a failed read, or 0.
    int error() const { return error_; }

    class Tape; // bytes kept to be read again

private:
    // Reads into the buffer from `at`: the bytes read, 0 at the end or on failure.
    std::size_t fill(std::size_t at);
    // The next byte, or -1 at the end.
    int get();
    int peek();
    // Drops the rest of the physical line, after a record that cannot be read.
    void skipLine();
    // A line ended at a CR: a LF right after it is part of the same ending.
    void takeLineFeed();

    Read read_;
    Limits limits_;
    std::vector<char> buffer_ = std::vector<char>(1 << 16);
    std::size_t start_ = 0, end_ = 0;
    std::unique_ptr<Tape> replay_;    // read from instead of read_ once the input has ended
    std::unique_ptr<Tape> recording_; // the bytes after an open quote's first line
    int row_ = 0;
    int error_ = 0;
    bool atEnd_ = false;
    bool first_ = true;
    bool afterCr_ = false; // the last line ended at a CR
};

// Why a header row's names did not come apart, when it is one field holding semicolons or tabs: a
// spreadsheet's export that separates fields by them, which a CSV batch does not. Nothing else.
std::optional<std::string> SeparatorHint(const std::vector<std::string>& header);

// A reading of bytes held in memory.
CsvReader::Read ReadingBytes(std::string_view bytes);

} // namespace cli
