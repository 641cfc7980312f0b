#pragma once

// A reader of Code 128 symbol values, written from the symbology's tables and nothing else:
// what each value means in each code set, SHIFT, CODE, and FNC4 single and doubled. The tests
// and the fuzz target hold the automatic code sets to it. Header only, so the fuzz target needs
// no test library.

#include "code128/detail/ShortestSets.h"

#include <optional>
#include <vector>

namespace testsupport {

// A reader's state between two symbol characters.
struct Reader {
    int set = 0;            // 0 A, 1 B, 2 C
    bool extended = false;  // a double FNC4 has turned the run of bytes above 127 on
    bool fnc4 = false;      // the last character was a single FNC4, not yet used
    bool shift = false;     // the last character was SHIFT
    auto operator<=>(const Reader&) const = default;
};

// Reads one data value (not a start) into `out`; false when no well-made symbol has it here:
// SHIFT or FNC4 before anything but a data character, SHIFT in code set C or after SHIFT.
inline bool Read(Reader& r, int v, std::vector<int>& out)
{
    if (r.set == 2) {
        if (r.fnc4 || r.shift)
            return false;
        if (v < 100) {
            out = {'0' + v / 10, '0' + v % 10};
        } else if (v == 100 || v == 101) {
            r.set = v == 100 ? 1 : 0;
        } else if (v == 102) {
            out = {code128::detail::kFnc1};
        } else {
            return false;
        }
        return true;
    }
    const int set = r.shift ? 1 - r.set : r.set;
    const bool shifted = r.shift;
    r.shift = false;
    if (v < 96) {
        const int base = set == 0 ? (v < 64 ? v + 32 : v - 64) : v + 32;
        out = {base + ((r.extended != r.fnc4) ? 128 : 0)};
        r.fnc4 = false;
        return true;
    }
    const bool isFnc4 = (set == 0 && v == 101) || (set == 1 && v == 100);
    if (isFnc4) {
        if (shifted)
            return false;
        if (r.fnc4) {
            r.extended = !r.extended;
            r.fnc4 = false;
        } else {
            r.fnc4 = true;
        }
        return true;
    }
    if (v == 98) {
        if (shifted)
            return false;
        r.shift = true;
        return true;
    }
    if (r.fnc4 || shifted)
        return false;
    switch (v) {
    case 96: out = {code128::detail::kFnc3}; return true;
    case 97: out = {code128::detail::kFnc2}; return true;
    case 99: r.set = 2; return true;
    case 100: r.set = 1; return true; // CODE B in set A
    case 101: r.set = 0; return true; // CODE A in set B
    case 102: out = {code128::detail::kFnc1}; return true;
    default: return false;
    }
}

// The data a symbol's values (start first, no check character) carry, or nothing when it is
// not well made.
inline std::optional<std::vector<int>> ReadAll(const std::vector<int>& values)
{
    if (values.empty() || values[0] < 103 || values[0] > 105)
        return std::nullopt;
    Reader r{values[0] - 103};
    std::vector<int> data, out;
    for (std::size_t i = 1; i < values.size(); ++i) {
        out.clear();
        if (!Read(r, values[i], out))
            return std::nullopt;
        data.insert(data.end(), out.begin(), out.end());
    }
    if (r.fnc4 || r.shift)
        return std::nullopt;
    return data;
}

} // namespace testsupport
