#include "LzwCoder.h"

namespace gif::detail {

const std::vector<std::uint16_t>& LzwCoder::CodeRow(const std::uint8_t* pixels, int width)
{
    NextGeneration();
    // At most a code per pixel, a clear code per full table and the row's own clear code.
    codes_.resize(std::size_t(width) + std::size_t(width) / kMaxEntries + 2);
    std::uint16_t* out = codes_.data();
    *out++ = kClear;
    std::uint32_t code = pixels[0];
    if (width == 1) {
        *out++ = std::uint16_t(code);
        codes_.resize(std::size_t(out - codes_.data()));
        return codes_;
    }
    // Locals, so the loop keeps them in registers.
    std::uint32_t* const table = table_.data();
    std::uint32_t generation = generation_;
    // A row's first look-up is its second pixel alone, which is never in the table: it takes
    // code 258, a single-pixel string that no later look-up (always two pixels or more) can
    // match. So every row spends 258 on nothing and its written strings start at 259. It also
    // keeps the coder's numbering in step with a decoder, which gives 258 to the first two
    // pixels.
    int entries = 1;
    *out++ = std::uint16_t(code);
    code = pixels[1];
    for (int x = 2; x < width; ++x) {
        const std::uint32_t pixel = pixels[x];
        const std::uint32_t pair = code * 256 + pixel;
        const std::uint32_t key = generation << 17 | pair;
        std::uint32_t slot = Hash(pair);
        std::uint32_t entry = table[slot];
        while ((entry >> 9) != key && (entry >> 26) == generation) {
            slot = (slot + 1) & (kSlots - 1);
            entry = table[slot];
        }
        if ((entry >> 9) == key) {
            code = entry & 0x1FF;
            continue;
        }
        *out++ = std::uint16_t(code);
        code = pixel;
        if (entries == kMaxEntries) {
            // Table full: after the pending string comes a clear code, and this pixel goes on as
            // a fresh one-pixel string. The string that did not fit is not entered, so after
            // the clear coder and decoder number from 258 together, as at the start of any LZW
            // stream.
            *out++ = kClear;
            NextGeneration();
            generation = generation_;
            entries = 0;
            continue;
        }
        table[slot] = key << 9 | (kFirst + std::uint32_t(entries));
        ++entries;
    }
    *out++ = std::uint16_t(code);
    codes_.resize(std::size_t(out - codes_.data()));
    return codes_;
}

void LzwCoder::Finish(std::uint16_t& codeCounter, CodeStream& out)
{
    if (++codeCounter > 511) {
        codeCounter = 258;
        out.Put(kClear);
    }
    out.Put(kEnd);
}

} // namespace gif::detail
