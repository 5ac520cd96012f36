// What torix-cli does with inputs far from what it expects and with little memory: files that
// cannot be scenario or part files, FIFOs without a writer, figures whose spread overflows, a
// million replications, and a stop before a part file exists.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/PartFileText.h"
#include "tests/batch/ScratchDir.h"
#include "tests/cli/RunCli.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // its shadow memory takes terabytes of address space
#else
constexpr bool kSanitized = false;
#endif

// `begins`, then NULs up to `bytes` in all, as a hole that takes no disk space.
std::string Sparse(const ScratchDir& dir, const std::string& name, const std::string& begins, std::uintmax_t bytes)
{
    const std::string path = dir.Write(name, begins);
    std::filesystem::resize_file(path, bytes);
    return path;
}

// Sends SIGTERM after `delay`, then waits up to 30 s for the program to end; one that
// ignored the signal is killed, to fail the test on its status.
auto TermAfter(std::chrono::milliseconds delay)
{
    return [delay](pid_t pid) {
        std::this_thread::sleep_for(delay);
        kill(pid, SIGTERM);
        siginfo_t ended{};
        for (int waited = 0; waited < 3000; ++waited) {
            if (waitid(P_PID, pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, SIGKILL);
    };
}

// Runs the child under an address-space limit of `bytes`.
auto MemoryLimit(rlim_t bytes)
{
    return [bytes] {
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
    };
}

constexpr long kBoundedRssKb = 256 * 1024;

TEST(InputLimits, RefusesWhatCannotBeAScenarioFileBeforeReadingIt)
{
    ScratchDir dir;
    const std::string longLine = "TORIX scenario 1\npolicy = ss\npattern = " + std::string(std::size_t{2} << 20, '1') +
                                 "\nA = 5\n";
    struct Case {
        std::string file, message;
    } cases[] = {
        // The version line, then a gigabyte: refused by its size.
        {Sparse(dir, "big.scenario", "TORIX scenario 1\n", std::uintmax_t{1} << 30),
         dir.Path("big.scenario") + ": 1073741824 bytes, more than a scenario file can be (16777216)\n"},
        // A line beyond any scenario's: refused at that line, the keys after it not taken.
        {dir.Write("long.scenario", longLine),
         dir.Path("long.scenario") + ", line 3: more than 1048576 bytes, longer than any line of a scenario file\n"},
        // An endless device: refused by its first bytes.
        {"/dev/zero", "/dev/zero, line 1: not a scenario file (it begins \"TORIX scenario 1\")\n"},
        {Sparse(dir, "zeros.scenario", "", std::uintmax_t{1} << 20),
         dir.Path("zeros.scenario") + ", line 1: not a scenario file (it begins \"TORIX scenario 1\")\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunPiped({"run", "--scenario", c.file, "--run-length", "100"});
        EXPECT_EQ(o.status, 1) << c.file;
        EXPECT_EQ(o.err, c.message);
        EXPECT_EQ(o.out, "");
        EXPECT_LT(o.maxRssKb, kBoundedRssKb) << c.file;
    }
}

// Under any memory limit, a scenario file is read whole or refused as out of memory: never
// read in part as if it ended early.
TEST(InputLimits, AScenarioFileIsReadWholeOrNotAtAll)
{
    if (kSanitized)
        GTEST_SKIP() << "address-space limits do not fit the sanitizers";
    ScratchDir dir;
    std::string text = "TORIX scenario 1\n";
    const std::string comment = "# " + std::string(std::size_t{64} << 10, 'x') + "\n";
    while (text.size() < (std::size_t{15} << 20))
        text += comment;
    const std::string file = dir.Write("s.scenario", text + "A = 5\nh = 3\n");
    const Outcome plain = RunPiped({"scenario", "--scenario", file});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_NE(plain.out.find("\nA = 5\n"), std::string::npos) << plain.out;
    int outOfMemory = 0;
    for (rlim_t mib = 32; mib <= 256; mib += 8) {
        const Outcome o = RunPiped({"scenario", "--scenario", file}, [](pid_t) {}, MemoryLimit(mib << 20));
        if (o.status == 0) {
            EXPECT_EQ(o.out, plain.out) << mib << " MiB";
            continue;
        }
        // Too little to start at all: no scenario read, nothing claimed.
        if (o.err.find(file) == std::string::npos)
            continue;
        EXPECT_EQ(o.status, 1) << mib << " MiB";
        EXPECT_EQ(o.err, "Out of memory while reading " + file + "\n") << mib << " MiB";
        EXPECT_EQ(o.out, "");
        ++outOfMemory;
    }
    EXPECT_GT(outOfMemory, 0) << "no limit reached the reading of the file";
}

TEST(InputLimits, ReadsAScenarioFromAFifoAndStopsWhileItWaits)
{
    ScratchDir dir;
    const std::string fifo = dir.Path("s.scenario");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer that comes late: the scenario is read as it is written.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::ofstream(fifo) << "TORIX scenario 1\nA = 7\n";
    });
    const Outcome read = RunPiped({"scenario", "--scenario", fifo});
    writer.join();
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("\nA = 7\n"), std::string::npos) << read.out;

    // No writer ever: SIGTERM ends the wait.
    const Outcome waiting = RunPiped({"run", "--scenario", fifo, "--run-length", "100"},
                                     TermAfter(std::chrono::milliseconds(300)));
    EXPECT_EQ(waiting.status, 130);
    EXPECT_EQ(waiting.err, "Cancelled\n");
    EXPECT_EQ(waiting.out, "");
}

TEST(InputLimits, MergeRefusesANonPartFileByItsFirstLine)
{
    ScratchDir dir;
    const std::string input = dir.Write("in.dat", "S_M 0 100 1 19 1 5 25 2 90 110\r\nW_W 0 100 1 19 1 5 25 2 90 110\r\n");
    const std::string part = dir.Path("part-1");
    ASSERT_EQ(RunPiped({"batch", "--input", input, "--output", part, "--run-length", "100", "--part", "1/2"}).status, 0);
    const std::uintmax_t huge = std::uintmax_t{3} << 30;
    for (const std::string& begins : {std::string(), std::string("TORIX part "), std::string("Policy;Safety Stock\n")}) {
        const std::string big = Sparse(dir, "big", begins, huge);
        dir.Write("merged.xla", "earlier result");
        const Outcome o = RunPiped({"merge", "--output", dir.Path("merged.xla"), part, big});
        EXPECT_EQ(o.status, 1) << begins;
        EXPECT_EQ(o.err, big + ": not a TORIX part file\n");
        EXPECT_LT(o.maxRssKb, kBoundedRssKb) << begins;
        EXPECT_EQ(dir.Read("merged.xla"), "earlier result");
    }
}

// A part too large for the memory left is refused naming it, whatever the limit.
TEST(InputLimits, MergeNamesThePartItHadNoMemoryFor)
{
    if (kSanitized)
        GTEST_SKIP() << "address-space limits do not fit the sanitizers";
    constexpr std::size_t kRecordBytes = std::size_t{64} << 20;
    ScratchDir dir;
    const std::string line = std::string(kRecordBytes - 1, 'x') + "\n";
    const std::string big = dir.Write("part-1", Sealed("TORIX part 1 of 1\nfingerprint 0123456789abcdef\nrecords 1\n"
                                                       "owns 1\npreamble 2\nH\n\nrecord 1 " +
                                                       std::to_string(kRecordBytes) + "\n" + line + "\nfinished\n"));
    const std::string merged = dir.Path("merged.xla");
    ASSERT_EQ(RunPiped({"merge", "--output", merged, big}).status, 0);
    ASSERT_EQ(dir.Read("merged.xla"), "H\n" + line);
    int outOfMemory = 0;
    for (rlim_t mib = 48; mib <= 240; mib += 32) {
        dir.Write("merged.xla", "earlier result");
        const Outcome o = RunPiped({"merge", "--output", merged, big}, [](pid_t) {}, MemoryLimit(mib << 20));
        if (o.status == 0) {
            EXPECT_EQ(dir.Read("merged.xla"), "H\n" + line) << mib << " MiB";
            continue;
        }
        EXPECT_EQ(dir.Read("merged.xla"), "earlier result") << mib << " MiB";
        if (o.err.find(big) == std::string::npos)
            continue;  // too little to start at all
        EXPECT_EQ(o.err, "Out of memory while reading " + big + "\n") << mib << " MiB";
        ++outOfMemory;
    }
    EXPECT_GT(outOfMemory, 0) << "no limit reached the reading of the part";
}

TEST(InputLimits, OverflowingHalfWidthsEndTheCommandNamingTheFigure)
{
    const std::vector<std::vector<std::string>> commands = {
        {"run", "--h", "1e2470", "--run-length", "2000", "--policy", "ss", "--intervals"},
        {"sweep", "--h", "1e2470", "--run-length", "2000", "--policies", "ss", "--vary", "sigma=50"},
    };
    for (const auto& args : commands) {
        const Outcome o = RunPiped(args);
        EXPECT_EQ(o.status, 1) << args[0];
        EXPECT_EQ(o.err, "Floating point overflow in the half-width of Total Cost\n") << args[0];
        for (const char* word : {"inf", "nan"})
            EXPECT_EQ(o.out.find(word), std::string::npos) << args[0] << ": " << o.out;
    }
    // Ten units of magnitude less: finite half-widths, shown.
    const Outcome finite = RunPiped({"run", "--h", "1e2460", "--run-length", "2000", "--policy", "ss", "--intervals"});
    EXPECT_EQ(finite.status, 0) << finite.err;
    EXPECT_NE(finite.out.find("Total Cost \u00b1\t"), std::string::npos);
}

// 10^12 points: refused by their count, at once and in bounded memory.
TEST(InputLimits, ASweepOfTooManyPointsIsRefusedWithTheirCount)
{
    const Outcome o = RunPiped({"sweep", "--vary", "sigma=0:999999", "--vary", "A=0:999999", "--run-length", "1000"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "The design has 1000000000000 points, more than the 1000000 a sweep runs: split it into "
                     "smaller sweeps\n");
    EXPECT_EQ(o.out, "");
    EXPECT_LT(o.maxRssKb, kBoundedRssKb);
}

TEST(InputLimits, ReplicationsTakeMemoryIndependentOfTheirNumber)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers hold freed memory back for a while";
    const auto peak = [](const char* replications) {
        const Outcome o = RunPiped({"run", "--replications", replications, "--run-length", "1", "--policy", "ss",
                                    "--rng", "mrg32k3a", "--jobs", "1"});
        EXPECT_EQ(o.status, 0) << o.err;
        return o.maxRssKb;
    };
    // Figures kept per replication would take some 20 MB more for 2 10^5 of them.
    EXPECT_LT(peak("200000"), peak("2000") + 8 * 1024);
}

TEST(InputLimits, APartStoppedWhileReadingItsInputLeavesNoPartFile)
{
    ScratchDir dir;
    // Far more than can be read before the signal: splitting it takes minutes.
    const std::string input = Sparse(dir, "in.dat", "S_M 0 100 1 19 1 5 25 2 90 110\r\n", std::uintmax_t{1} << 40);
    for (const bool earlier : {false, true}) {
        if (earlier)
            dir.Write("part-1", "earlier part");
        const Outcome o = RunPiped({"batch", "--input", input, "--output", dir.Path("part-1"), "--run-length", "10",
                                    "--part", "1/2"},
                                   TermAfter(std::chrono::milliseconds(300)));
        EXPECT_EQ(o.status, 130);
        EXPECT_EQ(o.err, "Cancelled: nothing written to " + dir.Path("part-1") + " (the input was still being read)\n");
        EXPECT_EQ(dir.Exists("part-1"), earlier);
        if (earlier) {
            EXPECT_EQ(dir.Read("part-1"), "earlier part");
        }
    }
}

}  // namespace
