#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Ours and a peer timed by turns on the same inputs. A round times ours over every input, then
// the peer over the same ones, the order swapped from round to round, so that a machine busy with
// other work slows both alike; one benchmark iteration is one round. The figures are the medians
// of the rounds' times an input, with their spread (highest less lowest, against the median), and
// the median of the rounds' ratios, the peer's time over ours: above 1 we are faster.
namespace bench {

// At least five; BENCH_ROUNDS asks for another count.
inline int Rounds()
{
    const char* asked = std::getenv("BENCH_ROUNDS");
    const int n = asked ? std::atoi(asked) : 0;
    return n >= 5 ? n : 7;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The rounds' spread in per cent of their median.
inline double SpreadPercent(const std::vector<double>& v)
{
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    const double median = Median(v);
    return median > 0 ? (*high - *low) / median * 100 : 0;
}

// `ours(i)` and `peer(i)` make the output of input i; each round calls each of them `passes`
// times for every input. False from either ends the run with an error.
using Make = std::function<bool(std::size_t)>;

inline void InTurns(benchmark::State& state, std::size_t inputs, const Make& ours, const Make& peer, int passes = 1)
{
    using Clock = std::chrono::steady_clock;
    bool failed = false;
    // Microseconds an input.
    const auto timed = [&](const Make& make) {
        const auto start = Clock::now();
        for (int p = 0; p < passes && !failed; ++p)
            for (std::size_t i = 0; i < inputs && !failed; ++i)
                failed = !make(i);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / double(inputs) / passes;
    };
    // Caches, pages and the files' first creation outside the figures.
    for (std::size_t i = 0; i < inputs && !failed; ++i)
        failed = !ours(i) || !peer(i);
    std::vector<double> oursUs, peerUs, ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        if (failed)
            break;
        double o = 0, p = 0;
        if (oursFirst) {
            o = timed(ours);
            p = timed(peer);
        } else {
            p = timed(peer);
            o = timed(ours);
        }
        oursFirst = !oursFirst;
        oursUs.push_back(o);
        peerUs.push_back(p);
        ratios.push_back(p / o);
    }
    if (failed) {
        state.SkipWithError("an output could not be made");
        return;
    }
    state.counters["ours_us"] = Median(oursUs);
    state.counters["ours_spread%"] = SpreadPercent(oursUs);
    state.counters["peer_us"] = Median(peerUs);
    state.counters["peer_spread%"] = SpreadPercent(peerUs);
    state.counters["peer/ours"] = Median(ratios);
    state.counters["lowest"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["highest"] = *std::max_element(ratios.begin(), ratios.end());
}

// Registers a benchmark of bench::Rounds() rounds.
template <typename Function>
benchmark::internal::Benchmark* RegisterInTurns(const std::string& name, Function function)
{
    return benchmark::RegisterBenchmark(name.c_str(), function)
        ->Iterations(Rounds())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// A new folder for the files a benchmark writes, `name` and a random tail, in BENCH_DIR, else in
// memory (/dev/shm), so a disk's syncs do not decide; empty when none can be made.
inline std::string ScratchFolder(const std::string& name)
{
    const char* asked = std::getenv("BENCH_DIR");
    const std::string base = asked && *asked                              ? asked
                             : std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                          : "/tmp";
    std::string pattern = base + "/bcg-" + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    std::printf("writing in %s\n", pattern.c_str());
    return pattern;
}

// The inputs, printed before the figures: controls as \xNN.
inline void PrintInputs(const char* what, const std::vector<std::string>& texts)
{
    std::printf("%s (%zu):", what, texts.size());
    for (const std::string& t : texts) {
        std::string shown;
        for (const char c : t) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(static_cast<unsigned char>(c)));
                shown += escaped;
            } else {
                shown += c;
            }
        }
        std::printf(" \"%s\"", shown.c_str());
    }
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace bench
