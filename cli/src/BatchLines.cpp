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
    for (;;) {
        if (first_) {
            while (end_ - start_ < kByteOrderMark.size() && fill()) {
            }
            if (std::string_view(buffer_.data() + start_, end_ - start_).starts_with(kByteOrderMark))
                start_ += kByteOrderMark.size();
            first_ = false;
        }
        BatchLine line;
        bool ended = false;
        for (;;) {
            const std::string_view data(buffer_.data() + start_, end_ - start_);
            const std::size_t newline = data.find('\n');
            const std::string_view piece = data.substr(0, newline);
            const std::size_t room = kMaxLineBytes - std::min(kMaxLineBytes, line.text.size());
            line.text.append(piece.substr(0, room));
            line.cut = line.cut || piece.size() > room;
            if (newline != std::string_view::npos) {
                start_ += newline + 1;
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
        // A CR kept whole before a cut is still the ending's.
        if (line.text.ends_with('\r') && !line.cut)
            line.text.pop_back();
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
