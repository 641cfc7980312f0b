#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace cli {

// One line of the progress display: a bar, done/total, the percentage, labels per second and
// the time left, e.g. "[###########.........] 1200/2000  60%  850 labels/s  0:01 left".
std::string ProgressLine(std::size_t done, std::size_t total, std::chrono::duration<double> elapsed);

} // namespace cli
