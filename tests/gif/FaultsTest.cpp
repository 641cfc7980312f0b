// A save goes on past a thread the system will not start, coding with the threads it has, and
// makes the same file; one that runs out of memory returns false, says why, and leaves the old
// file as it was and nothing else behind.
#include "GifFiles.h"
#include "gif/GIF.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Allocations this process may still make before one fails; none fails while it is below 0.
// Only the one that finds it at 0 fails: the rest of the save, and its clean-up, go on.
std::atomic<long> allocationsBeforeFailure{-1};

void* Allocate(std::size_t size)
{
    if (allocationsBeforeFailure.load(std::memory_order_relaxed) >= 0 && allocationsBeforeFailure.fetch_sub(1) == 0)
        throw std::bad_alloc();
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kOldContent(3000, 0x5A);

// Rows of every kind the coder meets: 256 values, two values in short bars, long runs, and
// rows like the one above, over several bands.
surface::Image Mixed(int w, int h)
{
    Bytes indices;
    for (int y = 0; y < h; ++y) {
        if (y % 30 >= 25) {
            indices.insert(indices.end(), indices.end() - w, indices.end());
            continue;
        }
        Bytes row = giftest::RandomIndices(std::size_t(w), unsigned(y));
        for (int x = 0; x < w; ++x) {
            const int at = x + y;
            if (y % 30 >= 10)
                row[std::size_t(x)] = (at / 2 + at / 5) % 2 == 0 ? 0 : 124;
            if (y % 30 >= 20)
                row[std::size_t(x)] = (at / 40) % 3 == 0 ? 4 : 124;
        }
        indices.insert(indices.end(), row.begin(), row.end());
    }
    return giftest::IndexedPicture(w, h, indices);
}

int UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

struct Outcome {
    bool saved = false;
    gif::SaveError error;
    Bytes bytes; // of the file at the target afterwards
    std::vector<std::string> entries;
    int starts = 0; // threads asked of StartThread
};

// Saves over an old file with `threads` coding threads; StartThread refuses once `startable`
// threads have started (below 0: never).
Outcome Save(gif::GIF& writer, const surface::Image& picture, int threads, int startable = -1)
{
    giftest::TempFolder folder;
    const std::string path = folder.file("out.gif");
    giftest::WriteBytes(path, kOldContent);
    Outcome o;
    writer.CodingThreads = threads;
    writer.StartThread = [&](std::function<void()> work) {
        if (o.starts++ == startable)
            throw std::system_error(EAGAIN, std::generic_category());
        return std::thread(std::move(work));
    };
    o.saved = writer.SaveGIF(picture, path, nullptr, false, 0);
    o.error = writer.lastError();
    o.bytes = giftest::ReadBytes(path);
    o.entries = folder.entries();
    writer.StartThread = {};
    return o;
}

TEST(GifFaults, ThreadsThatCannotStartLeaveTheBandsToThoseThatDid)
{
    const surface::Image picture = Mixed(1024, 600); // 10 bands
    gif::GIF alone;
    const Bytes expected = Save(alone, picture, 1).bytes;
    for (const int startable : {0, 1, 2}) {
        SCOPED_TRACE(startable);
        gif::GIF writer;
        const Outcome o = Save(writer, picture, 4, startable);
        EXPECT_TRUE(o.saved) << o.error.description;
        EXPECT_EQ(o.bytes, expected);
        EXPECT_EQ(o.entries, std::vector<std::string>{"out.gif"});
        if (UsableProcessors() > startable) {
            EXPECT_EQ(o.starts, startable + 1); // none asked after the first refusal
        }
    }
}

TEST(GifFaults, ThreadsAreOnlyThoseThatCanHelp)
{
    const int processors = UsableProcessors();
    struct Case {
        const char* name;
        surface::Image picture;
        int threads;
        int most; // threads started at most
        bool some; // some start, given more than one processor
    };
    const Bytes row = giftest::RandomIndices(1024, 3);
    Bytes equalRows;
    for (int y = 0; y < 1100; ++y)
        equalRows.insert(equalRows.end(), row.begin(), row.end());
    const std::vector<Case> cases = {
        // 4096 pixels a row make bands of 64 rows.
        {"1000 asked, 5 bands", Mixed(4096, 5 * 64), 1000, 5, true},
        {"all asked, 5 bands", Mixed(4096, 5 * 64 - 10), INT_MAX, 5, true},
        {"chosen, a million pixels of rows that differ", Mixed(1024, 1300), 0, 4, true},
        {"chosen, a million pixels of equal rows", giftest::IndexedPicture(1024, 1100, equalRows), 0, 0, false},
        {"chosen, small", Mixed(500, 500), 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gif::GIF alone;
        const Bytes expected = Save(alone, c.picture, 1).bytes;
        gif::GIF writer;
        const Outcome o = Save(writer, c.picture, c.threads);
        EXPECT_TRUE(o.saved) << o.error.description;
        EXPECT_EQ(o.bytes, expected);
        EXPECT_LE(o.starts, std::min(c.most, processors));
        if (c.some && processors > 1) {
            EXPECT_GT(o.starts, 0);
        }
    }
}

TEST(GifFaults, WithoutMemoryASaveFailsAndLeavesTheOldFile)
{
    struct Case {
        const char* name;
        surface::Image picture;
        int threads;
    };
    surface::Image rgb(200, 130, surface::kWhite);
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 200; ++x)
            rgb.setPixel(x, y, surface::Rgb(std::uint8_t(x * y), std::uint8_t(3 * x), std::uint8_t(y / 20 * 37)));
    // Threads meet the same failures at other points; an RGB picture's rows are converted too.
    const std::vector<Case> cases = {{"palette", Mixed(600, 200), 1}, {"palette", Mixed(600, 200), 3}, {"RGB", rgb, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.threads);
        gif::GIF clean;
        const Outcome good = Save(clean, c.picture, c.threads);
        ASSERT_TRUE(good.saved);
        int failures = 0;
        for (long n = 0;; ++n) {
            gif::GIF writer;
            giftest::TempFolder folder;
            const std::string path = folder.file("out.gif");
            giftest::WriteBytes(path, kOldContent);
            writer.CodingThreads = c.threads;
            allocationsBeforeFailure = n;
            const bool saved = writer.SaveGIF(c.picture, path, nullptr, false, 0);
            const bool failedOne = allocationsBeforeFailure.exchange(-1) < 0;
            if (!failedOne) {
                EXPECT_TRUE(saved);
                break; // the save made fewer allocations than n
            }
            SCOPED_TRACE(n);
            EXPECT_FALSE(writer.Busy());
            EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.gif"});
            if (saved) {
                // Only a thread went missing, and the others did its part.
                EXPECT_EQ(giftest::ReadBytes(path), good.bytes);
            } else {
                ++failures;
                EXPECT_EQ(writer.lastError().number, ENOMEM);
                EXPECT_FALSE(writer.lastError().description.empty());
                EXPECT_EQ(giftest::ReadBytes(path), kOldContent);
            }
            // The same writer saves again as if nothing had happened.
            const Outcome again = Save(writer, c.picture, c.threads);
            EXPECT_TRUE(again.saved);
            EXPECT_EQ(again.bytes, good.bytes);
        }
        EXPECT_GT(failures, 0);
    }
}

} // namespace
