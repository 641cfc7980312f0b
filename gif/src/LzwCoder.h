#pragma once

#include "CodeStream.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gif::detail {

// LZW coder with 8-bit pixels and codes that never outgrow 9 bits: 256 is the clear code, 257
// the end code, and the string table (codes 258 to 510) starts afresh with every row.
//
// A string is known by the code of its prefix and its last pixel. With at most 253 strings
// alive, a small open-addressed hash table of (prefix * 256 + pixel, code) pairs stays in the
// first-level cache, where a table indexed by every possible pair (511 * 256 slots) would miss
// on nearly every new string.
class LzwCoder {
public:
    LzwCoder() = default;

    // Codes one row, starting with a clear code. The codes depend on the row's pixels alone, so
    // a row equal to the one before gives the same codes again.
    const std::vector<std::uint16_t>& CodeRow(const std::uint8_t* pixels, int width);
    // Writes the end code. `codeCounter` lives as long as the writer object: past 511 end codes
    // it puts a clear code first.
    void Finish(std::uint16_t& codeCounter, CodeStream& out);

private:
    static constexpr std::uint32_t kClear = 256;
    static constexpr std::uint32_t kEnd = 257;
    static constexpr std::uint32_t kFirst = 258;
    // Entries 258 to 510. A decoder adds its entries one code later than the coder does, so after
    // 254 codes it is at 511 and still reads 9 bits, which leaves room for the clear code.
    static constexpr int kMaxEntries = 253;
    // Sixteen slots an entry keep the probes short and rarely mispredicted.
    static constexpr std::uint32_t kSlots = 4096;
    // A slot holds generation << 26 | pair << 9 | code. Only slots of the current generation
    // are in the table, so a clear is a new generation, and the slots are wiped only when the
    // 6 bits of generations run out. Generation 0 is never current, so a wiped slot is empty.
    static constexpr std::uint32_t kGenerations = 64;

    // Folds the prefix code into the pixel's bits. A string that is found is followed at once
    // by the next look-up, so the hash sits on that chain and must be short.
    static std::uint32_t Hash(std::uint32_t pair) { return (pair ^ (pair >> 5)) & (kSlots - 1); }
    void NextGeneration()
    {
        if (++generation_ == kGenerations) {
            table_.fill(0);
            generation_ = 1;
        }
    }

    std::array<std::uint32_t, kSlots> table_{};
    std::uint32_t generation_ = 0;
    std::vector<std::uint16_t> codes_; // of the last row
};

} // namespace gif::detail
