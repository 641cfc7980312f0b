#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// One text of a batch and the number of the input line it came from (the first line is 1).
struct BatchLine {
    int number = 0;
    std::string text;
};

// The texts of a batch input, one a line: lines end at "\n" or "\r\n", a last line needs no
// ending, blank lines are skipped (their numbers are not reused), and a UTF-8 byte-order mark
// opening the input is not part of the first text. Every other byte is kept as it is.
std::vector<BatchLine> SplitBatchLines(std::string_view input);

} // namespace cli
