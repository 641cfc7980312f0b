#include "RunDeflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace label::detail {

namespace {

// Huffman codes are sent from their first bit, the rest of the stream's fields from their
// lowest: the codes are stored here reversed, so that everything is put lowest bit first.
constexpr std::uint32_t Reversed(std::uint32_t code, int bits)
{
    std::uint32_t r = 0;
    for (int i = 0; i < bits; ++i)
        r |= ((code >> i) & 1u) << (bits - 1 - i);
    return r;
}

struct Code {
    std::uint32_t bits = 0; // lowest bit first
    int count = 0;
};

// The fixed literal/length code of symbol `s` (0..287).
constexpr Code FixedCode(int s)
{
    if (s < 144)
        return {Reversed(std::uint32_t(0x30 + s), 8), 8};
    if (s < 256)
        return {Reversed(std::uint32_t(0x190 + s - 144), 9), 9};
    if (s < 280)
        return {Reversed(std::uint32_t(s - 256), 7), 7};
    return {Reversed(std::uint32_t(0xC0 + s - 280), 8), 8};
}

// A copy of the byte before, `length` (3..258) long: the length's symbol and extra bits, then
// distance 1, whose fixed code is five zero bits.
struct CopyTable {
    std::array<Code, 259> of{};
    constexpr CopyTable()
    {
        constexpr int kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        constexpr int kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int length = 3; length <= 258; ++length) {
            int i = 28;
            while (kBase[i] > length)
                --i;
            const Code symbol = FixedCode(257 + i);
            of[std::size_t(length)] = {symbol.bits | std::uint32_t(length - kBase[i]) << symbol.count,
                                       symbol.count + kExtra[i] + 5};
        }
    }
};

constexpr CopyTable kCopies;

struct LiteralTable {
    std::array<Code, 256> of{};
    constexpr LiteralTable()
    {
        for (int v = 0; v < 256; ++v)
            of[std::size_t(v)] = FixedCode(v);
    }
};

constexpr LiteralTable kLiterals;

class BitWriter {
public:
    explicit BitWriter(std::uint8_t* out) : out_(out) {}
    void put(Code c) { put(c.bits, c.count); }
    void put(std::uint32_t bits, int count)
    {
        held_ |= std::uint64_t(bits) << filled_;
        filled_ += count;
        if (filled_ >= 32) {
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(out_, &held_, 4);
                out_ += 4;
            } else {
                for (int i = 0; i < 4; ++i)
                    *out_++ = std::uint8_t(held_ >> (8 * i));
            }
            held_ >>= 32;
            filled_ -= 32;
        }
    }
    // Writes what is held up to the next byte boundary; the end of the output.
    std::uint8_t* finish()
    {
        for (; filled_ > 0; filled_ -= 8, held_ >>= 8)
            *out_++ = std::uint8_t(held_);
        return out_;
    }

private:
    std::uint8_t* out_;
    std::uint64_t held_ = 0;
    int filled_ = 0;
};

// Where the run of data[at]'s value ends, sixteen bytes a step through long runs.
std::size_t RunEnd(const std::uint8_t* data, std::size_t at, std::size_t size)
{
    // Most runs of a smoothed edge are a byte or two long.
    std::size_t end = at + 1;
    if (end == size || data[end] != data[at])
        return end;
    const std::uint64_t pattern = data[at] * 0x0101010101010101ull;
    const auto differ = [&](std::size_t from) {
        std::uint64_t word;
        std::memcpy(&word, data + from, 8);
        return word ^ pattern;
    };
    // Little-endian: the first byte is the lowest.
    while (end + 16 <= size) {
        const std::uint64_t first = differ(end);
        const std::uint64_t second = differ(end + 8);
        if ((first | second) != 0)
            return first != 0 ? end + std::size_t(std::countr_zero(first) / 8)
                              : end + 8 + std::size_t(std::countr_zero(second) / 8);
        end += 16;
    }
    while (end + 8 <= size) {
        if (const std::uint64_t d = differ(end))
            return end + std::size_t(std::countr_zero(d) / 8);
        end += 8;
    }
    while (end < size && data[end] == data[at])
        ++end;
    return end;
}

constexpr std::uint32_t kAdlerBase = 65521;

} // namespace

std::uint32_t AppendRunBlock(const std::uint8_t* data, std::size_t size, std::uint32_t adler, std::string& out)
{
    // At most 9 bits a byte, the block headers and an end of block, then the stored block. The
    // room is kept from call to call, so it is neither asked for nor cleared each time.
    thread_local std::vector<std::uint8_t> room;
    if (room.size() < size * 9 / 8 + 16)
        room.resize(size * 9 / 8 + 16);
    BitWriter bits(room.data());
    bits.put(0b010, 3); // not final; fixed codes
    // The check value's sums, taken modulo only when they grow large: a run adds at most
    // 2^20 * 2^40 + 255 * 2^39 to s2 while s1 < 2^40 and the run is at most 2^20 long.
    std::uint64_t s1 = adler & 0xFFFF;
    std::uint64_t s2 = adler >> 16;
    for (std::size_t i = 0; i < size;) {
        const std::size_t end = RunEnd(data, i, size);
        const std::uint8_t value = data[i];
        const Code literal = kLiterals.of[value];
        bits.put(literal);
        std::size_t left = end - i - 1;
        while (left >= 3) {
            std::size_t n = left < 258 ? left : 258;
            if (left - n != 0 && left - n < 3)
                n = left - 3; // leaves a copy of three, not one or two bytes no copy can take
            bits.put(kCopies.of[n]);
            left -= n;
        }
        for (; left > 0; --left)
            bits.put(literal);
        // n bytes of v: s1 grows by n*v, and s2 by each of the n sums of s1 along the way.
        for (std::size_t from = i; from < end;) {
            const std::uint64_t n = std::min<std::size_t>(end - from, std::size_t(1) << 20);
            s2 += n * s1 + value * (n * (n + 1) / 2);
            s1 += n * value;
            if (s2 >= std::uint64_t(1) << 61 || s1 >= std::uint64_t(1) << 40) [[unlikely]] {
                s1 %= kAdlerBase;
                s2 %= kAdlerBase;
            }
            from += n;
        }
        i = end;
    }
    bits.put(0, 7);     // end of block
    bits.put(0b000, 3); // not final; stored
    std::uint8_t* last = bits.finish();
    const std::uint8_t empty[4] = {0x00, 0x00, 0xFF, 0xFF}; // length 0 and its complement
    std::memcpy(last, empty, 4);
    out.append(reinterpret_cast<const char*>(room.data()), std::size_t(last + 4 - room.data()));
    return std::uint32_t((s2 % kAdlerBase) << 16 | (s1 % kAdlerBase));
}

} // namespace label::detail
