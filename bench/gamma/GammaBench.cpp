#include <benchmark/benchmark.h>

#include <memory>

#include "model/ModelState.h"
#include "stats/GammaVariate.h"
#include "stats/NetStockHistogram.h"
#include "stats/RandomStreams.h"

namespace {

constexpr int kDraws = 100000;

// One iteration is one run's worth of demand draws.
void BM_GammaVariate100k(benchmark::State& state)
{
    StreamArray streams{};
    for (auto _ : state) {
        InitStreams(streams, 2);
        Real sum = 0;
        for (int i = 0; i < kDraws; ++i)
            sum += GammaVariate(streams[1], 100, 50);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_GammaVariate100k)->Unit(benchmark::kMillisecond);

// The engine's grid of 1501 levels, fed values spread evenly over it so that the
// average scan covers half the bins.
void BM_RecordNetStock100k(benchmark::State& state)
{
    auto levels = std::make_unique<HistogramArray>();
    auto counts = std::make_unique<HistogramArray>();
    const Real lower = -500;
    const Real upper = 1000;
    for (int b = 1; b <= kBinsPerRun; ++b)
        (*levels)[b] = lower + (upper - lower) * (b - 1) / (kBinsPerRun - 1);
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i)
            RecordNetStock(kBinsPerRun, *levels, *counts, lower + (upper - lower) * i / (kDraws - 1));
        benchmark::DoNotOptimize((*counts)[kBinsPerRun]);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_RecordNetStock100k)->Unit(benchmark::kMillisecond);

}  // namespace
