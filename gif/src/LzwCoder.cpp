#include "LzwCoder.h"

namespace gif::detail {

LzwCoder::LzwCoder() : table_(std::size_t(kFirst + kMaxEntries) * 256, 0) {}

void LzwCoder::Reset()
{
    for (int i = 0; i < entries_; ++i) {
        table_[filled_[std::size_t(i)]] = 0;
    }
    entries_ = 0;
}

void LzwCoder::CodeRow(const std::uint8_t* pixels, int width, CodeStream& out)
{
    Reset();
    out.Put(kClear);
    std::uint32_t code = pixels[0];
    if (width == 1) {
        out.Put(code);
        return;
    }
    // A row's first look-up is its second pixel alone, which is never in the table: it takes
    // code 258, a single-pixel string that no later look-up (always two pixels or more) can
    // match. So every row spends 258 on nothing and its written strings start at 259. It also
    // keeps the coder's numbering in step with a decoder, which gives 258 to the first two
    // pixels.
    entries_ = 1;
    out.Put(code);
    code = pixels[1];
    for (int x = 2; x < width; ++x) {
        const std::uint32_t pixel = pixels[x];
        const std::uint32_t slot = code * 256 + pixel;
        const std::uint32_t known = table_[slot];
        if (known != 0) {
            code = known;
            continue;
        }
        if (entries_ == kMaxEntries) {
            // Table full: write the pending string, clear, and go on with this pixel as a fresh
            // one-pixel string. The string that did not fit is not entered, so after the clear
            // coder and decoder number from 258 together, as at the start of any LZW stream.
            out.Put(code);
            out.Put(kClear);
            Reset();
            code = pixel;
            continue;
        }
        Add(slot);
        out.Put(code);
        code = pixel;
    }
    out.Put(code);
}

void LzwCoder::Finish(std::uint16_t& codeCounter, CodeStream& out)
{
    if (++codeCounter > 511) {
        codeCounter = 258;
        out.Put(kClear);
        Reset();
    }
    out.Put(kEnd);
}

} // namespace gif::detail
