#pragma once

#include "Capture.h"
#include "LzwCoder.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace gif::detail {

// Takes one row's codes, on the thread that called CodeRows; false stops the coding.
using RowSink = std::function<bool(int y, const std::uint16_t* codes, std::size_t count)>;

// Codes every row of `picture` and hands each row's codes to `take`, top row first. With
// `workers` above 1, that many threads code bands of rows ahead of `take`: every row starts
// with a clear code, so its codes are the same whoever codes it. Then at most `workers` + 2
// bands of codes (of up to 64 rows) are held at once, never the whole picture. Throws what a worker threw.
void CodeRows(const RowCapture& picture, LzwCoder& coder, int workers, const RowSink& take);

// The threads worth coding a picture of this size with: 1 below about a million pixels, where
// starting them costs more than they gain, else as many of the processors this process may run
// on as there are, up to 4.
int CodingWorkers(int width, int height);

} // namespace gif::detail
