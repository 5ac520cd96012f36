// A default Run through the typed core beside the same Run through the window's command
// (fields read, results written), timed alternately in each iteration so that the
// machine's slow and fast spells fall on both: "core_over_window" is the ratio of their
// total times, "best_core_over_window" that of their fastest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "core/LongRun.h"

namespace {

template <class Work>
double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CoreRunOverWindowRun(benchmark::State& state)
{
    const auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    form.Initiate();
    const Scenario scenario = DefaultScenario();
    double window = 0, core = 0, bestWindow = 1e9, bestCore = 1e9;
    for (auto _ : state) {
        const double w = Seconds([&] { form.Run(); });
        const double c = Seconds([&] { benchmark::DoNotOptimize(Run(scenario)); });
        window += w;
        core += c;
        bestWindow = std::min(bestWindow, w);
        bestCore = std::min(bestCore, c);
    }
    state.counters["core_over_window"] = core / window;
    state.counters["best_core_over_window"] = bestCore / bestWindow;
}
BENCHMARK(BM_CoreRunOverWindowRun)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
