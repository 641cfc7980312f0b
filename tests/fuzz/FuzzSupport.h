#pragma once

// Shared by every fuzz target. FuzzSupport.cpp also gives each target its LLVMFuzzerInitialize,
// which creates the Qt application the engines need for fonts and painting (on the offscreen
// platform unless another is asked for).

#include "surface/Color.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// For the checks' pixel loops: their branches are the target's, not the code under test's, and
// tracing them would only slow the search down.
#define FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage")))

namespace fuzz {

// A colour as Image::rgbRow gives it: 0xAARRGGBB, opaque.
constexpr std::uint32_t RowWord(surface::Color c)
{
    return 0xFF000000u | (std::uint32_t(surface::RedOf(c)) << 16) | (std::uint32_t(surface::GreenOf(c)) << 8) |
           surface::BlueOf(c);
}

// A folder of this process under the temporary folder, made on first use and removed with what
// it holds when the process exits.
const std::string& ScratchFolder();

} // namespace fuzz

// A property that must hold for every input: on failure, say which and stop, so libFuzzer keeps
// the input as a crash.
#define FUZZ_CHECK(condition, ...)                                                              \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "property failed at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
            std::fprintf(stderr, __VA_ARGS__);                                                 \
            std::fprintf(stderr, "\n");                                                        \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
