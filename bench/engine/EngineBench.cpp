// Whole commands on the window's defaults, beside the floor of a run: its demand draws.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "optim/SpreadSearch.h"
#include "stats/GammaVariate.h"
#include "stats/RandomStreams.h"

namespace {

// 100000 demand draws (mean 100, sd 50): what any run of the defaults must spend.
void BM_DrawFloor(benchmark::State& state)
{
    StreamArray streams{};
    for (auto _ : state) {
        InitStreams(streams, 2);
        Real sum = 0;
        for (int t = 0; t < 100000; ++t)
            sum += GammaVariate(streams[1], 100, 50);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DrawFloor)->Unit(benchmark::kMillisecond);

// Run (Button1Click) with the defaults for the policy list item given.
void BM_Run(benchmark::State& state)
{
    auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    form.Initiate();
    ui.SetItemIndex("RadioGroup1", static_cast<int>(state.range(0)));
    for (auto _ : state)
        form.Button1Click();
}
BENCHMARK(BM_Run)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_OptimizeSs(benchmark::State& state)
{
    auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    form.Initiate();
    ui.SetItemIndex("RadioGroup1", 2);
    for (auto _ : state)
        form.Button4Click();
}
BENCHMARK(BM_OptimizeSs)->Unit(benchmark::kMillisecond);

// The spread search from 0.75 to 1.25 times the EOQ on the defaults.
void BM_OptimizeSpread(benchmark::State& state)
{
    auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    form.Initiate();
    form.Button1Click();  // reads the defaults into the model
    const Real eoq = std::sqrt(2 * model->OrderCost * model->MeanDemand / model->HoldingCost);
    for (auto _ : state)
        OptimizeSpread(*model, 0.75L * eoq, 1.25L * eoq, model->OrderSpread);
}
BENCHMARK(BM_OptimizeSpread)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
