#pragma once

#include "gs1/AiTable.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

// GS1's Barcode Syntax Dictionary as it is written: one entry a line (an AI or a range of them,
// its flags, its components with their linters, its attributes, a title after '#'). Read by the
// generator of our AI table and by the test that holds the table to the dictionary.
namespace gs1::dictionary {

struct DictComponent {
    CharSet set = CharSet::Digits;
    int minimum = 0;
    int maximum = 0;
    bool optional = false;
    std::vector<Lint> lints;
};

struct DictEntry {
    int line = 0;
    std::string first;
    std::string last;
    bool predefinedLength = false; // the '*' flag
    std::vector<DictComponent> components;
    // req=: each a list of alternatives, each the AI patterns that must all be present.
    std::vector<std::vector<std::vector<std::string>>> requirements;
    std::vector<std::string> excludes; // every ex= pattern
    std::string title;
};

struct Read {
    std::vector<DictEntry> entries;
    std::string error; // "line N: what is wrong"; empty when the whole file was read
};
Read ReadDictionary(std::istream& in);

// The linter a dictionary name stands for, or nothing for a name we do not know.
std::optional<Lint> LintNamed(std::string_view name);

} // namespace gs1::dictionary
