#include "Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cli {

std::string ProgressLine(std::size_t done, std::optional<std::size_t> total, std::chrono::duration<double> elapsed,
                         int columns)
{
    const double seconds = elapsed.count();
    const double rate = seconds > 0 ? double(done) / seconds : 0;
    char speed[48];
    std::snprintf(speed, sizeof speed, "  %.0f labels/s", rate);
    if (!total) {
        const std::string line = std::to_string(done) + " labels" + speed;
        return line.substr(0, std::size_t(std::max(columns - 1, 0)));
    }
    const double fraction = *total == 0 ? 1.0 : double(done) / double(*total);
    char count[64];
    std::snprintf(count, sizeof count, " %zu/%zu %3d%%", done, *total, int(fraction * 100));
    char left[48] = "  --:-- left";
    if (rate > 0) {
        const auto remaining = static_cast<long long>(std::ceil(double(*total - done) / rate));
        std::snprintf(left, sizeof left, "  %lld:%02lld left", remaining / 60, remaining % 60);
    }

    constexpr int kBarWidth = 30;
    constexpr int kNarrowestBar = 10;
    const auto room = std::size_t(std::max(columns - 1, 0));
    // The parts in the order they are given up when the line does not fit.
    std::string tail = std::string(count) + speed + left;
    if (tail.size() + kNarrowestBar + 2 > room)
        tail = std::string(count) + speed;
    if (tail.size() + kNarrowestBar + 2 > room)
        tail = count;
    const int barWidth = std::min<int>(kBarWidth, int(room) - int(tail.size()) - 2);
    if (barWidth < kNarrowestBar) {
        const std::string bare = tail.substr(1);
        return bare.substr(0, room);
    }
    const int filled = int(fraction * barWidth);
    std::string line = "[" + std::string(std::size_t(filled), '#') + std::string(std::size_t(barWidth - filled), '.') + "]";
    return line + tail;
}

} // namespace cli
