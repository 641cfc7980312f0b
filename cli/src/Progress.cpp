#include "Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <sys/ioctl.h>

namespace cli {

int TerminalColumns(std::FILE* out)
{
    struct winsize size {};
    if (::ioctl(::fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

std::string ProgressLine(std::size_t done, std::optional<std::size_t> total, std::chrono::duration<double> elapsed,
                         int columns)
{
    const double seconds = elapsed.count();
    const double rate = seconds > 0 ? double(done) / seconds : 0;
    char speed[48];
    std::snprintf(speed, sizeof speed, "  %.0f labels/s", rate);
    const auto room = std::size_t(std::max(columns - 1, 0));
    std::string line;
    if (!total) {
        line.append(std::to_string(done)).append(" labels").append(speed);
        line.resize(std::min(line.size(), room));
        return line;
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
    constexpr std::size_t kNarrowestBar = 10;
    // The parts in the order they are given up when the line does not fit.
    std::string tail = count;
    const std::size_t withRate = tail.size() + std::strlen(speed);
    const std::size_t withLeft = withRate + std::strlen(left);
    if (withLeft + kNarrowestBar + 2 <= room)
        tail.append(speed).append(left);
    else if (withRate + kNarrowestBar + 2 <= room)
        tail.append(speed);
    if (tail.size() + kNarrowestBar + 2 > room) {
        line.assign(tail, 1, std::string::npos); // no bar, and no space to open the line
        line.resize(std::min(line.size(), room));
        return line;
    }
    const int barWidth = std::min(kBarWidth, int(room - tail.size()) - 2);
    const int filled = int(fraction * barWidth);
    line.push_back('[');
    line.append(std::size_t(filled), '#').append(std::size_t(barWidth - filled), '.');
    line.push_back(']');
    line.append(tail);
    return line;
}

} // namespace cli
