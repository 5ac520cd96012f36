// What splitting a file command costs besides its records: every part reads and weighs the
// whole input (SplitInput), and the merge reads every part file and writes the result file.
// Both on 10000 batch records of every tag. And how soon a merge of large parts stops when
// asked to.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "batch/MergeParts.h"
#include "batch/Fnv1a.h"
#include "batch/RecordSplit.h"
#include "batch/RecordTask.h"
#include "batch/RunBatch.h"

namespace {

constexpr int kRecords = 10000;

std::string Path(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("torix-bench-split-" + name)).string();
}

std::string WriteInput()
{
    const std::string path = Path("in.dat");
    std::ofstream out(path, std::ios::binary);
    const char* tags[] = {"W_W", "S_M", "s_S", "EOQ", "PPB", "LUC"};
    for (int i = 0; i < kRecords; ++i)
        out << tags[i % 6] << " 200 100 1 19 " << i % 3 << " " << 4 + i % 20
            << " 50 12 100 130 160 130 100 70 40 0 40 70 100 100\r\n";
    return path;
}

void BM_SplitInput(benchmark::State& state)
{
    const std::string input = WriteInput();
    const RecordRead read = ReadAndRun(ReadBatchRecord, RunBatchRecord, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitInput(InputFile(input), read, static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * kRecords);
    std::remove(input.c_str());
}
BENCHMARK(BM_SplitInput)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_MergeParts(benchmark::State& state)
{
    const std::string input = WriteInput();
    const int parts = static_cast<int>(state.range(0));
    std::vector<std::string> partFiles;
    auto model = std::make_unique<ModelState>();
    for (int k = 1; k <= parts; ++k) {
        partFiles.push_back(Path("part-" + std::to_string(k)));
        RunBatch(*model, {input, partFiles.back(), 1, 1, PartOfSplit{k, parts}});
    }
    const std::string output = Path("out.xla");
    CommandProgress progress;
    for (auto _ : state)
        MergeParts(partFiles, output, progress);
    state.SetItemsProcessed(state.iterations() * kRecords);
    for (const auto& file : partFiles)
        std::remove(file.c_str());
    std::remove(output.c_str());
    std::remove(input.c_str());
}
BENCHMARK(BM_MergeParts)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

// Part k of 4 of a split of four records, each a line of `bytes` bytes.
std::string LargePart(int k, std::size_t bytes)
{
    const std::string n = std::to_string(k);
    std::string text = "TORIX part " + n + " of 4\nfingerprint 0123456789abcdef\nrecords 4\nowns " + n +
                       "\npreamble 2\nH\n\nrecord " + n + " " + std::to_string(bytes) + "\n" +
                       std::string(bytes - 2, 'x') + "\r\n\nfinished\n";
    Fnv1a checksum;
    checksum.Add(text);
    text += "checksum " + checksum.Hex() + "\n";
    const std::string path = Path("large-part-" + n);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// From the stop request to the end of a merge of four parts of 256 MiB, the request made
// `state.range(0)` ms after the merge began: while the parts are read, checked or the
// result file written.
void BM_MergeStopLatency(benchmark::State& state)
{
    std::vector<std::string> partFiles;
    for (int k = 1; k <= 4; ++k)
        partFiles.push_back(LargePart(k, std::size_t{256} << 20));
    const std::string output = Path("large-out.xla");
    double longest = 0;
    for (auto _ : state) {
        CommandProgress progress;
        std::chrono::steady_clock::time_point asked;
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
            asked = std::chrono::steady_clock::now();
            progress.RequestCancel();
        });
        try {
            MergeParts(partFiles, output, progress);
        } catch (const CommandCancelled&) {
        }
        const auto ended = std::chrono::steady_clock::now();
        stopper.join();
        // A merge that ended before the request counts 0.
        const double latency = std::max(0.0, std::chrono::duration<double>(ended - asked).count());
        state.SetIterationTime(latency);
        longest = std::max(longest, latency);
    }
    state.counters["longest_ms"] = longest * 1000;
    for (const auto& file : partFiles)
        std::remove(file.c_str());
    std::remove(output.c_str());
}
BENCHMARK(BM_MergeStopLatency)->Arg(100)->Arg(1000)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
