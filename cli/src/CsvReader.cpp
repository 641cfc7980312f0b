/*
 * Splits a byte stream into CSV records through one fixed buffer. next takes bytes one at a time
 * with get and peek, which refill the buffer when start_ reaches end_; fill alone calls the read
 * function and sets atEnd_ and error_. A failed read ends the input just as its true end does, so
 * a caller has to look at error() once next gives nothing.
 */
#include "CsvReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace cli {

// `at` must lie before the buffer's end: with no room a read gives 0, which is taken for the end
// of the input.
std::size_t CsvReader::fill(std::size_t at)
{
    long got = 0;
    do {
        got = read_(buffer_.data() + at, buffer_.size() - at);
    } while (got < 0 && errno == EINTR);
    if (got > 0)
        return std::size_t(got);
    atEnd_ = true;
    if (got < 0)
        error_ = errno;
    return 0;
}

int CsvReader::peek()
{
    if (start_ == end_) {
        if (atEnd_)
            return -1;
        start_ = 0;
        end_ = fill(0);
        if (end_ == 0)
            return -1;
    }
    // The cast keeps byte 0xFF at 255; as a signed char it would be -1, the mark of the end.
    return static_cast<unsigned char>(buffer_[start_]);
}

int CsvReader::get()
{
    const int c = peek();
    if (c >= 0)
        ++start_;
    return c;
}

void CsvReader::skipLine()
{
    for (int c = get(); c >= 0 && c != '\n'; c = get()) {
    }
}

std::optional<CsvRecord> CsvReader::next()
{
    if (first_) {
        first_ = false;
        // The mark is taken only as all three bytes together, however the reads cut them.
        constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
        // Reads are appended here, as a pipe may give the bytes one by one; a shorter input ends
        // the loop through atEnd_.
        while (end_ < 3 && !atEnd_)
            end_ += fill(end_);
        if (end_ >= 3 && std::memcmp(buffer_.data(), kByteOrderMark, 3) == 0)
            start_ = 3;
    }
    while (peek() >= 0) {
        CsvRecord record;
        record.row = ++row_;
        bool text = false;
        std::string field;
        const auto fail = [&](const char* why) {
            record.fields.clear();
            record.error = why;
        };
        for (;;) {
            int c = get();
            if (c == '"') {
                // Quoted: up to the quote that is not doubled.
                for (;;) {
                    c = get();
                    if (c < 0) {
                        fail("a quoted field is not closed before the end of the file");
                        return record;
                    }
                    if (c == '"') {
                        // The input "a""b" gives a"b: the second quote of a pair is consumed and
                        // one is stored.
                        if (peek() != '"')
                            break;
                        get();
                    }
                    field.push_back(char(c));
                    if (field.size() > kMaxCsvFieldBytes)
                        break;
                }
                if (field.size() > kMaxCsvFieldBytes) {
                    fail("a field longer than 64 KiB");
                    skipLine();
                    return record;
                }
                c = get();
                if (c == '\r' && peek() == '\n')
                    c = get();
                if (c != ',' && c != '\n' && c >= 0) {
                    fail("text after the closing quote of a field (a quote inside a quoted field is doubled: \"\")");
                    if (c != '\n')
                        skipLine();
                    return record;
                }
            } else {
                // A quote that does not open the field is ordinary text, so 5" pipe is kept as it
                // stands.
                while (c >= 0 && c != ',' && c != '\n') {
                    field.push_back(char(c));
                    if (field.size() > kMaxCsvFieldBytes) {
                        fail("a field longer than 64 KiB");
                        skipLine();
                        return record;
                    }
                    c = get();
                }
                // Only a '\r' just before the '\n' belongs to the line ending; others stay in the
                // field.
                if (c == '\n' && !field.empty() && field.back() == '\r')
                    field.pop_back();
            }
            text = text || !field.empty();
            record.fields.push_back(std::move(field));
            field.clear();
            if (c != ',')
                break;
        }
        if (text)
            return record;
    }
    return std::nullopt;
}

CsvReader::Read ReadingBytes(std::string_view bytes)
{
    // Shared so that copies of the returned function advance through the same bytes. The bytes
    // themselves are not copied and must outlive the reading.
    auto rest = std::make_shared<std::string_view>(bytes);
    return [rest](char* into, std::size_t room) {
        const std::size_t n = std::min(room, rest->size());
        std::memcpy(into, rest->data(), n);
        rest->remove_prefix(n);
        return long(n);
    };
}

} // namespace cli
