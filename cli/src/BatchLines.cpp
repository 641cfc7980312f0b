#include "BatchLines.h"

namespace cli {

std::vector<BatchLine> SplitBatchLines(std::string_view input)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (input.starts_with(kByteOrderMark))
        input.remove_prefix(kByteOrderMark.size());

    std::vector<BatchLine> lines;
    int number = 0;
    while (!input.empty()) {
        ++number;
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty())
            lines.push_back({number, std::string(line)});
    }
    return lines;
}

} // namespace cli
