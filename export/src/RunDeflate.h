#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace label::detail {

// Appends `data` to a deflate stream as one block of the fixed codes, not final, followed by an
// empty stored block so that it ends on a byte boundary and other blocks can follow it. Each
// run of one byte value goes out as the byte and copies of the byte before it: a picture made
// of runs of few colours codes at about one symbol a run, without a search for matches.
void AppendRunBlock(const std::uint8_t* data, std::size_t size, std::string& out);

// The Adler-32 of `adler` followed by `data`, taken a run of one value at a time.
std::uint32_t AdlerOfRuns(std::uint32_t adler, const std::uint8_t* data, std::size_t size);

} // namespace label::detail
