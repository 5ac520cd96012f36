// The batch-means accumulators of a run beside the run's floor (its 100000 demand draws).
// A run observes six figures per period and keeps their running totals; it would feed six
// accumulators every period with the values (Add) or with the running totals
// (AddRunningTotal), or once per pattern cycle with the cycle's sums (AddPeriods). The loops below do a run's bookkeeping of the six figures without and with
// the accumulators; the difference over the floor bounds the share the accumulators add
// to a run, since a run spends at least its floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "bench/support/DrawFloor.h"
#include "stats/BatchMeans.h"
#include "stats/GammaVariate.h"

namespace {

constexpr int kPeriods = 100000;
constexpr int kFigures = 6;
constexpr int kPatternLength = 12;

enum class Feed { None, PerPeriod, PerPeriodTotal, PerCycle };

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
        if constexpr (feed == Feed::PerPeriodTotal) {
            for (int f = 0; f < kFigures; ++f)
                acc[f].AddRunningTotal(total[f]);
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
BENCHMARK(BM_Bookkeeping<Feed::PerPeriodTotal>)->Unit(benchmark::kMillisecond);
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

// The floor and the bookkeeping loops timed in the same iteration, so that the machine's
// slow and fast spells fall on all. "per_period", "per_period_total" and "per_cycle" are
// what each way of feeding adds to the bookkeeping without accumulators, in floors (summed
// times); "best_..." the same from the fastest pass of each loop (the figures least
// disturbed by other work on the machine).
void BM_AccumulatorsInFloors(benchmark::State& state)
{
    const PeriodValues values;
    Totals total{};
    const char* const names[3] = {"per_period", "per_period_total", "per_cycle"};
    double floor = 0, bestFloor = 1e9;
    double none = 0, bestNone = 1e9;
    double sum[3] = {}, best[3] = {1e9, 1e9, 1e9};
    for (auto _ : state) {
        const double f = Seconds([] { DrawFloor(GammaVariate); });
        const double n = Seconds([&] { benchmark::DoNotOptimize(Bookkeeping<Feed::None>(values, total)); });
        const double t[3] = {
            Seconds([&] { benchmark::DoNotOptimize(Bookkeeping<Feed::PerPeriod>(values, total)); }),
            Seconds([&] { benchmark::DoNotOptimize(Bookkeeping<Feed::PerPeriodTotal>(values, total)); }),
            Seconds([&] { benchmark::DoNotOptimize(Bookkeeping<Feed::PerCycle>(values, total)); }),
        };
        floor += f;
        bestFloor = std::min(bestFloor, f);
        none += n;
        bestNone = std::min(bestNone, n);
        for (int i = 0; i < 3; ++i) {
            sum[i] += t[i];
            best[i] = std::min(best[i], t[i]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        state.counters[names[i]] = (sum[i] - none) / floor;
        state.counters[std::string("best_") + names[i]] = (best[i] - bestNone) / bestFloor;
    }
}
BENCHMARK(BM_AccumulatorsInFloors)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
