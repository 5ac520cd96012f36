// The input of a file command is opened once and every pass reads those bytes: a pipe or a
// FIFO gives every record, a FIFO is waited for without touching the result file and
// without blocking a stop, a file replaced while the command runs is not seen, and an
// endless source is refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "batch/InputFingerprint.h"
#include "batch/RecordTask.h"
#include "batch/RunBatch.h"
#include "tests/batch/ScratchDir.h"

namespace {

using namespace std::chrono_literals;

// 3000 records make several times a pipe's buffer (64 kB).
std::string ManyRecords(int count = 3000)
{
    std::string text;
    // Each record is 36 bytes, so 3000 of them make 108,000 bytes: more than a 64 kB pipe holds,
    // and a writer can finish only while somebody reads.
    for (int i = 0; i < count; ++i)
        text += "S_M 0 100 1 19 " + std::to_string(i % 4) + " 8 30 3 90 110 " + std::to_string(100 + i % 50) + "\r\n";
    return text;
}

// Runs with run length 20 and one job and returns the bytes of the result file. What RunBatch
// throws goes on to the caller before the file is read.
std::string BatchResult(const std::string& input, const std::string& result, CommandProgress* progress = nullptr)
{
    auto m = std::make_unique<ModelState>();
    RunBatch(*m, {input, result, 20, 1}, progress);
    std::ifstream in(result, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes `text` to the write end of a pipe from another thread, then closes it.
std::thread WriteAndClose(int fd, std::string text, std::chrono::milliseconds delay = 0ms)
{
    return std::thread([fd, text = std::move(text), delay] {
        std::this_thread::sleep_for(delay);
        // A pipe may take only part of what is offered, so each write goes on from `done`. A write
        // that fails ends the loop, and the close below still follows.
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t put = write(fd, text.data() + done, text.size() - done);
            if (put <= 0)
                break;
            done += static_cast<std::size_t>(put);
        }
        // The reader sees the end of the input only once the write end is closed; without this it
        // would wait for more.
        close(fd);
    });
}

TEST(InputFile, OpeningFailuresNameTheFile)
{
    ScratchDir dir;
    struct Case {
        std::string name;
        FileFault fault;
    };
    // Path("") is the scratch folder itself, which exists but cannot be read as a file.
    const Case cases[] = {{dir.Path("nothere.dat"), FileFault::NotFound}, {dir.Path(""), FileFault::AccessDenied}};
    for (const Case& c : cases) {
        try {
            InputFile in(c.name);
            ADD_FAILURE() << "opened " << c.name;
        } catch (const FileError& e) {
            EXPECT_EQ(e.fault(), c.fault) << e.what();
            EXPECT_EQ(std::string(e.what()), FileFaultText(c.fault) + (": " + c.name));
        }
    }
}

TEST(InputFile, APipeGivesEveryRecordAsAFileDoes)
{
    ScratchDir dir;
    const std::string records = ManyRecords();
    const std::string expected = BatchResult(dir.Write("in.dat", records), dir.Path("file.xla"));
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The writer has to run beside the command: written beforehand on this thread, the records
    // would fill the pipe and block before any reader came.
    std::thread writer = WriteAndClose(ends[1], records);
    CommandProgress progress;  // counts the records first: a second pass over the input
    // On Linux this path opens a descriptor the process already holds, which gives the pipe a name
    // that fits the settings.
    const std::string piped = BatchResult("/proc/self/fd/" + std::to_string(ends[0]), dir.Path("pipe.xla"), &progress);
    writer.join();
    // The read end stays open until the writer is joined, so that no write meets a pipe without a
    // reader and raises SIGPIPE.
    close(ends[0]);
    EXPECT_EQ(progress.Read().recordsTotal, 3000);
    EXPECT_EQ(piped, expected);
}

TEST(InputFile, AFifoIsWaitedForWithoutTouchingTheResult)
{
    ScratchDir dir;
    const std::string records = ManyRecords(100);
    const std::string expected = BatchResult(dir.Write("in.dat", records), dir.Path("file.xla"));
    const std::string fifo = dir.Path("in.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    dir.Write("out.xla", "old");
    auto command = std::async(std::launch::async, [&] { return BatchResult(fifo, dir.Path("out.xla")); });
    EXPECT_EQ(command.wait_for(300ms), std::future_status::timeout);  // no writer yet
    EXPECT_EQ(dir.Read("out.xla"), "old");
    // Opening a FIFO for writing blocks until a reader has it open, so this also needs the command
    // to be at the other end. The 100 records are 3600 bytes and fit into the pipe at once.
    std::thread writer = WriteAndClose(open(fifo.c_str(), O_WRONLY), records);
    writer.join();
    EXPECT_EQ(command.get(), expected);
}

TEST(InputFile, AStopEndsTheWaitForAFifo)
{
    ScratchDir dir;
    const std::string fifo = dir.Path("in.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    dir.Write("out.xla", "old");
    CommandProgress progress;
    auto command = std::async(std::launch::async, [&] { BatchResult(fifo, dir.Path("out.xla"), &progress); });
    // Gives the command time to be waiting for a writer, so that the stop arrives during the wait.
    std::this_thread::sleep_for(100ms);
    progress.RequestCancel();
    ASSERT_EQ(command.wait_for(10s), std::future_status::ready) << "still waiting for a writer";
    // get() throws again here what the command threw on its own thread.
    EXPECT_THROW(command.get(), CommandCancelled);
    EXPECT_EQ(dir.Read("out.xla"), "old");
}

TEST(InputFile, EveryPassReadsTheFileAsOpenedThoughItIsReplaced)
{
    ScratchDir dir;
    const std::string first = "W_W 0 100 1 19 3 10 50 1 100\r\n";
    const std::string second = "EOQ 5 200 2 9 1 4 20 1 70\r\nEOQ 5 200 2 9 1 4 20 1 70\r\n";
    const std::string name = dir.Write("in.dat", first);
    const FileCommandSettings settings{name, dir.Path("part"), 100, 1};
    // Taken from a separate opening before the replacement, as the value to compare with.
    const std::string fingerprint = RunFingerprint("header", settings, InputFile(name), 2);

    const InputFile input(name);
    dir.Write("new.dat", second);
    // The rename gives the name to the new file, while `input` still holds the one opened before.
    // The order matters: opened after this line, `input` would see `second`.
    std::filesystem::rename(dir.Path("new.dat"), name);
    EXPECT_EQ(RunFingerprint("header", settings, input, 2), fingerprint);
    const RecordRead read = ReadAndRun(ReadBatchRecord, RunBatchRecord, 1);
    // `first` has one record and `second` has two, so a count of 1 shows which bytes were read.
    EXPECT_EQ(CountRecords(input, read), 1);
    RecordReader reader(input);
    EXPECT_EQ(reader.ReadTag(), "W_W");
    // A new opening under the same name does see the replacement, and other bytes give another
    // fingerprint.
    EXPECT_NE(RunFingerprint("header", settings, InputFile(name), 2), fingerprint);
}

TEST(InputFile, ACopyIsLimited)
{
    try {
        // The limit of 1 << 20 is the 1048576 bytes named in the message.
        InputFile endless("/dev/zero", nullptr, 1 << 20);
        FAIL() << "copied /dev/zero";
    } catch (const FileError& e) {
        EXPECT_EQ(e.fault(), FileFault::InputTooLarge);
        EXPECT_EQ(std::string(e.what()),
                  "Input too large: /dev/zero is not a regular file and gives more than 1048576 bytes; save it to "
                  "a file first");
    }
}

TEST(InputFile, AStopEndsAPassOverTheFile)
{
    ScratchDir dir;
    CommandProgress progress;
    const InputFile input(dir.Write("in.dat", ManyRecords()), &progress);
    // The stop is requested only after the opening has succeeded, so the exception has to come
    // from the pass that counts.
    progress.RequestCancel();
    EXPECT_THROW(CountRecords(input, ReadAndRun(ReadBatchRecord, RunBatchRecord, 1)), CommandCancelled);
}

}  // namespace
