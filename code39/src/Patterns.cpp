#include "Patterns.h"

#include <array>
#include <string_view>

namespace code39 {

namespace {

struct Entry {
    char32_t code;
    std::string_view pattern;
};

// The standard's table: the nine elements of each character, bar first, b/B a narrow/wide bar
// and w/W a narrow/wide space; three of the nine are wide. The start and stop markers carry the
// pattern of '*'.
constexpr std::array<Entry, 46> kEntries{{
    {kStartMarker, "bWbwBwBwb"}, {kStopMarker, "bWbwBwBwb"},
    {'0', "bwbWBwBwb"}, {'1', "BwbWbwbwB"}, {'2', "bwBWbwbwB"}, {'3', "BwBWbwbwb"},
    {'4', "bwbWBwbwB"}, {'5', "BwbWBwbwb"}, {'6', "bwBWBwbwb"}, {'7', "bwbWbwBwB"},
    {'8', "BwbWbwBwb"}, {'9', "bwBWbwBwb"}, {'A', "BwbwbWbwB"}, {'B', "bwBwbWbwB"},
    {'C', "BwBwbWbwb"}, {'D', "bwbwBWbwB"}, {'E', "BwbwBWbwb"}, {'F', "bwBwBWbwb"},
    {'G', "bwbwbWBwB"}, {'H', "BwbwbWBwb"}, {'I', "bwBwbWBwb"}, {'J', "bwbwBWBwb"},
    {'K', "BwbwbwbWB"}, {'L', "bwBwbwbWB"}, {'M', "BwBwbwbWb"}, {'N', "bwbwBwbWB"},
    {'O', "BwbwBwbWb"}, {'P', "bwBwBwbWb"}, {'Q', "bwbwbwBWB"}, {'R', "BwbwbwBWb"},
    {'S', "bwBwbwBWb"}, {'T', "bwbwBwBWb"}, {'U', "BWbwbwbwB"}, {'V', "bWBwbwbwB"},
    {'W', "BWBwbwbwb"}, {'X', "bWbwBwbwB"}, {'Y', "BWbwBwbwb"}, {'Z', "bWBwBwbwb"},
    {'-', "bWbwbwBwB"}, {'.', "BWbwbwBwb"}, {' ', "bWBwbwBwb"}, {'$', "bWbWbWbwb"},
    {'/', "bWbWbwbWb"}, {'+', "bWbwbWbWb"}, {'%', "bwbWbWbWb"}, {'*', "bWbwBwBwb"},
}};

constexpr char32_t kLastCode = 90;
constexpr std::size_t kElements = 10;

// Widths in narrow elements: the narrow space that separates a character from the previous one,
// then its nine elements, a wide one twice a narrow one: 13 narrow widths in all.
struct Elements {
    std::array<std::uint8_t, kElements> widths{};
    bool present = false;
};

constexpr Elements ElementsOfPattern(std::string_view pattern)
{
    Elements e;
    e.widths[0] = 1;
    std::size_t n = 1;
    for (const char c : pattern) {
        const bool bar = c == 'b' || c == 'B';
        // A table typo stops the build here: bars and spaces alternate, bar first.
        if (bar != (n % 2 == 1) || n == kElements)
            throw "a Code 39 pattern is nine elements, bar first, alternating";
        e.widths[n++] = c == 'B' || c == 'W' ? 2 : 1;
    }
    e.present = true;
    return e;
}

constexpr std::array<Elements, kLastCode + 1> BuildTable()
{
    std::array<Elements, kLastCode + 1> table{};
    for (const Entry& e : kEntries)
        table[e.code] = ElementsOfPattern(e.pattern);
    return table;
}

constexpr std::array<Elements, kLastCode + 1> kTable = BuildTable();

constexpr bool EveryCharacterIsItsModules()
{
    for (const Elements& e : kTable) {
        int modules = 0;
        for (const std::uint8_t w : e.widths)
            modules += w;
        if (e.present && modules != kCharacterModules)
            return false;
    }
    return true;
}
static_assert(EveryCharacterIsItsModules(), "a Code 39 character is three wide and six narrow elements after its gap");

} // namespace

std::span<const std::uint8_t> ElementsOf(char32_t code)
{
    if (code > kLastCode || !kTable[code].present)
        return {};
    return kTable[code].widths;
}

} // namespace code39
