#pragma once
// Timing work side by side in one benchmark: each kind of work timed in every iteration, so
// that the machine's slow and fast spells fall on all of them alike, then compared as
// ratios of their totals and of their fastest iterations.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

// Wall-clock seconds of one call of `work`.
template <class Work>
double Seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The times of one kind of work over the iterations.
struct Timings {
    double total = 0;
    double best = std::numeric_limits<double>::infinity();

    // Times one call of `work` and keeps it.
    template <class Work>
    double Time(Work&& work)
    {
        const double seconds = Seconds(work);
        total += seconds;
        best = std::min(best, seconds);
        return seconds;
    }
};

// Counters `name` = a.total / b.total and `bestName` = a.best / b.best.
inline void SetRatios(benchmark::State& state, const std::string& name, const std::string& bestName,
                      const Timings& a, const Timings& b)
{
    state.counters[name] = a.total / b.total;
    state.counters[bestName] = a.best / b.best;
}
