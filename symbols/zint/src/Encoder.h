#pragma once

#include "symbols/LibrarySymbol.h"

#include <cstdint>
#include <string>
#include <vector>

namespace symbols::detail {

// A symbol's modules as libzint lays them out: `rows` rows of `width` modules, true for dark.
// A linear symbol has one row, every bar as high as its tallest point.
struct Modules {
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> dark; // rows * width, row by row
    std::string error;              // why there are none, in the user's terms
    bool operator==(const Modules&) const = default;

    bool at(int row, int column) const { return dark[std::size_t(row) * std::size_t(width) + std::size_t(column)] != 0; }
};

inline bool IsLinear(Kind kind) { return kind <= Kind::Itf; }

// Encodes checked data (CheckLibraryText's) with libzint.
Modules Encode(Kind kind, const std::string& data, const Look& look);

} // namespace symbols::detail
