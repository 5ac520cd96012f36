// The commands that run one scenario many times, side by side in the same iteration:
// every run drawing its own demand, and the runs sharing one drawn sequence, each beside
// the floor of a run (its 100000 demand draws). Counters, in floors (the command's time over
// the floor's): "every_run" and "shared", their means over the iterations; "best_every_run"
// and "best_shared", the fastest over the fastest floor; "shared_over_every_run", the mean
// ratio of the two. And a Run with its demand drawn ahead on a second thread against the same
// Run on one thread, in wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "batch/InputFile.h"
#include "batch/OptFromPartialInput.h"
#include "batch/RecordReader.h"
#include "batch/ResultFile.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "bench/support/DrawFloor.h"
#include "bench/support/SideBySide.h"
#include "optim/Fractile.h"
#include "sim/DemandSequence.h"
#include "sim/SimulateLongRun.h"
#include "stats/GammaVariate.h"

namespace {

constexpr int kRunLength = 100000;  // the window's default

RunHooks EveryRunDraws()
{
    RunHooks hooks;
    hooks.drawEveryRun = true;
    return hooks;
}

// Times `command(hooks)` drawing every run and sharing, each beside a floor.
template <typename Command>
void SideBySide(benchmark::State& state, Command command)
{
    Timings floor, every, shared;
    for (auto _ : state) {
        floor.Time([] { DrawFloor(GammaVariate); });
        every.Time([&] { command(EveryRunDraws()); });
        shared.Time([&] { command(RunHooks{}); });
    }
    SetRatios(state, "every_run", "best_every_run", every, floor);
    SetRatios(state, "shared", "best_shared", shared, floor);
    state.counters["shared_over_every_run"] = shared.total / every.total;
}

// The window's defaults read into a model, with the policy list item given selected.
std::unique_ptr<ModelState> DefaultModel(int item)
{
    auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    form.Initiate();
    ui.SetItemIndex(PolicyList::LongRun, item);
    form.Run();
    return model;
}

// Optimize: the fractile evaluation's two runs, by policy list item.
void BM_OptimizeInFloors(benchmark::State& state)
{
    const auto defaults = DefaultModel(static_cast<int>(state.range(0)));
    auto m = std::make_unique<ModelState>();
    SideBySide(state, [&](const RunHooks& hooks) {
        *m = *defaults;
        FractileEvaluation(*m, hooks);
    });
}
BENCHMARK(BM_OptimizeInFloors)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(5);

// A run's own work: the Run of the policy list item given, taking its demand from a sequence
// that holds it, beside a floor. Counters "policy" and "best_policy", in floors: what an
// Optimize pays for each run beyond the one floor of its draws.
void BM_PolicyInFloors(benchmark::State& state)
{
    const auto defaults = DefaultModel(static_cast<int>(state.range(0)));
    auto m = std::make_unique<ModelState>();
    DemandSequence demand;
    RunHooks hooks;
    hooks.demand = &demand;
    *m = *defaults;
    SimulateLongRun(*m, hooks);  // keeps the demand
    Timings floor, policy;
    for (auto _ : state) {
        floor.Time([] { DrawFloor(GammaVariate); });
        policy.Time([&] {
            *m = *defaults;
            SimulateLongRun(*m, hooks);
        });
    }
    SetRatios(state, "policy", "best_policy", policy, floor);
}
BENCHMARK(BM_PolicyInFloors)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(20);

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Run of the policy list item given, on one thread and drawing ahead on a second, alternately.
// Counters: "two_over_one", the ratio of the mean wall times, "best_two_over_one" of the
// fastest (meaningful only with a second core free); "run_thread_cpu", the CPU time of the
// run's own thread drawing ahead over that of the run on one thread (what the run's thread
// still does itself: its policy and the chunks it draws instead of waiting; on two free
// cores the wall time ratio comes close to it).
void BM_RunOnTwoCores(benchmark::State& state)
{
    const auto defaults = DefaultModel(static_cast<int>(state.range(0)));
    auto m = std::make_unique<ModelState>();
    RunHooks one, two;
    two.drawAhead = true;
    Timings ones, twos;
    double cpuOne = 0, cpuTwo = 0;
    for (auto _ : state) {
        double cpu = ThreadSeconds();
        ones.Time([&] {
            *m = *defaults;
            SimulateLongRun(*m, one);
        });
        cpuOne += ThreadSeconds() - cpu;
        cpu = ThreadSeconds();
        twos.Time([&] {
            *m = *defaults;
            SimulateLongRun(*m, two);
        });
        cpuTwo += ThreadSeconds() - cpu;
    }
    SetRatios(state, "two_over_one", "best_two_over_one", twos, ones);
    state.counters["run_thread_cpu"] = cpuTwo / cpuOne;
}
BENCHMARK(BM_RunOnTwoCores)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

class DiscardSink : public ResultSink {
public:
    void Write(std::string_view) override {}
    void Flush() override {}
};

// Every record of an example input file, computed one after another on one model, keeping
// the demand of one record for the next as a thread of a file command does.
template <typename Record>
void FileCommandInFloors(benchmark::State& state, const char* file, Record (*read)(RecordReader&),
                         void (*run)(ModelState&, const Record&, int, ResultSink&, const RunHooks&))
{
    const InputFile input(std::string(TORIX_EXAMPLES) + "/" + file);
    RecordReader reader(input);
    std::vector<Record> records;
    for (int number = 1; !reader.AtEnd(); ++number) {
        reader.BeginRecord(number);
        records.push_back(read(reader));
    }
    auto m = std::make_unique<ModelState>();
    DiscardSink out;
    SideBySide(state, [&](const RunHooks& hooks) {
        DemandSequence kept;
        const RunHooks acrossRecords = SharingDemand(hooks, kept);
        for (const Record& r : records)
            run(*m, r, kRunLength, out, acrossRecords);
    });
}

void BM_RunBatchInFloors(benchmark::State& state)
{
    FileCommandInFloors(state, "batch.dat", ReadBatchRecord, RunBatchRecord);
}
BENCHMARK(BM_RunBatchInFloors)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RunFromInputInFloors(benchmark::State& state)
{
    FileCommandInFloors(state, "run-from-input.dat", ReadFromInputRecord, RunFromInputRecord);
}
BENCHMARK(BM_RunFromInputInFloors)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OptFromPartialInputInFloors(benchmark::State& state)
{
    FileCommandInFloors(state, "opt-partial.dat", ReadPartialInputRecord, RunPartialInputRecord);
}
BENCHMARK(BM_OptFromPartialInputInFloors)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
