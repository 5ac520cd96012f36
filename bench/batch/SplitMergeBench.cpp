// What splitting a file command costs besides its records: every part reads and weighs the
// whole input (SplitInput), and the merge reads every part file and writes the result file.
// Both on 10000 batch records of every tag.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "batch/MergeParts.h"
#include "batch/RecordSplit.h"
#include "batch/RunBatch.h"

namespace {

constexpr int kRecords = 10000;

std::string Path(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("torix-bench-split-" + name)).string();
}

std::string InputFile()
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
    const std::string input = InputFile();
    const RecordRead read = ReadAndRun(ReadBatchRecord, RunBatchRecord, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitInput(input, read, static_cast<int>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * kRecords);
    std::remove(input.c_str());
}
BENCHMARK(BM_SplitInput)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_MergeParts(benchmark::State& state)
{
    const std::string input = InputFile();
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

}  // namespace
