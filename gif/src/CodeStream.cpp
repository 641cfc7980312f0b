#include "CodeStream.h"

#include <cstring>

namespace gif::detail {

void CodeStream::Frame(const std::uint8_t* data, std::size_t size)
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
    out_.Write(framed_.data(), f);
}

void CodeStream::FrameFullBlocks()
{
    const std::size_t whole = used_ / kBlock * kBlock;
    Frame(data_.data(), whole);
    std::memmove(data_.data(), data_.data() + whole, used_ - whole);
    used_ -= whole;
}

void CodeStream::Finish()
{
    while (bitCount_ > 0) {
        data_[used_++] = std::uint8_t(bits_);
        bits_ >>= 8;
        bitCount_ = bitCount_ > 8 ? bitCount_ - 8 : 0;
    }
    Frame(data_.data(), used_);
    used_ = 0;
}

} // namespace gif::detail
