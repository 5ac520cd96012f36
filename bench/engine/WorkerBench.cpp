// A Run on the window's worker thread, with its progress reports, against the same Run on
// the calling thread without any, timed alternately in one process; and how long a stop
// takes to end a long run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/CommandJob.h"
#include "app/MemoryControls.h"
#include "bench/support/SideBySide.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The window at start, with the policy list item given selected.
struct Window {
    explicit Window(int item) : form(*model, ui)
    {
        ui.SetText(Field::RunLength, "200000");
        form.Initiate();
        ui.SetItemIndex(PolicyList::LongRun, item);
    }
    std::unique_ptr<ModelState> model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form;
};

// Counter "worker_over_direct": the worker runs' time over the direct runs' time;
// "best_ratio": the fastest worker run over the fastest direct run.
void BM_RunOnWorkerAgainstDirect(benchmark::State& state)
{
    Window window(static_cast<int>(state.range(0)));
    const WindowCommand& run = *CommandNamed("run");
    Timings direct, worker;
    for (auto _ : state) {
        direct.Time([&] { window.form.Run(); });
        worker.Time([&] {
            CommandJob job(run, window.form);
            job.Finish(window.form);
        });
    }
    SetRatios(state, "worker_over_direct", "best_ratio", worker, direct);
}
BENCHMARK(BM_RunOnWorkerAgainstDirect)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the stop request to the end of the worker thread, in a run far longer than that.
void BM_CancelLatency(benchmark::State& state)
{
    Window window(0);
    window.ui.SetText(Field::Horizon, "40");
    window.ui.SetText(Field::RunLength, "50000000");
    double longest = 0;
    for (auto _ : state) {
        CommandJob job(*CommandNamed("run"), window.form);
        while (job.Counts().periodsDone == 0)
            std::this_thread::yield();
        const auto start = Clock::now();
        job.Cancel();
        while (!job.Ended())
            std::this_thread::yield();
        const double latency = SecondsSince(start);
        state.SetIterationTime(latency);
        longest = std::max(longest, latency);
        job.Finish(window.form);
    }
    state.counters["longest_ms"] = longest * 1000;
}
BENCHMARK(BM_CancelLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
