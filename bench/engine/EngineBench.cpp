// Whole commands on the window's defaults, beside the floor of a run: its demand draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "app/MainForm.h"
#include "bench/support/DrawFloor.h"
#include "bench/support/SideBySide.h"
#include "app/MemoryControls.h"
#include "optim/SpreadSearch.h"
#include "stats/GammaVariate.h"
#include "stats/RandomStreams.h"

namespace {

void BM_DrawFloor(benchmark::State& state)
{
    for (auto _ : state)
        DrawFloor(GammaVariate);
}
BENCHMARK(BM_DrawFloor)->Unit(benchmark::kMillisecond);

// The window at start, with the policy list item given selected.
struct DefaultWindow {
    explicit DefaultWindow(int item) : form(*model, ui)
    {
        form.Initiate();
        ui.SetItemIndex(PolicyList::LongRun, item);
    }
    std::unique_ptr<ModelState> model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form;
};

// Run of the policy list item given, timed against the floor in the same iteration, so
// that the machine's slow and fast spells fall on both: the counter "floors" is the run's
// time in floors, "best_floors" the fastest run over the fastest floor of the iterations
// (the figure least disturbed by other work on the machine).
void BM_RunInFloors(benchmark::State& state)
{
    DefaultWindow window(static_cast<int>(state.range(0)));
    MainForm& form = window.form;
    Timings floor, run;
    for (auto _ : state) {
        floor.Time([] { DrawFloor(GammaVariate); });
        run.Time([&] { form.Run(); });
    }
    SetRatios(state, "floors", "best_floors", run, floor);
}
BENCHMARK(BM_RunInFloors)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(10);

// Run (Run) with the defaults for the policy list item given.
void BM_Run(benchmark::State& state)
{
    DefaultWindow window(static_cast<int>(state.range(0)));
    for (auto _ : state)
        window.form.Run();
}
BENCHMARK(BM_Run)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_OptimizeSs(benchmark::State& state)
{
    DefaultWindow window(2);
    for (auto _ : state)
        window.form.Optimize();
}
BENCHMARK(BM_OptimizeSs)->Unit(benchmark::kMillisecond);

// The spread search from 0.75 to 1.25 times the EOQ on the defaults.
void BM_OptimizeSpread(benchmark::State& state)
{
    DefaultWindow window(0);
    window.form.Run();  // reads the defaults into the model
    ModelState* model = window.model.get();
    const Real eoq = std::sqrt(2 * model->OrderCost * model->MeanDemand / model->HoldingCost);
    for (auto _ : state)
        OptimizeSpread(*model, 0.75L * eoq, 1.25L * eoq, model->OrderSpread);
}
BENCHMARK(BM_OptimizeSpread)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
