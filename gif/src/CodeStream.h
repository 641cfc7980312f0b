#pragma once

#include "surface/ByteSink.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace gif::detail {

// Image data as GIF stores it: 9-bit codes packed least significant bit first, starting at bit 0
// of each byte, cut into sub-blocks of a length byte and at most 255 data bytes. Only the last
// sub-block may be short, and it always holds at least one byte.
class CodeStream {
public:
    explicit CodeStream(surface::ByteSink& out) : out_(out) {}

    void put(std::uint32_t code)
    {
        bits_ |= std::uint64_t(code) << bitCount_;
        bitCount_ += 9;
        if (bitCount_ >= 32) {
            storeWord();
        }
    }

    // Many codes at once, with the bit buffer held in registers.
    void putCodes(const std::uint16_t* codes, std::size_t count);

    // Writes the pending bits and the last sub-block.
    void finish();

private:
    static constexpr std::size_t kBlock = 255;
    static constexpr std::size_t kChunk = kBlock * 64; // data bytes framed at a time

    void storeWord()
    {
        std::uint8_t* p = data_.data() + used_;
        p[0] = std::uint8_t(bits_);
        p[1] = std::uint8_t(bits_ >> 8);
        p[2] = std::uint8_t(bits_ >> 16);
        p[3] = std::uint8_t(bits_ >> 24);
        used_ += 4;
        bits_ >>= 32;
        bitCount_ -= 32;
        if (used_ >= kChunk) {
            frameFullBlocks();
        }
    }

    // Writes every complete 255-byte block held and keeps the rest for later.
    void frameFullBlocks();
    void frame(const std::uint8_t* data, std::size_t size);

    surface::ByteSink& out_;
    // Left uninitialised, as every byte is written before it is read: a save does not clear
    // 32 KiB it may never use.
    std::array<std::uint8_t, kChunk + 16> data_;   // slack for whole-word stores past the chunk
    std::array<std::uint8_t, kChunk / kBlock * (kBlock + 1) + kBlock + 1> framed_;
    std::size_t used_ = 0;
    std::uint64_t bits_ = 0;
    int bitCount_ = 0;
};

} // namespace gif::detail
