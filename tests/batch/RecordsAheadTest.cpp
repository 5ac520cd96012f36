// Computing records on several threads must leave exactly what computing them one after
// another leaves: the result file byte for byte, the failure, and the model state.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <memory>

#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "tests/batch/MixedInputs.h"
#include "tests/batch/ScratchDir.h"
#include "tests/support/SameModel.h"

namespace {

using Command = void (*)(ModelState&, const FileCommandSettings&, CommandProgress*);

struct Outcome {
    std::string resultFile;
    std::string failure;
    std::unique_ptr<ModelState> model;
};

Outcome Run(Command command, const ScratchDir& dir, const std::string& input, int jobs, int runLength)
{
    Outcome outcome;
    outcome.model = std::make_unique<ModelState>();
    // A state that earlier commands filled: what the records do not write must survive.
    outcome.model->AvgTotalCost[4] = 123;
    outcome.model->NetRequirements[150] = 7;
    const std::string result = "out-" + std::to_string(jobs) + ".xla";
    try {
        command(*outcome.model, {dir.Path(input), dir.Path(result), runLength, jobs}, nullptr);
    } catch (const std::exception& e) {
        outcome.failure = e.what();
    }
    outcome.resultFile = dir.Read(result);
    return outcome;
}

void ExpectSameAsOneJob(Command command, const std::string& input, int runLength, bool fails)
{
    ScratchDir dir;
    dir.Write("in.dat", input);
    const Outcome one = Run(command, dir, "in.dat", 1, runLength);
    EXPECT_EQ(one.failure.empty(), !fails) << one.failure;
    EXPECT_NE(one.resultFile.find("\r\n"), std::string::npos);
    for (int jobs : {2, 3}) {
        const Outcome many = Run(command, dir, "in.dat", jobs, runLength);
        EXPECT_EQ(many.resultFile, one.resultFile) << jobs << " jobs";
        EXPECT_EQ(many.failure, one.failure) << jobs << " jobs";
        EXPECT_TRUE(SameModel(*many.model, *one.model)) << jobs << " jobs";
    }
}

}  // namespace

// Each file command's records, on two and three threads, as on one.
TEST(RecordsAhead, EachFileCommandMatchesOneJob)
{
    struct Case {
        const char* name;
        Command command;
        std::string input;
        int runLength;
        bool fails;
    };
    const Case cases[] = {
        {"Run batch", RunBatch, MixedBatch(24), 300, false},
        {"Run from input", RunFromInput,
         "100 1 19 2 8 30 2 120 80\n100 1 19 3 10 50 4 50 100 150 100\n"
         "200 0.5 9.5 4 30 40 12 100 130 160 130 100 70 40 0 40 70 100 100\n"
         "100 0 19 2 8 30 2 120 80\n",
         300, true},
        {"Opt from partial input", OptFromPartialInput,
         "100 1 19 2 8 100 30 4 0.5\n300 2 38 1 12 120 40 12 0.3\n"
         "100 1 19 2 8 100 30 0 0.5\n",
         200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameAsOneJob(c.command, c.input, c.runLength, c.fails);
    }
}

TEST(RecordsAhead, FailuresStopWhereOneJobStops)
{
    // A computation fault (h = 0) in record 5, an input error in record 7, bounds in record 4.
    std::string faulty = MixedBatch(4) + "S_M 0 100 0 19 1 5 25 2 90 110\r\n" + MixedBatch(1) +
                         "S_M 0 100 1,5 19 1 5 25 2 90 110\r\n" + MixedBatch(3);
    ExpectSameAsOneJob(RunBatch, faulty, 200, true);
    std::string input = MixedBatch(3) + "S_M 0 100 1 19 9 5 25 2 90 110\r\n" + MixedBatch(3);
    ExpectSameAsOneJob(RunBatch, input, 200, true);
    ExpectSameAsOneJob(RunBatch, MixedBatch(5) + "w_w 0 100 1 19 1 5 25 2 90 110\r\n", 200, true);
    // A fault inside a run (the histogram's bounds overflow): the journal lacks that run.
    ExpectSameAsOneJob(RunBatch, MixedBatch(2) + "S_M 0 100 1 19 1 5 1e4931 2 90 110\r\n" + MixedBatch(2), 200, true);
}

TEST(RecordsAhead, TheHeaderAndEachFieldReachTheFileAsWithOneJob)
{
    // The first record's run takes a while: its echo must be in the file, flushed, while
    // the run goes on, however many jobs.
    ScratchDir dir;
    const std::string input = dir.Write("in.dat", "S_M 0 100 1 19 3 10 50 1 100\r\n" + MixedBatch(1));
    const std::string expected = std::string(kBatchHeader) + "\r\n" +
                                 "S_M;    0.00;  100.00;    1.00;   19.00; 3;10;   50.00; 1;";
    for (int jobs : {1, 2}) {
        auto model = std::make_unique<ModelState>();
        const std::string output = dir.Path("out-" + std::to_string(jobs) + ".xla");
        std::atomic<bool> finished = false;
        std::thread command([&] {
            RunBatch(*model, {input, output, 100000, jobs});
            finished = true;
        });
        std::string first;  // the file's first contents that are not empty
        while (first.empty() && !finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            first = dir.Read("out-" + std::to_string(jobs) + ".xla");
        }
        command.join();
        EXPECT_EQ(first, expected) << jobs << " jobs";
    }
}
