#pragma once

#include <chrono>
#include <cstdio>
#include <cstddef>
#include <optional>
#include <string>

namespace cli {

// One line of the progress display: a bar, done/total, the percentage, labels per second and
// the time left, e.g. "[###########.........] 1200/2000  60%  850 labels/s  0:01 left". It fits
// in `columns - 1` characters (a terminal wraps a line that reaches its last column): the bar
// narrows first, then the time left, the rate and the bar go. Without a total (standard input
// read as it comes), only the count and the rate.
std::string ProgressLine(std::size_t done, std::optional<std::size_t> total, std::chrono::duration<double> elapsed,
                         int columns = 80);

// The width of the terminal `out` is, or 80.
int TerminalColumns(std::FILE* out);

} // namespace cli
