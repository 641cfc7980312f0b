#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace code39 {

// One character of a UTF-8 text: its code point and the bytes that spell it. A byte that does
// not start a well-formed sequence stands alone, with a code above every pattern's.
struct TextChar {
    char32_t code;
    std::string bytes;
};

// The simple upper-case mapping of the letters Windows-1252 can hold (ASCII, Latin-1, and
// Š Œ Ž Ÿ); every other character is its own upper case. One character never becomes two, so
// 'ß' stays 'ß'.
char32_t SimpleUpper(char32_t code);

// The text with each character upper-cased by SimpleUpper; malformed bytes pass through.
std::vector<TextChar> UpperCased(std::string_view text);

std::string Join(const std::vector<TextChar>& chars);

} // namespace code39
