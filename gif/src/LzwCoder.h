#pragma once

#include "CodeStream.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gif::detail {

// LZW coder with 8-bit pixels and codes that never outgrow 9 bits: 256 is the clear code, 257
// the end code, and the string table (codes 258 to 510) starts afresh with every row.
//
// A string is known by the code of its prefix and its last pixel, so the table is indexed by
// prefix code * 256 + pixel and holds the string's code, 0 meaning "not there"; only the slots
// filled since the last clear are reset.
class LzwCoder {
public:
    LzwCoder();

    // Codes one row, starting with a clear code.
    void CodeRow(const std::uint8_t* pixels, int width, CodeStream& out);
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

    void Reset();
    void Add(std::uint32_t slot)
    {
        table_[slot] = std::uint16_t(kFirst + std::uint32_t(entries_));
        filled_[std::size_t(entries_)] = slot;
        ++entries_;
    }

    std::vector<std::uint16_t> table_;
    std::array<std::uint32_t, kMaxEntries> filled_{};
    int entries_ = 0;
};

} // namespace gif::detail
