#pragma once

#include "Capture.h"
#include "LzwCoder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>

namespace gif::detail {

// Takes one row's codes, on the thread that called CodeRows; false stops the coding.
using RowSink = std::function<bool(int y, const std::uint16_t* codes, std::size_t count)>;

// Starts a thread running `work`, or throws std::system_error as std::thread does; empty for
// std::thread itself.
using ThreadStart = std::function<std::thread(std::function<void()> work)>;

// Codes every row of `picture` and hands each row's codes to `take`, top row first. With
// `workers` above 1, that many threads code bands of rows ahead of `take`: every row starts
// with a clear code, so its codes are the same whoever codes it. Then at most `workers` + 2
// bands of codes (of at most a quarter of a million pixels) are held at once, never the whole
// picture. A thread that cannot start leaves the bands to those that did, or to this thread.
// Throws what a worker threw.
void CodeRows(const RowCapture& picture, LzwCoder& coder, int workers, const ThreadStart& start,
              const RowSink& take);

// The threads worth coding `picture` with. `asked` above 0 is taken up to the bands there are
// and the processors this process may run on. 0 chooses: one thread unless the rows that differ
// from the row above (the ones that take coding) come to about a million pixels, else as many of
// those processors as there are, up to 4.
int CodingWorkers(const RowCapture& picture, int asked);

} // namespace gif::detail
