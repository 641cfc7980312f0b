#pragma once

#include "CodeStream.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gif::detail {

// LZW coder with 8-bit pixels and codes that never outgrow 9 bits: 256 is the clear code, 257
// the end code, and the string table (codes 258 to 510) starts afresh with every row.
//
// A string is known by the code of its prefix and its last pixel, so the table is indexed
// directly by prefix * 256 + pixel: one load a look-up, no hashing and no probing. The loads of
// a row full of new strings do not depend on each other, so they overlap even when they miss
// the first-level cache. A clear wipes only the entries it made.
class LzwCoder {
public:
    LzwCoder();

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
    static constexpr std::size_t kPrefixes = 511; // pixels 0-255 and strings up to 510

    void Clear(int made);

    std::vector<std::uint16_t> next_;  // code of prefix * 256 + pixel, 0 when absent
    std::array<std::uint32_t, kMaxEntries> made_{}; // the slots filled since the last clear
    int madeCount_ = 0;                 // of those, left by the last row
    std::vector<std::uint16_t> codes_; // of the last row
};

} // namespace gif::detail
