#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace symbols::detail {

// A QR Code's modules as bits: row r's module c is bit c of rows[r * words + c / 64 word], for
// `size` rows of `size` modules (21 to 177), true for dark.
struct QrBits {
    int size = 0;
    int words = 0; // a row's 64-bit words
    std::vector<std::uint64_t> rows;

    explicit QrBits(int n) : size(n), words((n + 63) / 64), rows(std::size_t(n) * std::size_t((n + 63) / 64), 0) {}
    void set(int row, int column)
    {
        rows[std::size_t(row) * std::size_t(words) + std::size_t(column) / 64] |= std::uint64_t(1) << (column % 64);
    }
    bool at(int row, int column) const
    {
        return (rows[std::size_t(row) * std::size_t(words) + std::size_t(column) / 64] >> (column % 64)) & 1;
    }
};

// The penalty a mask is judged by, of the whole symbol as printed: 3 + (n - 5) for each run of
// n >= 5 modules of one colour in a row or column; 3 for each 2 x 2 block of one colour,
// overlapping ones each counted; 40 for each dark-light-dark-dark-dark-light-dark line with four
// light modules on at least one side (beyond the symbol counts as light), counted once however
// many sides; and 10 for each whole 5 % the dark modules are from half.
long QrPenalty(const QrBits& symbol);

// The symbol at mask 0 remasked with `mask` (0 to 7): its data modules flipped where the two
// masks differ, its format information rewritten. Nothing when the symbol's format information
// does not name mask 0.
std::optional<QrBits> QrRemasked(const QrBits& atMaskZero, int mask);

} // namespace symbols::detail
