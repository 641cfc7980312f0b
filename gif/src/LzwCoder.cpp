#include "LzwCoder.h"

#include <utility>

namespace gif::detail {

LzwCoder::LzwCoder() : next_(kPrefixes * 256, 0) {}

void LzwCoder::Clear(int made)
{
    for (int i = 0; i < made; ++i)
        next_[made_[std::size_t(i)]] = 0;
}

const std::vector<std::uint16_t>& LzwCoder::CodeRow(const std::uint8_t* pixels, int width)
{
    Clear(std::exchange(madeCount_, 0));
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
    std::uint16_t* const next = next_.data();
    // A row's first look-up is its second pixel alone, which is never in the table: it takes
    // code 258, a single-pixel string that no later look-up (always two pixels or more) can
    // match. So every row spends 258 on nothing and its written strings start at 259. It also
    // keeps the coder's numbering in step with a decoder, which gives 258 to the first two
    // pixels.
    int entries = 1;
    int made = 0; // slots filled since the last clear, kept out of memory in the loop
    *out++ = std::uint16_t(code);
    code = pixels[1];
    for (int x = 2; x < width; ++x) {
        const std::uint32_t pixel = pixels[x];
        const std::uint32_t slot = code * 256 + pixel;
        if (const std::uint16_t found = next[slot]; found != 0) {
            code = found;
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
            Clear(std::exchange(made, 0));
            entries = 0;
            continue;
        }
        next[slot] = std::uint16_t(kFirst + std::uint32_t(entries));
        made_[std::size_t(made++)] = slot;
        ++entries;
    }
    *out++ = std::uint16_t(code);
    madeCount_ = made;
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
