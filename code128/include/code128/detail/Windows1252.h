#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace code128::detail {

// The Windows-1252 code of every character of a UTF-8 text, in order; -1 for a character that
// has no code there (an emoji, a CJK letter) and for each byte of a malformed sequence.
std::vector<int> Windows1252Codes(std::string_view utf8);

// The text as Windows-1252 bytes; a character without a code becomes '?', as the system's own
// conversion does.
std::string ToWindows1252(std::string_view utf8);

} // namespace code128::detail
