// A default Run of the typed core keeping the batches of its figures (its precision) beside
// the same Run keeping none, timed alternately in each iteration: "batches_over_plain" is
// the ratio of their total times, "best_batches_over_plain" that of their fastest.
#include <benchmark/benchmark.h>

#include "bench/support/SideBySide.h"
#include "core/LongRun.h"
#include "sim/RunBatches.h"

namespace {

void BM_RunKeepingBatchesOverPlainRun(benchmark::State& state)
{
    const Scenario scenario = DefaultScenario();
    RunBatches batches;
    RunHooks keeping;
    keeping.batches = &batches;
    Timings plain, kept;
    for (auto _ : state) {
        plain.Time([&] { benchmark::DoNotOptimize(Run(scenario)); });
        kept.Time([&] { benchmark::DoNotOptimize(Run(scenario, keeping)); });
    }
    SetRatios(state, "batches_over_plain", "best_batches_over_plain", kept, plain);
}
BENCHMARK(BM_RunKeepingBatchesOverPlainRun)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
