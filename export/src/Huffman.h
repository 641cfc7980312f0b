#pragma once

#include <cstdint>
#include <span>

namespace label::detail {

// Code lengths of at most `limit` bits for symbols of these frequencies, 0 for a symbol never
// used: a complete prefix code, as short in all as the frequencies allow. At least two symbols get a
// code (a symbol of frequency 0 when fewer are used), since inflaters refuse an incomplete code
// and a code of one symbol is one.
// Returns the bits the symbols take in all: the sum of frequency times length.
std::uint64_t HuffmanLengths(std::span<const std::uint32_t> frequencies, int limit, std::span<std::uint8_t> lengths);

// The canonical codes of those lengths (RFC 1951, 3.2.2), each with its bits reversed: deflate
// sends a code from its first bit, and everything here is put lowest bit first.
void CanonicalCodes(std::span<const std::uint8_t> lengths, std::span<std::uint16_t> codes);

} // namespace label::detail
