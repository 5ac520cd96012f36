// The batch-means accumulators of a run beside the run's floor (its 100000 demand draws):
// a run observes six figures per period, so six accumulators are fed 100000 periods each.
// Their time over the floor's bounds the share they add to a run, since a run spends at
// least its floor.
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

// Per-period values that vary as a run's do (costs, 0/1 indicators, order sizes), from a
// short table so that producing them costs a load, not a computation.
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

// Six accumulators fed one run's periods; returns a value that depends on all of them.
Real FeedSix(const PeriodValues& values)
{
    std::array<BatchMeans, kFigures> acc{BatchMeans(kPatternLength), BatchMeans(kPatternLength),
                                         BatchMeans(kPatternLength), BatchMeans(kPatternLength),
                                         BatchMeans(kPatternLength), BatchMeans(kPatternLength)};
    for (int t = 0; t < kPeriods; ++t) {
        const Real x = values.demand[t & 1023];
        const Real stockout = x > 150 ? 1 : 0;
        const Real ordered = x > 120 ? x : 0;
        acc[0].Add(x * 2);             // holding cost
        acc[1].Add(stockout * 20);     // penalty cost
        acc[2].Add(ordered > 0 ? 50 : 0);  // order cost
        acc[3].Add(1 - stockout);      // no stockout
        acc[4].Add(ordered);           // ordered quantity
        acc[5].Add(ordered > 0 ? 1 : 0);   // orders
    }
    Real sum = 0;
    for (const BatchMeans& b : acc)
        sum += b.BatchSums()[0] + static_cast<Real>(b.Periods());
    return sum;
}

void BM_DrawFloor(benchmark::State& state)
{
    for (auto _ : state)
        DrawFloor(GammaVariate);
}
BENCHMARK(BM_DrawFloor)->Unit(benchmark::kMillisecond);

void BM_SixAccumulators(benchmark::State& state)
{
    const PeriodValues values;
    for (auto _ : state)
        benchmark::DoNotOptimize(FeedSix(values));
    state.SetItemsProcessed(state.iterations() * kPeriods);
}
BENCHMARK(BM_SixAccumulators)->Unit(benchmark::kMillisecond);

// The period's values alone (the loads and selects of FeedSix without the accumulators),
// so that the accumulators' own share can be told from them.
void BM_SixValuesOnly(benchmark::State& state)
{
    const PeriodValues values;
    for (auto _ : state) {
        Real s0 = 0, s1 = 0;
        for (int t = 0; t < kPeriods; ++t) {
            const Real x = values.demand[t & 1023];
            const Real ordered = x > 120 ? x : 0;
            s0 += x > 150 ? 1 : 0;
            s1 += ordered;
        }
        benchmark::DoNotOptimize(s0);
        benchmark::DoNotOptimize(s1);
    }
    state.SetItemsProcessed(state.iterations() * kPeriods);
}
BENCHMARK(BM_SixValuesOnly)->Unit(benchmark::kMillisecond);

template <typename Work>
double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both timed in the same iteration, so that the machine's slow and fast spells fall on
// both: "floors" is the accumulators' total time over the floor's, "best_floors" the
// fastest accumulator pass over the fastest floor (the figure least disturbed by other
// work on the machine).
void BM_SixAccumulatorsInFloors(benchmark::State& state)
{
    const PeriodValues values;
    double floors = 0, accs = 0, bestFloor = 1e9, bestAcc = 1e9;
    for (auto _ : state) {
        const double floor = Seconds([] { DrawFloor(GammaVariate); });
        const double acc = Seconds([&] { benchmark::DoNotOptimize(FeedSix(values)); });
        floors += floor;
        accs += acc;
        bestFloor = std::min(bestFloor, floor);
        bestAcc = std::min(bestAcc, acc);
    }
    state.counters["floors"] = accs / floors;
    state.counters["best_floors"] = bestAcc / bestFloor;
}
BENCHMARK(BM_SixAccumulatorsInFloors)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
