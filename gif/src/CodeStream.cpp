#include "CodeStream.h"

#include <bit>
#include <cstring>

namespace gif::detail {

namespace {

// Eight bytes, lowest first, as one store where the machine is little-endian.
void StoreLittleEndian(std::uint8_t* p, std::uint64_t v)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, sizeof v);
    } else {
        for (int i = 0; i < 8; ++i)
            p[i] = std::uint8_t(v >> (8 * i));
    }
}

} // namespace

void CodeStream::frame(const std::uint8_t* data, std::size_t size)
{
    std::size_t f = 0;
    while (size > 0) {
        const std::size_t n = size < kBlock ? size : kBlock;
        framed_[f++] = std::uint8_t(n);
        std::memcpy(framed_.data() + f, data, n);
        f += n;
        data += n;
        size -= n;
    }
    out_.write(framed_.data(), f);
}

void CodeStream::frameFullBlocks()
{
    const std::size_t whole = used_ / kBlock * kBlock;
    frame(data_.data(), whole);
    std::memmove(data_.data(), data_.data() + whole, used_ - whole);
    used_ -= whole;
}

void CodeStream::putCodes(const std::uint16_t* codes, std::size_t count)
{
    std::uint64_t bits = bits_;
    int bitCount = bitCount_;
    while (count > 0) {
        // Room for this many codes before the buffer has to be framed: 9 bits each, stored
        // four bytes at a time.
        const std::size_t room = (kChunk - used_) * 8 / 9;
        const std::size_t n = count < room ? count : room;
        std::uint8_t* p = data_.data() + used_;
        // Branch-free: store eight bytes every time, keep only the whole bytes, and leave
        // fewer than 8 bits pending.
        const auto one = [&](std::uint16_t code) {
            bits |= std::uint64_t(code) << bitCount;
            bitCount += 9;
            StoreLittleEndian(p, bits);
            p += bitCount >> 3;
            bits >>= bitCount & ~7;
            bitCount &= 7;
        };
        std::size_t i = 0;
        // Each code moves the pending bits on by one, so within eight codes none are pending.
        for (; i < n && bitCount != 0; ++i)
            one(codes[i]);
        // Then eight codes are 72 bits, nine whole bytes, and groups of eight carry nothing
        // from one to the next.
        for (; i + 8 <= n; i += 8) {
            const std::uint16_t* c = codes + i;
            const std::uint64_t low = std::uint64_t(c[0]) | std::uint64_t(c[1]) << 9 | std::uint64_t(c[2]) << 18 |
                                      std::uint64_t(c[3]) << 27 | std::uint64_t(c[4]) << 36 |
                                      std::uint64_t(c[5]) << 45 | std::uint64_t(c[6]) << 54 |
                                      std::uint64_t(c[7]) << 63;
            StoreLittleEndian(p, low);
            p[8] = std::uint8_t(c[7] >> 1);
            p += 9;
        }
        for (; i < n; ++i)
            one(codes[i]);
        used_ = std::size_t(p - data_.data());
        codes += n;
        count -= n;
        if (used_ + 8 >= kChunk) {
            frameFullBlocks();
        }
    }
    bits_ = bits;
    bitCount_ = bitCount;
}

void CodeStream::finish()
{
    while (bitCount_ > 0) {
        data_[used_++] = std::uint8_t(bits_);
        bits_ >>= 8;
        bitCount_ = bitCount_ > 8 ? bitCount_ - 8 : 0;
    }
    frame(data_.data(), used_);
    used_ = 0;
}

} // namespace gif::detail
