#include "LzwCoder.h"

#include <utility>

namespace gif::detail {

LzwCoder::LzwCoder()
{
    codeOf_[kClearString] = kClear;
}

void LzwCoder::Clear(int made)
{
    for (int i = 0; i < made; ++i)
        next_[made_[std::size_t(i)]] = 0;
}

std::uint32_t LzwCoder::Renumber(const std::uint8_t* pixels, int width)
{
    std::array<std::uint8_t, 256> seen{};
    for (int x = 0; x < width; ++x)
        seen[pixels[x]] = 1;
    std::uint32_t k = 0;
    for (std::uint32_t v = 0; v < 256; ++v) {
        if (seen[v] != 0) {
            numberOf_[v] = std::uint8_t(k);
            codeOf_[k++] = std::uint16_t(v);
        }
    }
    for (std::uint32_t e = 0; e < kMaxEntries; ++e)
        codeOf_[k + e] = std::uint16_t(kFirst + e);
    return k;
}

std::uint32_t* LzwCoder::CodeMany(Walk& walk, const std::uint8_t* pixels, int width, std::uint32_t* out)
{
    std::uint32_t* const next = next_.data();
    const std::uint32_t shift = walk.shift;
    std::uint32_t string = walk.string;
    std::uint32_t entries = walk.entries;
    int made = walk.made;
    for (int x = 2; x < width; ++x) {
        const std::uint32_t pixel = numberOf_[pixels[x]];
        const std::uint32_t slot = string + pixel;
        if (const std::uint32_t found = next[slot]; found != 0) {
            string = found;
            continue;
        }
        *out++ = string;
        string = pixel << shift;
        if (entries == kMaxEntries) {
            // Table full: after the pending string comes a clear code, and this pixel goes on
            // as a fresh one-pixel string. The string that did not fit is not entered, so after
            // the clear coder and decoder number from 258 together, as at the start of any LZW
            // stream.
            *out++ = kClearString << shift;
            Clear(std::exchange(made, 0));
            entries = 0;
            continue;
        }
        next[slot] = walk.firstEntry + (entries << shift);
        made_[std::size_t(made++)] = slot;
        ++entries;
    }
    walk.string = string;
    walk.made = made;
    return out;
}

std::uint32_t* LzwCoder::CodeFew(Walk& walk, const std::uint8_t* pixels, int width, std::uint32_t* out)
{
    std::uint32_t* const next = next_.data();
    const std::uint32_t shift = walk.shift;
    std::uint32_t string = walk.string;
    std::uint32_t entries = walk.entries;
    std::uint32_t entry = walk.firstEntry + (entries << shift); // the next one to make
    int made = walk.made;
    for (int x = 2; x < width; ++x) {
        const std::uint32_t pixel = numberOf_[pixels[x]];
        const std::uint32_t slot = string + pixel;
        const std::uint32_t found = next[slot];
        if (entries == kMaxEntries) [[unlikely]] {
            // As in CodeMany: the pending string, a clear code, and this pixel afresh.
            if (found != 0) {
                string = found;
                continue;
            }
            *out++ = string;
            *out++ = kClearString << shift;
            string = pixel << shift;
            Clear(std::exchange(made, 0));
            entries = 0;
            entry = walk.firstEntry;
            continue;
        }
        // Every step writes; only a string not found moves the outputs on. Masks rather than
        // conditions, so the compiler cannot turn them back into branches.
        const std::uint32_t missed = std::uint32_t(found == 0);
        const std::uint32_t mask = 0U - missed;
        *out = string;
        out += missed;
        // A found string writes itself back: the store's address is then known before the
        // look-up that gives its value, so the next look-up need not wait to see whether the
        // two meet.
        next[slot] = found | (entry & mask);
        made_[std::size_t(made)] = slot;
        made += int(missed);
        entries += missed;
        entry += missed << shift;
        string = (found & ~mask) | ((pixel << shift) & mask);
    }
    walk.string = string;
    walk.made = made;
    return out;
}

const std::vector<std::uint16_t>& LzwCoder::CodeRow(const std::uint8_t* pixels, int width)
{
    Clear(std::exchange(madeCount_, 0));
    const std::uint32_t k = Renumber(pixels, width);
    Walk walk;
    while ((1U << walk.shift) < k)
        ++walk.shift;
    walk.firstEntry = k << walk.shift;
    // Slots for the row's single pixels and every entry.
    const std::size_t slots = (std::size_t(k) + kMaxEntries) << walk.shift;
    if (next_.size() < slots)
        next_.resize(slots, 0);

    // At most a code per pixel, a clear code per full table and the row's own clear code.
    strings_.resize(std::size_t(width) + std::size_t(width) / kMaxEntries + 2);
    std::uint32_t* out = strings_.data();
    *out++ = std::uint32_t(kClearString) << walk.shift;
    walk.string = std::uint32_t(numberOf_[pixels[0]]) << walk.shift;
    if (width > 1) {
        // A row's first look-up is its second pixel alone, which is never in the table: it takes
        // code 258, a single-pixel string that no later look-up (always two pixels or more) can
        // match. So every row spends 258 on nothing and its written strings start at 259. It
        // also keeps the coder's numbering in step with a decoder, which gives 258 to the first
        // two pixels.
        *out++ = walk.string;
        walk.string = std::uint32_t(numberOf_[pixels[1]]) << walk.shift;
        out = k <= kFewValues ? CodeFew(walk, pixels, width, out) : CodeMany(walk, pixels, width, out);
        madeCount_ = walk.made;
    }
    *out++ = walk.string;

    const std::size_t count = std::size_t(out - strings_.data());
    codes_.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        codes_[i] = codeOf_[strings_[i] >> walk.shift];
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
