// Our correctly rounded e^x and ln x against glibc's expl and logl, per call on the
// arguments the demand chain gives them, and the floor of a run (100000 demand draws)
// with each, timed back to back in every iteration so that both see the same machine.
// Our sine against glibc's sinl likewise, on every argument of a generated pattern.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <numbers>
#include <vector>

#include "GlibcChain.h"
#include "bench/support/DrawFloor.h"
#include "model/ModelState.h"
#include "stats/CorrectlyRounded.h"
#include "stats/CorrectlyRoundedSin.h"
#include "stats/GammaVariate.h"
#include "tests/support/ExtendedArguments.h"

namespace {

// e^(-x^2) for x in [0, 3] (the error function), ln of p in (0, 1) (the normal quantile).
std::vector<Real> Arguments(bool forExp)
{
    ExtendedArguments args(42);
    std::vector<Real> xs(4096);
    for (Real& x : xs) {
        const Real u = args.Unit();
        x = forExp ? -(3 * u) * (3 * u) : u + 0x1p-64L;
    }
    return xs;
}

template <Real (*F)(Real)>
void PerCall(benchmark::State& state, bool forExp)
{
    const std::vector<Real> xs = Arguments(forExp);
    for (auto _ : state) {
        Real sum = 0;
        for (const Real x : xs)
            sum += F(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(xs.size()));
}

Real GlibcExp(Real x) { return std::exp(x); }
Real GlibcLog(Real x) { return std::log(x); }

void BM_ExpOurs(benchmark::State& s) { PerCall<CorrectlyRoundedExp>(s, true); }
void BM_ExpGlibc(benchmark::State& s) { PerCall<GlibcExp>(s, true); }
void BM_LogOurs(benchmark::State& s) { PerCall<CorrectlyRoundedLog>(s, false); }
void BM_LogGlibc(benchmark::State& s) { PerCall<GlibcLog>(s, false); }
BENCHMARK(BM_ExpOurs);
BENCHMARK(BM_ExpGlibc);
BENCHMARK(BM_LogOurs);
BENCHMARK(BM_LogGlibc);

// 2 pi i / n for every pattern length n and every position i up to the longest horizon.
std::vector<Real> PatternArguments()
{
    std::vector<Real> xs;
    for (int n = 1; n <= kMaxPatternLength; ++n)
        for (int i = 1; i <= kMaxHorizon; ++i)
            xs.push_back(2 * std::numbers::pi_v<Real> * i / n);
    return xs;
}

// This thread's CPU time: other processes on a shared machine take wall time, not this.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

template <typename Draw>
double FloorSeconds(Draw draw)
{
    const double start = ThreadSeconds();
    DrawFloor(draw);
    return ThreadSeconds() - start;
}

// Counter `ratio`: the floor with our functions over the floor with glibc's, in thread
// CPU time.
void BM_FloorOursOverGlibc(benchmark::State& state)
{
    double ours = 0, glibc = 0;
    for (auto _ : state) {
        ours += FloorSeconds(GammaVariate);
        glibc += FloorSeconds(glibc_chain::GammaVariate);
    }
    state.counters["ratio"] = ours / glibc;
    state.counters["ours_ms"] = 1e3 * ours / static_cast<double>(state.iterations());
    state.counters["glibc_ms"] = 1e3 * glibc / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FloorOursOverGlibc)->Unit(benchmark::kMillisecond)->Iterations(10);

Real GlibcSin(Real x) { return std::sin(x); }

template <Real (*F)(Real)>
double SumSeconds(const std::vector<Real>& xs)
{
    const double start = ThreadSeconds();
    Real sum = 0;
    for (const Real x : xs)
        sum += F(x);
    benchmark::DoNotOptimize(sum);
    return ThreadSeconds() - start;
}

// Counter `ratio`: our sine over glibc's sinl on the pattern arguments, timed back to
// back in every iteration, in thread CPU time; ns per call of each beside it.
void BM_SinOursOverGlibc(benchmark::State& state)
{
    const std::vector<Real> xs = PatternArguments();
    double ours = 0, glibc = 0;
    for (auto _ : state) {
        ours += SumSeconds<CorrectlyRoundedSin>(xs);
        glibc += SumSeconds<GlibcSin>(xs);
    }
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(xs.size());
    state.counters["ratio"] = ours / glibc;
    state.counters["ours_ns"] = 1e9 * ours / calls;
    state.counters["glibc_ns"] = 1e9 * glibc / calls;
}
BENCHMARK(BM_SinOursOverGlibc)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
