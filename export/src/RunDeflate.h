#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace label::detail {

// Appends `data` to a deflate stream as one block of the fixed codes, not final, followed by an
// empty stored block so that it ends on a byte boundary and other blocks can follow it. Each
// run of one byte value goes out as the byte and copies of the byte before it: a picture made
// of runs of few colours codes at about one symbol a run, without a search for matches.
// Returns the Adler-32 of the stream's bytes so far, `adler`, carried over `data`.
std::uint32_t AppendRunBlock(const std::uint8_t* data, std::size_t size, std::uint32_t adler, std::string& out);

} // namespace label::detail
