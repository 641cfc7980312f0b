#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace label::detail {

// Appends the zlib stream (header, deflate blocks, Adler-32) of a PNG's scanlines to `out`:
// `rows` rows of `stride` bytes each, the filter byte first, rows[i] pointing at row i's bytes.
// A row like the one before it shares its pointer, so that the two are known alike at once.
//
// Made for label pictures, whose rows mostly repeat the row above and otherwise hold runs of a
// few values: every byte is matched against the row above and against the byte before it, and,
// in blocks of rows of many byte values (a caption's glyphs), also against the recent bytes of its
// own row and the one above through a short hash chain. Each block is coded with Huffman codes
// made for it or the fixed ones, whichever is shorter.
void AppendZlibStream(std::span<const std::uint8_t* const> rows, std::size_t stride, std::string& out);

} // namespace label::detail
