#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace code128::detail {

// What an automatic symbol carries, read from the user's text once: the data items (bytes and
// function characters, see ShortestSets.h), the text to show under the bars, or what was wrong.
struct AutoData {
    std::vector<int> items;
    std::string readable; // UTF-8
    std::string error;    // empty when the text was accepted
};

// A text in the escape syntax: ^1, ^2 and ^3 are FNC1, FNC2 and FNC3, ^^ is a caret; every
// other character is itself, and must be in Latin-1 (U+0000 to U+00FF). The readable form is
// the text with the escapes undone and the function characters left out.
AutoData ParseEscapedText(std::string_view utf8);
// A text every character of which is itself, a caret included; Latin-1 only, as above.
AutoData ParsePlainText(std::string_view utf8);

} // namespace code128::detail
