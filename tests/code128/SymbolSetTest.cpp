/*
 * Checks the Code 128 encoder from the bottom up: the width table, the mapping from characters to
 * values, the check value, and finally the bars as pixels on a small canvas. The drawing tests
 * compare pixel rows with module strings built from a separate table of standard widths, so an
 * error in the encoder's own table cannot hide itself. They also rely on the returned x, which has
 * to be the column just after what was drawn.
 */
#include "Fixture.h"

#include "code128/detail/SymbolSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace code128test;
using code128::detail::CheckValue128;
using code128::detail::DataValues128;
using code128::detail::DrawBarRun128;
using code128::detail::DrawPattern128;
using code128::detail::PatternOf;
using code128::detail::SymbolValue128;

TEST(Code128Patterns, TableMatchesTheStandardsWidths)
{
    const auto widths = StandardWidths();
    // Values 0 to 106 make 107 patterns. Without this check a short reference table would leave
    // patterns untested and still pass.
    ASSERT_EQ(widths.size(), 107u);
    for (const auto& [value, expected] : widths) {
        SCOPED_TRACE(value);
        std::string actual;
        // Each width becomes one digit, so value 33 reads as "111323", bar and space in turn.
        for (auto w : PatternOf(value))
            actual += char('0' + w);
        EXPECT_EQ(actual, expected);
    }
}

TEST(Code128Values, CharactersMapToCodeSetB)
{
    struct Case {
        int code;
        int value;
    };
    // Codes 32 to 127 map to code - 32. The superscripts 3, 2 and 1 and the one-quarter sign (179,
    // 178, 185, 188) stand in for FNC3, FNC2, FNC1 and FNC4. Everything else listed gives -1,
    // including 16, which only DataValues128 can encode.
    const Case cases[] = {{' ', 0},  {'0', 16},  {'A', 33},  {'`', 64},  {'a', 65}, {'~', 94},
                          {127, 95}, {179, 96},  {178, 97},  {188, 100}, {185, 102},
                          {16, -1},  {15, -1},   {31, -1},   {128, -1},  {163, -1}, {9, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SymbolValue128(c.code), c.value);
    }
}

TEST(Code128Values, DleBecomesShiftThenItsCodeSetAValue)
{
    EXPECT_EQ(DataValues128("AB"), (std::vector<int>{33, 34}));
    // 98 is Shift, which reads just the next character in code set A, where a control character
    // has its code plus 64: 16 + 64 = 80.
    EXPECT_EQ(DataValues128("\x10"), (std::vector<int>{98, 80}));
    // The literal is split because b is a hex digit and would otherwise be taken into the escape.
    EXPECT_EQ(DataValues128("a\x10" "b"), (std::vector<int>{65, 98, 80, 66}));
    // In UTF-8 each of these characters takes two bytes, yet each has to give a single value.
    EXPECT_EQ(DataValues128("\u00B9\u00B2\u00B3\u00BC"), (std::vector<int>{102, 97, 96, 100}));
}

TEST(Code128Values, CheckValuesOfTheWorkedExamples)
{
    struct Case {
        std::vector<int> values;
        int check;
    };
    // The sum starts at 104 for Start B and adds each value times its position, counted from 1.
    // For AB that is 104 + 33 + 2 x 34 = 205, and 205 mod 103 = 102.
    const Case cases[] = {
        {{33}, 34},                 // A
        {{33, 34}, 102},            // AB
        {{17, 18, 19, 20}, 88},     // 1234, one digit per symbol character
        {{40, 69, 76, 76, 79}, 76}, // Hello: sum 1209
        {{}, 1},                    // Start B alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckValue128(c.values), c.check);
    // A text long enough to overflow an unreduced 32-bit sum still gets the right value.
    std::vector<int> many(20000, 94);
    // The sum reaches 18,800,940,104, so it needs the 64-bit type, and the cast below widens
    // before multiplying.
    long long sum = 104;
    for (std::size_t i = 0; i < many.size(); ++i)
        sum += (long long)(i + 1) * 94;
    EXPECT_EQ(CheckValue128(many), int(sum % 103));
}

TEST(Code128Bars, PatternOfAAtModuleThreeCoversItsBarColumns)
{
    Canvas canvas(60, 8, surface::kWhite);
    // The guard is a named local so that it lives through the draw calls; an unnamed temporary
    // would be destroyed at the end of its own statement.
    BlackBars bars(*canvas.dc);
    const int x = 10;
    // Widths 1 1 1 3 2 3 at module 3 take 3, 3, 3, 9, 6 and 9 pixels. The returned x counts the
    // closing space too, though nothing black is drawn there.
    EXPECT_EQ(DrawPattern128(*canvas.dc, x, 2, 4, 3, PatternOf(33)), x + 33);
    std::string row;
    for (int c = 0; c < 60; ++c)
        row += canvas.image.pixel(c, 3) == surface::kBlack ? '1' : '0';
    // Bars at x..x+3, x+6..x+9 and x+18..x+24, right edges excluded.
    const std::string expected = std::string(10, '0') + "111" + "000" + "111" + "000000000" + "111111" +
                                 std::string(60 - 34, '0');
    EXPECT_EQ(row, expected);
    // Rows barTop to barTop + barHeight - 1 only.
    EXPECT_EQ(canvas.image.pixel(x, 1), surface::kWhite);
    EXPECT_EQ(canvas.image.pixel(x, 2), surface::kBlack);
    EXPECT_EQ(canvas.image.pixel(x, 5), surface::kBlack);
    EXPECT_EQ(canvas.image.pixel(x, 6), surface::kWhite);
}

TEST(Code128Bars, RunOfABIsStartDataCheckAndStopPixelForPixel)
{
    // A B with its check value 102 (FNC1): 57 modules.
    const std::string expected = SymbolModules({33, 34, 102});
    // Start and three values at 11 modules each make 44, and the stop adds 13.
    ASSERT_EQ(expected.size(), 57u);
    for (const int w : {1, 2, 3}) {
        SCOPED_TRACE(w);
        Canvas canvas(400, 30, surface::kWhite);
        BlackBars bars(*canvas.dc);
        const int x0 = 7;
        const int xEnd = DrawBarRun128(*canvas.dc, x0, 5, 20, w, "AB", 1);
        EXPECT_EQ(xEnd, x0 + 57 * w);
        // Rows 5 and 24 are the first and last of a bar 20 high from row 5; rows 4 and 25 below
        // must stay white.
        for (const int y : {5, 24})
            EXPECT_EQ(ModulesOfRow(canvas.image, y, x0, xEnd, w), expected);
        EXPECT_EQ(ModulesOfRow(canvas.image, 4, 0, 400, 1), std::string(400, '0'));
        EXPECT_EQ(ModulesOfRow(canvas.image, 25, 0, 400, 1), std::string(400, '0'));
        EXPECT_EQ(ModulesOfRow(canvas.image, 15, 0, x0, 1), std::string(std::size_t(x0), '0'));
        EXPECT_EQ(ModulesOfRow(canvas.image, 15, xEnd, 400, 1), std::string(std::size_t(400 - xEnd), '0'));
    }
}

TEST(Code128Bars, RunWidthIsElevenModulesPerCharacterPlusStop)
{
    struct Case {
        std::string text;
        int addChecksum;
        int modules;
    };
    // The DLE counts as two symbol characters, so "\x10" with a check character has start, Shift,
    // 80 and check: 4 x 11 + 13 = 57.
    const Case cases[] = {
        {"A", 1, 46},     {"AB", 1, 57},     {"1234", 1, 79},  {"1234", 0, 68},
        {"1234", 2, 68},  {"1234", -1, 68},  {"\x10", 1, 57},  {"A\x10" "B", 0, 68},
        {"abcdefghijklmnopqrstu", 1, 11 * 23 + 13},
    };
    for (const Case& c : cases)
        for (const int w : {1, 3}) {
            SCOPED_TRACE(c.text + " checksum " + std::to_string(c.addChecksum) + " W " + std::to_string(w));
            Canvas canvas(1000, 4, surface::kWhite);
            BlackBars bars(*canvas.dc);
            const int xEnd = DrawBarRun128(*canvas.dc, 3, 0, 4, w, c.text, c.addChecksum);
            EXPECT_EQ(xEnd - 3, c.modules * w);
            // The last bar (the termination bar) ends at the returned x.
            EXPECT_EQ(canvas.image.pixel(xEnd - 1, 1), surface::kBlack);
            EXPECT_EQ(canvas.image.pixel(xEnd, 1), surface::kWhite);
        }
}

TEST(Code128Bars, ChecksumOtherThanOneLeavesTheCheckCharacterOut)
{
    for (const int addChecksum : {0, 2, -1}) {
        Canvas canvas(300, 4, surface::kWhite);
        BlackBars bars(*canvas.dc);
        const int xEnd = DrawBarRun128(*canvas.dc, 0, 0, 4, 1, "AB", addChecksum);
        // The whole run up to xEnd is compared, so a stray check character would show as 11 extra
        // modules.
        EXPECT_EQ(ModulesOfRow(canvas.image, 0, 0, xEnd, 1),
                  Modules(StandardWidths().at(104)) + Modules(StandardWidths().at(33)) +
                      Modules(StandardWidths().at(34)) + Modules(StandardWidths().at(106)));
    }
}

TEST(Code128Bars, EmptyTextDrawsNothing)
{
    Canvas canvas(50, 10, surface::kWhite);
    const surface::Image before = canvas.image;
    BlackBars bars(*canvas.dc);
    // The x comes back unchanged even with the checksum on; start, check value 1 and stop must not
    // be drawn for an empty text.
    EXPECT_EQ(DrawBarRun128(*canvas.dc, 12, 0, 10, 2, "", 1), 12);
    EXPECT_EQ(canvas.image, before);
}

} // namespace
