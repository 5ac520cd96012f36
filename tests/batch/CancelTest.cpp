// File commands stopped through their progress object: the result file keeps the header
// and the whole lines of the records finished before the stop, whatever the number of jobs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "batch/OptFromPartialInput.h"
#include "batch/RecordTask.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "tests/batch/ScratchDir.h"

namespace {

using Command = void (*)(ModelState&, const FileCommandSettings&, CommandProgress*);

// One file command with a record it accepts. The record carries its own line end, so repeated
// copies make an input of one record per line.
struct CommandCase {
    const char* name;
    Command run;
    const char* record;
};
const CommandCase kCommands[] = {
    {"Run batch", RunBatch, "s_S 0 100 1 19 3 10 50 4 50 100 150 100\r\n"},
    {"Run from input", RunFromInput, "100 1 19 2 8 30 2 120 80\r\n"},
    {"Opt from partial input", OptFromPartialInput, "100 1 19 2 8 100 30 4 0.5\r\n"},
};

// `times` of 0 or less gives an empty text.
std::string Repeated(const std::string& record, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += record;
    return text;
}

// The lines of a text, each with its line end.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // The search looks for the pair "\r\n"; a lone "\n" does not split a line.
        const std::size_t end = text.find("\r\n", start);
        // With no line end left, npos as the length takes the rest of the text. So "a\r\nb" gives
        // "a\r\n" and "b", and a part line at the end shows up as an element of its own.
        lines.push_back(text.substr(start, end == std::string::npos ? end : end + 2 - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// Runs the command and asks for a stop once `records` records are finished. The request comes
// from the command's own runs (any thread's), so it lands before the command could end,
// however the threads are scheduled.
struct StoppedRun {
    // Set by CommandCancelled alone; another exception leaves RunAndStop and fails the test.
    bool cancelled = false;
    // May exceed the number asked for, since records under way can still finish after the request.
    int finished = 0;
};
StoppedRun RunAndStop(Command command, const FileCommandSettings& settings, int records)
{
    auto model = std::make_unique<ModelState>();
    CommandProgress progress;
    // Declared after `progress`, which the lambda captures by reference, so it is destroyed first.
    const RunListening stopAfter(progress, [&progress, records](const ModelState&) {
        // The test is >= because the count may pass `records` between two calls when several
        // threads finish records.
        if (progress.Read().recordsDone >= records)
            progress.RequestCancel();
    });
    StoppedRun outcome;
    try {
        command(*model, settings, &progress);
    } catch (const CommandCancelled&) {
        outcome.cancelled = true;
    }
    // Read once the command has returned or thrown, so the count is compared with a result file
    // that no longer grows.
    outcome.finished = progress.Read().recordsDone;
    return outcome;
}

TEST(CancelledFileCommand, KeepsTheHeaderAndTheWholeLinesOfTheFinishedRecords)
{
    constexpr int kRecords = 10, kPeriods = 1500;
    ScratchDir dir;
    for (const CommandCase& c : kCommands) {
        for (const int jobs : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", jobs " + std::to_string(jobs));
            const std::string input = dir.Write("in.dat", Repeated(c.record, kRecords));
            auto full = std::make_unique<ModelState>();
            // The reference run has one job and no progress object, so nothing can stop it; the
            // stopped runs with one job and with two are both held against it.
            c.run(*full, {input, dir.Path("full.xla"), kPeriods, 1}, nullptr);
            const std::vector<std::string> expected = Lines(dir.Read("full.xla"));
            // Header plus ten records, 11 lines. Being fatal, it also keeps the indexing of
            // `expected` below within range.
            ASSERT_EQ(expected.size(), 1u + kRecords);

            const StoppedRun stopped = RunAndStop(c.run, {input, dir.Path("out.xla"), kPeriods, jobs}, 2);
            EXPECT_TRUE(stopped.cancelled);
            const std::string result = dir.Read("out.xla");
            const std::vector<std::string> lines = Lines(result);
            // A part line left in the file would count as one line more: with 3 records finished,
            // 4 lines are right and 5 fail.
            ASSERT_EQ(lines.size(), 1u + stopped.finished);
            EXPECT_GE(stopped.finished, 2);
            // Shows that the stop came before the input was used up.
            EXPECT_LT(stopped.finished, kRecords);
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_EQ(lines[i], expected[i]) << "line " << i;
        }
    }
}

TEST(CancelledFileCommand, CountsTheRecordsOfItsInputFirst)
{
    ScratchDir dir;
    const std::string input = dir.Write("in.dat", Repeated(kCommands[0].record, 7));
    auto model = std::make_unique<ModelState>();
    CommandProgress progress;
    RunBatch(*model, {input, dir.Path("out.xla"), 200, 1}, &progress);
    EXPECT_EQ(progress.Read().recordsTotal, 7);
    EXPECT_EQ(progress.Read().recordsDone, 7);
}

TEST(CountRecords, StopsAtTheFirstRecordThatCannotBeRead)
{
    ScratchDir dir;
    const RecordRead read = ReadAndRun(ReadBatchRecord, RunBatchRecord, 100);
    struct Case {
        const char* text;
        int records;
    };
    // Blank lines after the last record add nothing to the count. An unknown tag ends it even when
    // a valid record follows, and a decimal comma in the first record gives 0.
    const Case cases[] = {
        {"", 0},
        {"W_W 0 100 1 19 3 10 50 1 100\r\n", 1},
        {"W_W 0 100 1 19 3 10 50 1 100\r\nEOQ 0 100 1 19 3 10 50 1 100\r\n\r\n  \r\n", 2},
        {"W_W 0 100 1 19 3 10 50 1 100\r\nXXX 0 100 1 19 3 10 50 1 100\r\nEOQ 0 1 1 1 1 1 1 1 1\r\n", 1},
        {"W_W 0 100 1,5 19 3 10 50 1 100\r\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountRecords(InputFile(dir.Write("in.dat", c.text)), read), c.records) << c.text;
}

TEST(ResultFile, KeepWholeLinesDropsAPartLineInTheFileOrPending)
{
    ScratchDir dir;
    struct Case {
        bool flushPart;  // the part line has reached the file
        const char* expected;
    };
    // Both cases expect the same text, since the cut must not depend on how much of the part line
    // was flushed.
    for (const Case c : {Case{true, "head\r\nline 1;\r\n"}, Case{false, "head\r\nline 1;\r\n"}}) {
        {
            ResultFile file(dir.Path("out.xla"));
            file.Write("head");
            file.Write(kLineEnd);
            file.Write("line 1;");
            file.Flush();
            file.Write(kLineEnd);
            file.Write("part;");
            if (c.flushPart)
                file.Flush();
            file.Write("more part;");
            file.KeepWholeLines();
            file.Close();
        }
        EXPECT_EQ(dir.Read("out.xla"), c.expected);
    }
}

TEST(FileButtons, NameTheAbsolutePathInMessagesAndReports)
{
    ScratchDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back before the
    // expectations and before `dir` goes out of scope.
    std::filesystem::current_path(dir.Path(""));
    auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    form.Initiate();
    ui.SetText(Field::InputFile, "missing.dat");
    // Stays empty if no FileError is thrown, which then fails the comparison of the message.
    std::string message;
    try {
        form.RunBatch();
    } catch (const FileError& e) {
        message = e.what();
    }
    dir.Write("in.dat", Repeated(kCommands[0].record, 3));
    ui.SetText(Field::InputFile, "in.dat");
    // The report is expected without the "./", so joining the directory and the typed text would
    // not be enough.
    ui.SetText(Field::OutputFile, "./out.xla");
    ui.SetText(Field::RunLength, "100");
    form.RunBatch();
    std::filesystem::current_path(before);
    EXPECT_EQ(message, "File not found: " + dir.Path("missing.dat"));
    EXPECT_EQ(form.Report(), "3 records written to " + dir.Path("out.xla"));
}

}  // namespace
