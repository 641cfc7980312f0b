#pragma once

#include <csignal>
#include <cstddef>
#include <functional>

namespace cli {

// What a batch hears from outside while it runs: Ctrl-C and SIGTERM ask it to stop taking new
// lines, a resized terminal asks for the progress line again. Writes to a closed pipe and past
// a file-size limit come back as errors of the write (EPIPE, EFBIG) instead of ending the
// program, so a message that cannot be shown or a file that cannot grow fails alone.
namespace interrupts {

// Makes EPIPE and EFBIG errors of the write that meets them; for every run.
void IgnoreWriteSignals();
// Installs the batch's handlers; once, before any thread starts.
void Install();

// The signal that asked the batch to stop, or 0.
int StopRequested();
// Asks to stop as that signal would; 0 withdraws the request (for tests).
void RequestStop(int signal);
// Whether the terminal was resized since the last call.
bool TakeResize();
// Readable whenever one of the above happened since it was last drained; -1 before Install.
int WakeDescriptor();
void DrainWake();
// Makes the wake descriptor readable, as a signal does.
void Poke();

} // namespace interrupts

// A batch's input read as read(2) reads it: a file straight; a pipe or a terminal (not `file`) is
// waited on beside the signals, so Ctrl-C or SIGTERM is heard while no byte comes, and ends the
// input as its end would.
std::function<long(char* into, std::size_t room)> InputReading(int fd, bool file);

} // namespace cli
