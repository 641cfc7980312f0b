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

// GS1 element strings in the bracketed form, (01)09501101530003(17)251231(10)ABC123: FNC1
// first, then each AI and its data, and FNC1 after each element whose length is not fixed by its
// AI's first two digits, unless it is the last. Each element is checked against its AI; with
// `computeCheckDigits`, an element whose check digit is left out gets it. The readable form is
// the bracketed form, check digits included.
AutoData ParseGs1(std::string_view bracketed, bool computeCheckDigits);

// The GS1 mod-10 check digit of `digits` (GTIN, SSCC, GLN, and the EAN/UPC and ITF-14 that carry
// them): weights 3 and 1 alternating from the right.
char Gs1CheckDigit(std::string_view digits);

} // namespace code128::detail
