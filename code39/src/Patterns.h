#pragma once

#include <cstdint>
#include <span>

namespace code39 {

// The characters that wrap the text: they are looked up like any other character and both
// carry the pattern of '*', so the symbol opens and closes with the start/stop character.
inline constexpr char32_t kStartMarker = 1;
inline constexpr char32_t kStopMarker = 2;

// The elements of a character code in narrow widths, or an empty span for a character without
// one (every code above 90 included): the narrow space that opens it, then its nine elements,
// bar first. Every character is kCharacterModules narrow widths and ends with a bar.
std::span<const std::uint8_t> ElementsOf(char32_t code);
inline constexpr int kCharacterModules = 13;

} // namespace code39
