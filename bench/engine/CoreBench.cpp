// A default Run through the typed core beside the same Run through the window's command
// (fields read, results written), both drawing on one thread (the window with one job),
// timed alternately in each iteration so that the machine's slow and fast spells fall on
// both: "core_over_window" is the ratio of their total times, "best_core_over_window" that
// of their fastest.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "bench/support/SideBySide.h"
#include "core/LongRun.h"

namespace {

void BM_CoreRunOverWindowRun(benchmark::State& state)
{
    const auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    form.SetJobs(1);
    form.Initiate();
    const Scenario scenario = DefaultScenario();
    Timings window, core;
    for (auto _ : state) {
        window.Time([&] { form.Run(); });
        core.Time([&] { benchmark::DoNotOptimize(Run(scenario)); });
    }
    SetRatios(state, "core_over_window", "best_core_over_window", core, window);
}
BENCHMARK(BM_CoreRunOverWindowRun)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
