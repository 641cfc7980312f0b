#pragma once

#include <span>
#include <vector>

namespace code128::detail {

// A data item of an automatic symbol: a Latin-1 byte 0..255, or one of the function characters
// below, which have no byte of their own.
inline constexpr int kFnc1 = 256;
inline constexpr int kFnc2 = 257;
inline constexpr int kFnc3 = 258;

// Symbol values of the code set changes and start characters.
inline constexpr int kStartA = 103;
inline constexpr int kStartC = 105;

// The fewest symbol characters that carry `data`, start character first, check character and
// stop pattern not included. Code sets A, B and C, CODE and SHIFT, single FNC4 for one byte
// above 127 and a pair of FNC4 for a run of them are all weighed: the result is a shortest path
// through the states (code set, extended run on or off) from the start to the end of the data.
// Empty for empty data.
std::vector<int> ShortestValues128(std::span<const int> data);

// The modulo-103 check value of a run of symbol values, start character first: the start plus
// each later value weighted by its position.
int CheckValueOf(std::span<const int> values);

} // namespace code128::detail
