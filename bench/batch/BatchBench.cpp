// Run batch on 24 records of the window's defaults (every tag), by number of jobs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "batch/RunBatch.h"

namespace {

std::string InputFile()
{
    const auto path = std::filesystem::temp_directory_path() / "torix-bench-batch.dat";
    std::ofstream out(path, std::ios::binary);
    const char* tags[] = {"W_W", "S_M", "s_S", "EOQ", "PPB", "LUC"};
    // The tags take turns, so 24 records hold four of each.
    for (int i = 0; i < 24; ++i)
        out << tags[i % 6] << " 200 100 1 19 3 10 50 1 100\r\n";
    return path.string();
}

void BM_RunBatch24(benchmark::State& state)
{
    const std::string input = InputFile();
    const std::string output = (std::filesystem::temp_directory_path() / "torix-bench-batch.xla").string();
    // One state serves all iterations and is built outside the timed loop.
    auto model = std::make_unique<ModelState>();
    // The third value is the run length and the last the number of jobs, from Arg.
    for (auto _ : state)
        RunBatch(*model, {input, output, 20000, static_cast<int>(state.range(0))});
    std::remove(output.c_str());
}
// Measured by wall clock, because the main thread's CPU time would leave out work done on other
// threads.
BENCHMARK(BM_RunBatch24)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
