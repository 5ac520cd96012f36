// A default Run with lost sales beside the same Run with backorders (--unmet), for each policy
// list item, alternately in each iteration and each first by turns, so that the machine's slow
// and fast spells fall on both: "lost_over_backorder" is the ratio of their total times,
// "best_lost_over_backorder" that of their fastest.
#include <benchmark/benchmark.h>

#include "bench/support/SideBySide.h"
#include "core/LongRun.h"
#include "model/Policies.h"

namespace {

void BM_LostSalesOverBackorders(benchmark::State& state)
{
    Scenario backorder = DefaultScenario();
    for (const Policy& p : kPolicies)
        if (p.listItem == state.range(0))
            backorder.policy = p.code;
    Scenario lost = backorder;
    lost.unmet = UnmetDemand::Lost;
    Timings lostTimes, backorderTimes;
    bool lostFirst = false;
    for (auto _ : state) {
        auto runLost = [&] { lostTimes.Time([&] { benchmark::DoNotOptimize(Run(lost)); }); };
        auto runBackorder = [&] { backorderTimes.Time([&] { benchmark::DoNotOptimize(Run(backorder)); }); };
        if (lostFirst) {
            runLost();
            runBackorder();
        } else {
            runBackorder();
            runLost();
        }
        lostFirst = !lostFirst;
    }
    SetRatios(state, "lost_over_backorder", "best_lost_over_backorder", lostTimes, backorderTimes);
}
BENCHMARK(BM_LostSalesOverBackorders)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
