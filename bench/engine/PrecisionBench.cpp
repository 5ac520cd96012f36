// A default Run of the typed core keeping the batches of its figures (its precision) beside
// the same Run keeping none, timed alternately in each iteration, each first in every other
// one: "batches_over_plain" is the ratio of their total times, "best_batches_over_plain"
// that of their fastest.
#include <benchmark/benchmark.h>

#include "bench/support/SideBySide.h"
#include "core/LongRun.h"
#include "sim/FigureBatches.h"

namespace {

void BM_RunKeepingBatchesOverPlainRun(benchmark::State& state)
{
    const Scenario scenario = DefaultScenario();
    FigureBatches batches;
    RunHooks keeping;
    keeping.batches = &batches;
    Timings plain, kept;
    bool plainFirst = true;
    for (auto _ : state) {
        auto timePlain = [&] { plain.Time([&] { benchmark::DoNotOptimize(Run(scenario)); }); };
        auto timeKept = [&] { kept.Time([&] { benchmark::DoNotOptimize(Run(scenario, keeping)); }); };
        if (plainFirst) {
            timePlain();
            timeKept();
        } else {
            timeKept();
            timePlain();
        }
        plainFirst = !plainFirst;
    }
    SetRatios(state, "batches_over_plain", "best_batches_over_plain", kept, plain);
}
BENCHMARK(BM_RunKeepingBatchesOverPlainRun)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
