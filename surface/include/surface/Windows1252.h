#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The one home of UTF-8 decoding and the Windows-1252 code page for every module: a text is
// decoded once into a surface::Text where it enters, and the engines judge and lay out its
// characters by their Windows-1252 code.
namespace surface {

// One character of a UTF-8 text and the bytes that spell it. A byte that does not open a
// well-formed sequence (a stray continuation, a truncated, overlong or surrogate form, a value
// past U+10FFFF) stands alone as an invalid character with code U+FFFD.
struct Utf8Char {
    char32_t code = 0;
    std::string_view bytes;
    bool valid = true;
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::vector<Utf8Char> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t code);

// The Windows-1252 code of a character, or -1 when the code page has none for it.
int Windows1252Code(char32_t code);
// The character a Windows-1252 byte stands for; the five unassigned codes keep their C1
// control, as the system's tables do.
char32_t FromWindows1252(std::uint8_t byte);

// The code of every character of a UTF-8 text, in order; -1 for a character without one and for
// each invalid byte.
std::vector<int> Windows1252Codes(std::string_view utf8);

// True when every byte is below 0x80: such a text, the usual one, is its own codes, a byte each.
inline bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// How many codes Windows1252Codes gives, without a list for ASCII text.
inline std::size_t Windows1252Length(std::string_view utf8)
{
    return IsAscii(utf8) ? utf8.size() : Windows1252Codes(utf8).size();
}

// The text as Windows-1252 bytes; a character without a code becomes '?', as the system's own
// conversion does.
std::string ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view bytes);

} // namespace surface
