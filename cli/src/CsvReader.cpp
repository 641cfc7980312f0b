#include "CsvReader.h"

#include "TemporaryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace cli {

// Bytes written once and then read back once, in order: in memory up to a bound, past it in an
// unnamed temporary file (or, when none can be made, in memory still: a stray quote must not lose
// the rows after it).
class CsvReader::Tape {
public:
    explicit Tape(std::size_t inMemory) : inMemory_(inMemory) {}
    ~Tape()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Tape(const Tape&) = delete;
    Tape& operator=(const Tape&) = delete;

    void put(char c)
    {
        bytes_.push_back(c);
        if (fd_ < 0 && bytes_.size() > inMemory_ && !spillFailed_) {
            fd_ = UnnamedTemporaryFile();
            spillFailed_ = fd_ < 0;
        }
        if (fd_ >= 0 && bytes_.size() >= kChunk)
            flush();
    }

    // After the last put(): as read(2) reads.
    long read(char* into, std::size_t room)
    {
        if (fd_ < 0) {
            const std::size_t n = std::min(room, bytes_.size() - readAt_);
            std::memcpy(into, bytes_.data() + readAt_, n);
            readAt_ += n;
            return long(n);
        }
        if (!rewound_) {
            flush();
            rewound_ = true;
            if (failed_ || ::lseek(fd_, 0, SEEK_SET) < 0)
                return -1;
        }
        return long(::read(fd_, into, room));
    }

    bool startsAfterCr = false; // the line before it ended at a CR, so a LF first is that ending's

private:
    static constexpr std::size_t kChunk = 1 << 16;

    void flush()
    {
        for (std::size_t done = 0; done < bytes_.size() && !failed_;) {
            const ssize_t n = ::write(fd_, bytes_.data() + done, bytes_.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            failed_ = n <= 0;
            done += n > 0 ? std::size_t(n) : 0;
        }
        bytes_.clear();
    }

    const std::size_t inMemory_;
    std::string bytes_; // all of them, or those not yet in the file
    std::size_t readAt_ = 0;
    int fd_ = -1;
    bool spillFailed_ = false, failed_ = false, rewound_ = false;
};

CsvReader::CsvReader(Read read, Limits limits) : read_(std::move(read)), limits_(limits) {}

CsvReader::~CsvReader() = default;

std::size_t CsvReader::fill(std::size_t at)
{
    long got = 0;
    do {
        got = replay_ ? replay_->read(buffer_.data() + at, buffer_.size() - at)
                      : read_(buffer_.data() + at, buffer_.size() - at);
    } while (got < 0 && errno == EINTR);
    if (got > 0)
        return std::size_t(got);
    if (got < 0)
        error_ = errno;
    // Kept bytes are read again only once the input has ended, so their end is the input's.
    replay_.reset();
    atEnd_ = true;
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
    if (c >= 0) {
        ++start_;
        if (recording_)
            recording_->put(char(c));
    }
    return c;
}

void CsvReader::takeLineFeed()
{
    if (afterCr_ && peek() == '\n')
        get();
    afterCr_ = false;
}

void CsvReader::skipLine()
{
    int c = get();
    while (c >= 0 && c != '\n' && c != '\r')
        c = get();
    afterCr_ = c == '\r';
}

std::optional<CsvRecord> CsvReader::next()
{
    if (first_) {
        first_ = false;
        // The mark is taken only as all three bytes together, however the reads cut them; bytes
        // that cannot start it are not waited on (a slow pipe's first line goes on at once).
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        while (end_ < 3 && !atEnd_ && kByteOrderMark.starts_with(std::string_view(buffer_.data(), end_)))
            end_ += fill(end_);
        if (std::string_view(buffer_.data(), end_).starts_with(kByteOrderMark))
            start_ = 3;
    }
    const std::string tooLong = "a field longer than " + (limits_.fieldBytes % 1024 == 0
                                                               ? std::to_string(limits_.fieldBytes / 1024) + " KiB"
                                                               : std::to_string(limits_.fieldBytes) + " bytes");
    for (;;) {
        takeLineFeed();
        if (peek() < 0)
            return std::nullopt;
        CsvRecord record;
        record.row = ++row_;
        bool text = false, cut = false;
        std::string field;
        const auto keep = [&](int c) {
            if (field.size() < limits_.fieldBytes)
                field.push_back(char(c));
            else
                cut = true;
        };
        for (;;) {
            int c = get();
            if (c == '"') {
                // Quoted: up to the quote that is not doubled. Once its first line has ended, the
                // lines it takes are kept, in case no quote closes it.
                for (;;) {
                    c = get();
                    if (c < 0) {
                        record.error = "the quote opening field " + std::to_string(record.fields.size() + 1) +
                                       " is not closed before the end of the file (a quote inside a field is "
                                       "doubled: \"\"); the row ends with its line";
                        record.fields.clear();
                        if (recording_ && error_ == 0) {
                            replay_ = std::move(recording_);
                            afterCr_ = replay_->startsAfterCr;
                            atEnd_ = false;
                        }
                        recording_.reset();
                        return record;
                    }
                    if (c == '"') {
                        if (peek() != '"')
                            break;
                        get();
                    } else if ((c == '\n' || c == '\r') && !recording_) {
                        recording_ = std::make_unique<Tape>(limits_.keptInMemory);
                        recording_->startsAfterCr = c == '\r';
                    }
                    keep(c);
                }
                recording_.reset();
                c = get();
                if (c != ',' && c != '\n' && c != '\r' && c >= 0) {
                    record.fields.clear();
                    record.error = "text after the closing quote of a field (a quote inside a quoted field is "
                                   "doubled: \"\")";
                    skipLine();
                    return record;
                }
            } else {
                while (c >= 0 && c != ',' && c != '\n' && c != '\r') {
                    keep(c);
                    c = get();
                }
            }
            afterCr_ = c == '\r';
            text = text || !field.empty();
            record.fields.push_back(std::move(field));
            field.clear();
            if (c != ',')
                break;
        }
        if (cut) {
            record.fields.clear();
            record.error = tooLong;
            return record;
        }
        if (text)
            return record;
    }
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

std::optional<std::string> SeparatorHint(const std::vector<std::string>& header)
{
    if (header.size() != 1)
        return std::nullopt;
    const char* by = header.front().find(';') != std::string::npos    ? "semicolons"
                     : header.front().find('\t') != std::string::npos ? "tabs"
                                                                      : nullptr;
    if (!by)
        return std::nullopt;
    return std::string("its names are separated by ") + by +
           ", and a CSV batch's by commas (save it with a comma as the field delimiter)";
}

} // namespace cli
