#pragma once

#include <string>
#include <string_view>
#include <vector>

// GS1 element strings as trading partners check them: every element against its AI's format
// (components, lengths, characters, check digits, dates, code lists and the other linters), then
// the whole string (the AIs that must or must not appear together, an AI given twice, the
// symbol's own length limit). One checker for every GS1 symbology; the FNC1 that ends an element
// is placed here, so no encoder decides it.
namespace gs1 {

// The symbologies that carry element strings, each with its own limits.
enum class Carrier {
    Gs1_128,       // at most 48 data characters: AIs, data and separating FNC1s
    Gs1DataMatrix, // as many as the largest symbol holds; the encoder tells
};

struct Options {
    // An element of one fixed-length component ending in a check digit (GTIN, SSCC, GLN, ...)
    // given one digit short gets its check digit; a whole one is still checked.
    bool computeCheckDigits = false;
};

struct Element {
    std::string ai;
    std::string data; // check digit added where asked
};

struct ElementString {
    std::vector<Element> elements;
    std::string error; // empty when accepted; else "(AI): what is wrong", in the user's words

    // The fields FNC1 separates after the FNC1 in first position: an element whose AI has a
    // predefined length runs into the next one, any other ends its field.
    std::vector<std::string> fields() const;
    // What a reader sends after the symbology identifier: the fields with GS between them.
    std::string transmitted() const;
    // The human-readable form: each AI in brackets before its data.
    std::string bracketed() const;
};

// Reads and checks GS1 element strings in the bracketed form, (01)09501101530003(17)251231(10)AB;
// a bracket in data is written \( or \).
ElementString Check(std::string_view bracketed, Carrier carrier, const Options& options = {});

// The GS1 mod-10 check digit of `digits` (GTIN, SSCC, GLN, and the EAN/UPC and ITF-14 that carry
// them): weights 3 and 1 alternating from the right.
char CheckDigit(std::string_view digits);

// The most data characters a GS1-128 symbol carries.
inline constexpr std::size_t kMaxGs1_128Characters = 48;

} // namespace gs1
