/*
 * Checks the text of the progress line at falling terminal widths, from a full bar with rate and
 * time left down to a cut-off count.
 */
#include "Progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

// A line that reaches a terminal's last column wraps, and every redraw then leaves a line.
TEST(Progress, TheLineFitsTheTerminalAndGivesUpItsPartsInOrder)
{
    // After 1000 of 2000 in 2 s the rate is 500 a second, so 2 s remain. The full line has 72
    // characters and needs 73 columns; at 72 the bar gives up one cell.
    const struct {
        int columns;
        const char* line;
    } rows[] = {
        {80, "[###############...............] 1000/2000  50%  500 labels/s  0:02 left"},
        {73, "[###############...............] 1000/2000  50%  500 labels/s  0:02 left"},
        {72, "[##############...............] 1000/2000  50%  500 labels/s  0:02 left"},
        {50, "[#########.........] 1000/2000  50%  500 labels/s"},
        {40, "[###########...........] 1000/2000  50%"},
        {20, "1000/2000  50%"},
        {8, "1000/20"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.columns);
        const std::string line = cli::ProgressLine(1000, 2000, 2s, r.columns);
        EXPECT_EQ(line, r.line);
        EXPECT_LT(int(line.size()), r.columns);
    }
    EXPECT_EQ(cli::ProgressLine(1000, std::nullopt, 2s, 80), "1000 labels  500 labels/s") << "total not known";
}

} // namespace
