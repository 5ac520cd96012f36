// The batch-means accumulators of a run beside the run's floor (its 100000 demand draws).
// A run observes six figures per period and keeps their running totals; it would feed six
// accumulators either every period (Add) or once per pattern cycle with the cycle's sums
// (AddPeriods). The loops below do a run's bookkeeping of the six figures without and with
// the accumulators; the difference over the floor bounds the share the accumulators add
// to a run, since a run spends at least its floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "bench/support/DrawFloor.h"
#include "stats/BatchMeans.h"
#include "stats/GammaVariate.h"

namespace {

constexpr int kPeriods = 100000;
constexpr int kFigures = 6;
constexpr int kPatternLength = 12;

enum class Feed { None, PerPeriod, PerCycle };

// Per-period values that vary as a run's do, from a short table so that producing them
// costs a load, not a computation.
struct PeriodValues {
    PeriodValues()
    {
        StreamArray streams{};
        InitStreams(streams, 2);
        for (Real& v : demand)
            v = GammaVariate(streams[1], 100, 50);
    }
    std::array<Real, 1024> demand{};
};

using Totals = std::array<Real, kFigures>;

// One run's bookkeeping of six figures (holding, penalty and order cost, periods without
// stockout, quantity ordered, orders) into running totals kept in memory, as a run keeps
// its sums in the model; with the accumulators fed as `feed` says.
template <Feed feed>
Real Bookkeeping(const PeriodValues& values, Totals& total)
{
    std::array<BatchMeans, kFigures> acc{BatchMeans(kPatternLength), BatchMeans(kPatternLength),
                                         BatchMeans(kPatternLength), BatchMeans(kPatternLength),
                                         BatchMeans(kPatternLength), BatchMeans(kPatternLength)};
    Totals atCycleStart{};
    total = Totals{};
    for (int t = 0; t < kPeriods; ++t) {
        const Real x = values.demand[t & 1023];
        const Real stockout = x > 150 ? 1 : 0;
        const Real ordered = x > 120 ? x : 0;
        const Real period[kFigures] = {x * 2, stockout * 20, ordered > 0 ? 50.0L : 0.0L,
                                       1 - stockout, ordered, ordered > 0 ? 1.0L : 0.0L};
        for (int f = 0; f < kFigures; ++f)
            total[f] += period[f];
        if constexpr (feed == Feed::PerPeriod) {
            for (int f = 0; f < kFigures; ++f)
                acc[f].Add(period[f]);
        }
        if constexpr (feed == Feed::PerCycle) {
            if ((t + 1) % kPatternLength == 0) {
                for (int f = 0; f < kFigures; ++f) {
                    acc[f].AddPeriods(kPatternLength, total[f] - atCycleStart[f]);
                    atCycleStart[f] = total[f];
                }
            }
        }
    }
    Real sum = 0;
    for (const BatchMeans& b : acc)
        sum += static_cast<Real>(b.BatchCount());
    return sum;
}

template <Feed feed>
void BM_Bookkeeping(benchmark::State& state)
{
    const PeriodValues values;
    Totals total{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Bookkeeping<feed>(values, total));
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kPeriods);
}
BENCHMARK(BM_Bookkeeping<Feed::None>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bookkeeping<Feed::PerPeriod>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bookkeeping<Feed::PerCycle>)->Unit(benchmark::kMillisecond);

void BM_DrawFloor(benchmark::State& state)
{
    for (auto _ : state)
        DrawFloor(GammaVariate);
}
BENCHMARK(BM_DrawFloor)->Unit(benchmark::kMillisecond);

template <typename Work>
double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor and the three bookkeeping loops timed in the same iteration, so that the
// machine's slow and fast spells fall on all. "per_period" and "per_cycle" are what each
// way of feeding adds to the bookkeeping, in floors (summed times); "best_per_period" and
// "best_per_cycle" the same from the fastest pass of each loop (the figures least
// disturbed by other work on the machine).
void BM_AccumulatorsInFloors(benchmark::State& state)
{
    const PeriodValues values;
    Totals total{};
    double floor = 0, none = 0, perPeriod = 0, perCycle = 0;
    double bestFloor = 1e9, bestNone = 1e9, bestPerPeriod = 1e9, bestPerCycle = 1e9;
    for (auto _ : state) {
        const double f = Seconds([] { DrawFloor(GammaVariate); });
        const double n = Seconds([&] { benchmark::DoNotOptimize(Bookkeeping<Feed::None>(values, total)); });
        const double p = Seconds([&] { benchmark::DoNotOptimize(Bookkeeping<Feed::PerPeriod>(values, total)); });
        const double c = Seconds([&] { benchmark::DoNotOptimize(Bookkeeping<Feed::PerCycle>(values, total)); });
        floor += f;
        none += n;
        perPeriod += p;
        perCycle += c;
        bestFloor = std::min(bestFloor, f);
        bestNone = std::min(bestNone, n);
        bestPerPeriod = std::min(bestPerPeriod, p);
        bestPerCycle = std::min(bestPerCycle, c);
    }
    state.counters["per_period"] = (perPeriod - none) / floor;
    state.counters["per_cycle"] = (perCycle - none) / floor;
    state.counters["best_per_period"] = (bestPerPeriod - bestNone) / bestFloor;
    state.counters["best_per_cycle"] = (bestPerCycle - bestNone) / bestFloor;
}
BENCHMARK(BM_AccumulatorsInFloors)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
