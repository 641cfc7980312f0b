#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// One text of a batch and the number of the input line it came from (the first line is 1).
struct BatchLine {
    int number = 0;
    std::string text;
    bool cut = false; // longer than kMaxLineBytes: `text` holds its first bytes only
};

// The most bytes of a line that are kept: well past the longest text a label takes, so a line
// without an ending (a binary file, a runaway producer) costs no more memory than this.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Reads a batch input as a stream, one line at a time, by the rules of SplitBatchLines; memory
// does not grow with the input. `read` fills a buffer as read(2) does: the bytes it gave, 0 at
// the end, or -1 with errno set.
class BatchLineReader {
public:
    using Read = std::function<long(char* into, std::size_t room)>;
    explicit BatchLineReader(Read read) : read_(std::move(read)) {}

    // The next line with text; nothing at the end of the input or when reading failed.
    std::optional<BatchLine> next();
    // The errno of a failed read, or 0.
    int error() const { return error_; }
    // The number of the last line read, blank ones included.
    int lastNumber() const { return number_; }

private:
    bool fill();

    Read read_;
    std::vector<char> buffer_ = std::vector<char>(1 << 16);
    std::size_t start_ = 0, end_ = 0;
    int number_ = 0;
    int error_ = 0;
    bool atEnd_ = false;
    bool first_ = true;
    bool afterCr_ = false; // the last line ended at a CR
};

// A BatchLineReader's reading of bytes held in memory.
BatchLineReader::Read ReadingFrom(std::string_view bytes);

// The texts of a batch input, one a line: lines end at "\n", "\r\n" or a lone "\r", a last line needs no
// ending, blank lines are skipped (their numbers are not reused), and a UTF-8 byte-order mark
// opening the input is not part of the first text. Every other byte is kept as it is.
std::vector<BatchLine> SplitBatchLines(std::string_view input);

} // namespace cli
