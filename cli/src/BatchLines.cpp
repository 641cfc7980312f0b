#include "BatchLines.h"

#include <algorithm>
#include <cerrno>

namespace cli {

bool BatchLineReader::fill()
{
    if (atEnd_)
        return false;
    if (start_ > 0) {
        std::copy(buffer_.begin() + long(start_), buffer_.begin() + long(end_), buffer_.begin());
        end_ -= start_;
        start_ = 0;
    }
    for (;;) {
        const long n = read_(buffer_.data() + end_, buffer_.size() - end_);
        if (n > 0) {
            end_ += std::size_t(n);
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error_ = errno;
        atEnd_ = true;
        return false;
    }
}

std::optional<BatchLine> BatchLineReader::next()
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (first_) {
        // Only bytes that may still be the mark are waited on: a slow pipe's first line goes on
        // at once.
        while (end_ - start_ < kByteOrderMark.size() &&
               kByteOrderMark.starts_with(std::string_view(buffer_.data() + start_, end_ - start_)) && fill()) {
        }
        if (std::string_view(buffer_.data() + start_, end_ - start_).starts_with(kByteOrderMark))
            start_ += kByteOrderMark.size();
        first_ = false;
    }
    for (;;) {
        // A LF right after a CR is the same line ending.
        if (afterCr_) {
            if (start_ == end_ && !fill())
                return std::nullopt;
            if (buffer_[start_] == '\n')
                ++start_;
            afterCr_ = false;
        }
        BatchLine line;
        bool ended = false;
        for (;;) {
            const std::string_view data(buffer_.data() + start_, end_ - start_);
            const std::size_t ending = data.find_first_of("\r\n");
            const std::string_view piece = data.substr(0, ending);
            const std::size_t room = kMaxLineBytes - std::min(kMaxLineBytes, line.text.size());
            line.text.append(piece.substr(0, room));
            line.cut = line.cut || piece.size() > room;
            if (ending != std::string_view::npos) {
                afterCr_ = data[ending] == '\r';
                start_ += ending + 1;
                ended = true;
                break;
            }
            start_ = end_;
            if (!fill())
                break;
        }
        if (!ended && line.text.empty() && !line.cut)
            return std::nullopt; // nothing after the last ending
        ++number_;
        if (!line.text.empty()) {
            line.number = number_;
            return line;
        }
        if (!ended)
            return std::nullopt;
    }
}

BatchLineReader::Read ReadingFrom(std::string_view bytes)
{
    return [bytes](char* into, std::size_t room) mutable {
        const std::size_t n = std::min(room, bytes.size());
        std::copy_n(bytes.data(), n, into);
        bytes.remove_prefix(n);
        return long(n);
    };
}

std::vector<BatchLine> SplitBatchLines(std::string_view input)
{
    BatchLineReader reader(ReadingFrom(input));
    std::vector<BatchLine> lines;
    while (std::optional<BatchLine> line = reader.next())
        lines.push_back(std::move(*line));
    return lines;
}

} // namespace cli
