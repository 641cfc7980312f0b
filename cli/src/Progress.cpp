#include "Progress.h"

#include <cmath>
#include <cstdio>

namespace cli {

std::string ProgressLine(std::size_t done, std::size_t total, std::chrono::duration<double> elapsed)
{
    constexpr int kBarWidth = 30;
    const double fraction = total == 0 ? 1.0 : double(done) / double(total);
    const int filled = int(fraction * kBarWidth);
    std::string bar(std::size_t(filled), '#');
    bar.append(std::size_t(kBarWidth - filled), '.');

    const double seconds = elapsed.count();
    const double rate = seconds > 0 ? double(done) / seconds : 0;
    char left[32] = "--:--";
    if (rate > 0) {
        const auto remaining = static_cast<long long>(std::ceil(double(total - done) / rate));
        std::snprintf(left, sizeof left, "%lld:%02lld", remaining / 60, remaining % 60);
    }
    char line[160];
    std::snprintf(line, sizeof line, "[%s] %zu/%zu %3d%%  %.0f labels/s  %s left", bar.c_str(), done, total,
                  int(fraction * 100), rate, left);
    return line;
}

} // namespace cli
