#pragma once

#include "surface/DeviceContext.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace code128::detail {

// Element widths in modules, bar first.
using Pattern = std::span<const std::uint8_t>;

constexpr int kStartB = 104;
constexpr int kShift = 98;
constexpr int kStopValue = 106;
// In code set A the control characters NUL..US are the values 64..95.
constexpr int kDleInCodeSetA = 64 + 16;

// The symbol characters 0..105 (six elements, 11 modules each) and the stop pattern with its
// termination bar (seven elements, 13 modules) under the value 106.
Pattern PatternOf(int value);

// The code set B value of one Windows-1252 code, or -1 when it has no single value (DLE is
// written as two symbol characters, see DataValues128).
int SymbolValue128(int code);

// Whether the symbol has the Windows-1252 code: the characters the request check accepts.
inline bool Encodes128(int code) { return code == 16 || SymbolValue128(code) >= 0; }

// The data symbol characters of a text's characters (or of a UTF-8 text) in the order they are
// drawn, by their Windows-1252 codes. A DLE becomes SHIFT and then its code set A value, so a reader sees one control
// character; characters without a value are left out (the request check never lets one through).
std::vector<int> DataValues128(std::span<const char32_t> characters);
std::vector<int> DataValues128(std::string_view text);

// Modulo-103 check value: Start B plus each data value weighted by its position in the symbol.
int CheckValue128(std::span<const int> dataValues);

// The patterns of `values` in order, then the stop pattern, as one run of element widths.
std::vector<std::uint8_t> ElementsOf(std::span<const int> values);

// Start B, the data, the check character when `addChecksum` is 1, and the stop pattern, as one
// run of element widths, bar first. Empty for an empty text.
std::vector<std::uint8_t> SymbolElements128(std::span<const char32_t> characters, std::int32_t addChecksum);
std::vector<std::uint8_t> SymbolElements128(std::string_view text, std::int32_t addChecksum);

// Draws the bars of `pattern` at x, one Rectangle each, and returns the x after it.
int DrawPattern128(surface::DeviceContext& dc, int x, int barTop, int barHeight, int moduleWidth,
                   Pattern pattern);

// Start B, the text, the check character when `addChecksum` is 1, and the stop pattern; returns
// the x just right of the last bar. An empty text draws nothing and returns x.
int DrawBarRun128(surface::DeviceContext& dc, int x, int barTop, int barHeight, int moduleWidth,
                  std::string_view text, std::int32_t addChecksum);

} // namespace code128::detail
