#include "Signals.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace cli::interrupts {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t resized = 0;
int wakePipe[2] = {-1, -1};

void Wake()
{
    if (wakePipe[1] >= 0) {
        const int saved = errno;
        const char byte = 0;
        (void)!::write(wakePipe[1], &byte, 1); // a full pipe is already awake
        errno = saved;
    }
}

void OnSignal(int signal)
{
    if (signal == SIGWINCH)
        resized = 1;
    else if (stopSignal == 0)
        stopSignal = signal;
    if (signal != 0)
        Wake();
}

} // namespace

void Install()
{
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGWINCH})
        ::sigaction(signal, &action, nullptr);
}

void IgnoreWriteSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

int StopRequested() { return stopSignal; }

void RequestStop(int signal)
{
    stopSignal = signal;
    if (signal != 0)
        Wake();
}

bool TakeResize()
{
    const bool was = resized != 0;
    resized = 0;
    return was;
}

int WakeDescriptor() { return wakePipe[0]; }

void Poke() { Wake(); }

void DrainWake()
{
    char bytes[64];
    while (wakePipe[0] >= 0 && ::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace cli::interrupts

namespace cli {

std::function<long(char* into, std::size_t room)> InputReading(int fd, bool file)
{
    return [fd, file](char* into, std::size_t room) -> long {
        // Another thread may drain the wake first: the wait is bounded, so the stop is still seen;
        // a signal that asks for no stop (a resized terminal) only wakes it.
        struct pollfd ready[2] = {{fd, POLLIN, 0}, {interrupts::WakeDescriptor(), POLLIN, 0}};
        while (!file) {
            if (interrupts::StopRequested())
                return 0;
            const int n = ::poll(ready, 2, 250);
            if ((n < 0 && errno != EINTR) || (n > 0 && ready[0].revents != 0))
                break;
            interrupts::DrainWake();
        }
        return long(::read(fd, into, room));
    };
}

} // namespace cli
