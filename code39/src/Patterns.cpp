#include "Patterns.h"

#include <array>
#include <string_view>

namespace code39 {

namespace {

struct Entry {
    char32_t code;
    std::string_view pattern;
};

// Each pattern opens with the narrow space that separates it from the previous character, then
// gives the character's nine elements, three of them wide: 13 narrow widths in all.
constexpr std::array<Entry, 46> kEntries{{
    {kStartMarker, "1 1221"}, {kStopMarker, "1 1221"},
    {'0', "11 221"}, {'1', "21 112"}, {'2', "12 112"}, {'3', "22 111"}, {'4', "11 212"},
    {'5', "21 211"}, {'6', "12 211"}, {'7', "11 122"}, {'8', "21 121"}, {'9', "12 121"},
    {'A', "211 12"}, {'B', "121 12"}, {'C', "221 11"}, {'D', "112 12"}, {'E', "212 11"},
    {'F', "122 11"}, {'G', "111 22"}, {'H', "211 21"}, {'I', "121 21"}, {'J', "112 21"},
    {'K', "2111 2"}, {'L', "1211 2"}, {'M', "2211 1"}, {'N', "1121 2"}, {'O', "2121 1"},
    {'P', "1221 1"}, {'Q', "1112 2"}, {'R', "2112 1"}, {'S', "1212 1"}, {'T', "1122 1"},
    {'U', "2 1112"}, {'V', "1 2112"}, {'W', "2 2111"}, {'X', "1 1212"}, {'Y', "2 1211"},
    {'Z', "1 2211"}, {'-', "1 1122"}, {'.', "2 1121"}, {' ', "1 2121"}, {'$', "1 1 1 11"},
    {'/', "1 1 11 1"}, {'+', "1 11 1 1"}, {'%', "11 1 1 1"}, {'*', "1 1221"},
}};

constexpr char32_t kLastCode = 90;
constexpr std::size_t kElements = 10;

// A pattern is read left to right: "1" is a narrow space then a narrow bar, "2" a narrow space
// then a wide bar, and " " one more narrow space, which widens the space the next bar opens.
struct Elements {
    std::array<std::uint8_t, kElements> widths{};
    bool present = false;
};

constexpr Elements ElementsOfPattern(std::string_view pattern)
{
    Elements e;
    std::size_t n = 0;
    std::uint8_t space = 0;
    for (const char c : pattern) {
        ++space;
        if (c != ' ') {
            e.widths[n++] = space;
            e.widths[n++] = std::uint8_t(c - '0');
            space = 0;
        }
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

} // namespace

std::span<const std::uint8_t> ElementsOf(char32_t code)
{
    if (code > kLastCode || !kTable[code].present)
        return {};
    return kTable[code].widths;
}

} // namespace code39
