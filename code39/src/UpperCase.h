#pragma once

#include "surface/Windows1252.h"

#include <string>
#include <string_view>

namespace code39 {

// The simple upper-case mapping of the letters Windows-1252 can hold (ASCII, Latin-1, and
// Š Œ Ž Ÿ); every other character is its own upper case. One character never becomes two, so
// 'ß' stays 'ß'.
char32_t SimpleUpper(char32_t code);

// The text with each character upper-cased by SimpleUpper; malformed bytes pass through.
std::string UpperCased(std::string_view text);

// Calls `f` with the code of each character of a UTF-8 text in order; a byte that does not start
// a well-formed sequence gives a code above every pattern's.
template <typename F>
void ForEachCode(std::string_view text, F f)
{
    // ASCII, the usual text, is its own code throughout.
    if (surface::IsAscii(text)) {
        for (const char c : text)
            f(char32_t(static_cast<unsigned char>(c)));
        return;
    }
    for (const surface::Utf8Char& ch : surface::DecodeUtf8(text))
        f(ch.code);
}

} // namespace code39
