#pragma once

// The deflate coder's parse: a block of scanlines as literals and copies, with their counts.
// Below Deflate.cpp, which codes what it makes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace label::detail {

// The bytes of rows unlike the row before them that one block takes at the most, so that its
// tokens stay a few megabytes and its codes fit what it holds.
inline constexpr std::size_t kBlockBytes = std::size_t(1) << 18;

// The extra bits of each distance symbol; past them, a literal's place with none.
inline constexpr std::uint8_t kDistanceExtraBits[31] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6,
                                                 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 0};
inline constexpr std::uint8_t kNoDistance = 30;

// A literal byte (symbol below 256, distance kNoDistance) or a copy: the symbol of its length and
// its extra bits, and the symbol of its distance and its extra bits.
struct Token {
    std::uint16_t symbol;
    std::uint16_t lengthExtra;
    std::uint16_t distanceExtra;
    std::uint8_t lengthExtraBits;
    std::uint8_t distance;
};

// Symbol counts of a block's tokens, and the extra bits its lengths and distances carry.
struct Counts {
    std::array<std::uint32_t, 286> literals{};
    std::array<std::uint32_t, 30> distances{};
    std::uint64_t extraBits = 0;
    std::uint32_t literalTotal = 0; // of the bytes sent as literals
    std::uint64_t fixedBits = 3;    // the block in the fixed codes, header and extra bits included
};

// The bits of a literal or length symbol in the fixed codes.
constexpr int FixedBitsOf(std::size_t symbol) { return symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8; }

// The rows of one block: `above` is the row before its first (nullptr for the picture's first);
// the rows are taken as runs of rows alike, each the first row of the run and how many follow.
struct Block {
    std::span<const std::uint8_t* const> rows;
    const std::uint8_t* above;
    std::span<const std::uint32_t> repeats; // rows alike in a row: a row and how many follow it alike
};

// The block as tokens and their counts, the end of the block's among them; kept by the thread
// until its next call.
struct Parsed {
    const Token* tokens;
    std::size_t size;
    const Counts& counts;
};
Parsed ParseBlock(const Block& block, std::size_t stride);

} // namespace label::detail
