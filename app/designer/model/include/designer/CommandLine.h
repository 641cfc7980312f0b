#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace designer {

// What the designer makes, in the terms of barcodegen's --template options.
struct LabelRun {
    enum class Kind { Png, Svg, Pdf, Sheet };
    Kind kind = Kind::Sheet;
    std::string document;  // the saved document
    std::string rows;      // the CSV file of the rows, or empty
    // One label (Png, Svg, Pdf) of a row: the values of the columns its fields name.
    std::vector<std::pair<std::string, std::string>> values;
    long start = 1;        // {n} of the first label
    long step = 1;
    int count = 1;         // labels of a sheet run without rows
    std::string sheet;     // the stock's name (Sheet)
    int skip = 0;          // the first free position (Sheet)
    bool outline = false;  // (Sheet)
    int dpi = 300;
    std::string output;
};

// A word as a POSIX shell reads it back unchanged: as it is when it has nothing the shell
// would take apart, else in single quotes (a quote inside written '\'').
std::string ShellWord(std::string_view word);

// The barcodegen command that makes the same output from the saved document.
std::string CommandLineOf(const LabelRun& run);

} // namespace designer
