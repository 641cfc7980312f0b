#pragma once

#include <string_view>

namespace code39 {

// The characters that wrap the text: they are looked up like any other character and both
// carry the pattern of '*', so the symbol opens and closes with the start/stop character.
inline constexpr char32_t kStartMarker = 1;
inline constexpr char32_t kStopMarker = 2;

// The bar pattern of a character code, or an empty view for a character without one (every
// code above 90 included). A pattern is read left to right: "1" is a narrow space then a narrow
// bar, "2" a narrow space then a wide bar, and " " one more narrow space, which widens the space
// the next "1" or "2" opens.
std::string_view PatternOf(char32_t code);

} // namespace code39
