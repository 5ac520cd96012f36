// The tables torix-cli writes beside its lines: each replaces its file whole or leaves it as it
// was, a name that is not a regular file (a FIFO, a device, a folder) is refused before any
// work and never waited on, and "-" writes the table to standard output.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/ScratchDir.h"
#include "tests/cli/RunCli.h"

namespace {

// A command that writes a table, the table's name standing last in its arguments.
struct TableCase {
    const char* name;
    std::vector<std::string> args;
};

// Every table option, with work that gives a table of a few hundred bytes at least.
std::vector<TableCase> TableCases(const ScratchDir& dir)
{
    const std::string input = dir.Write("in.dat", "S_M 0 100 1 19 1 5 25 2 90 110\r\nS_M 0 100 1 19 1 5 25 2 80 120\r\n");
    return {
        {"sweep --table", {"sweep", "--vary", "sigma=10:40:10", "--policies", "ss,ww", "--run-length", "500",
                           "--quiet", "--table"}},
        {"compare --table", {"compare", "--policies", "ss,ww", "--run-length", "500", "--table"}},
        {"run --distribution", {"run", "--run-length", "2000", "--distribution"}},
        {"optimize --evaluations", {"optimize", "--run-length", "2000", "--evaluations"}},
        {"optimize --curve", {"optimize", "--run-length", "2000", "--curve"}},
        {"instance --plan", {"instance", "--requirements", "50 60 70 80 90 100", "--plan"}},
        // The result file to a device, which the file size limit leaves alone.
        {"batch --precision", {"batch", "--input", input, "--output", "/dev/null", "--run-length", "200", "--quiet",
                               "--precision"}},
    };
}

std::vector<std::string> With(std::vector<std::string> args, const std::string& table)
{
    args.push_back(table);
    return args;
}

bool HasFileNamed(const ScratchDir& dir, const std::string& part)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
        if (entry.path().filename().string().find(part) != std::string::npos)
            return true;
    return false;
}

// Ends the program with SIGKILL, failing the test, when it has not ended after `bound`.
void KillAfter(pid_t pid, std::chrono::milliseconds bound)
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < bound) {
        siginfo_t ended{};
        if (waitid(P_PID, pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
}

// A table that would pass the file size limit (a full disk, to the program: "Disk full") is not
// written at all: the old table stays whole, and no temporary file is left beside it. Without
// the limit the same command replaces the old table, longer than the new one, whole.
TEST(TableFile, ATableIsReplacedWholeOrNotAtAll)
{
    constexpr rlim_t kLimit = 16;  // less than any table's header line
    ScratchDir dir;
    const std::string old = "an earlier table\tkept whole\n" + std::string(100000, 'x');
    for (const TableCase& c : TableCases(dir)) {
        SCOPED_TRACE(c.name);
        const std::string table = dir.Write("t.tsv", old);
        const Outcome limited = RunPiped(With(c.args, table), [](pid_t) {}, [] {
            // As torix-cli does: a write past the limit fails with EFBIG instead of ending it.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{kLimit, kLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        EXPECT_EQ(limited.status, 1) << limited.err;
        EXPECT_NE(limited.err.find("Disk full: " + table + "\n"), std::string::npos) << limited.err;
        EXPECT_EQ(dir.Read("t.tsv"), old);
        EXPECT_FALSE(HasFileNamed(dir, "t.tsv.")) << "a temporary file left";

        const Outcome whole = RunPiped(With(c.args, table), [](pid_t) {});
        ASSERT_EQ(whole.status, 0) << whole.err;
        const std::string written = dir.Read("t.tsv");
        EXPECT_EQ(written.find('x'), std::string::npos) << "the old table shows through";
        EXPECT_TRUE(written.ends_with("\n"));
        EXPECT_FALSE(HasFileNamed(dir, "t.tsv.")) << "a temporary file left";
    }
}

// A FIFO nobody reads, a device, a folder, or a link to a device cannot take a table replaced
// whole: the command refuses it at once, before its work (which here would take minutes), and
// neither waits for a reader nor writes to the device.
TEST(TableFile, ANameThatIsNotARegularFileIsRefusedAtOnce)
{
    ScratchDir dir;
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.Path("folder");
    std::filesystem::create_directory(folder);
    const std::string link = dir.Path("link");
    std::filesystem::create_symlink("/dev/full", link);
    const std::string input = dir.Write("in.dat", "S_M 0 100 1 19 1 5 25 2 90 110\r\n");
    const std::vector<TableCase> slow = {
        {"sweep --table", {"sweep", "--vary", "sigma=10:400", "--run-length", "1000000", "--quiet", "--table"}},
        {"compare --table", {"compare", "--run-length", "100000000", "--table"}},
        {"run --distribution", {"run", "--run-length", "1000000000", "--distribution"}},
        {"optimize --curve", {"optimize", "--run-length", "100000000", "--curve"}},
        {"instance --plan", {"instance", "--requirements", "50 60", "--plan"}},
        {"batch --precision", {"batch", "--input", input, "--output", dir.Path("out.xla"), "--run-length",
                               "1000000000", "--quiet", "--precision"}},
    };
    for (const TableCase& c : slow)
        for (const std::string& name : {fifo, std::string("/dev/full"), folder, link}) {
            SCOPED_TRACE(std::string(c.name) + " " + name);
            const Outcome o = RunPiped(With(c.args, name), [](pid_t pid) { KillAfter(pid, std::chrono::seconds(20)); });
            EXPECT_EQ(o.status, 1) << o.err;
            EXPECT_EQ(o.err.rfind(name + ": not a regular file", 0), 0u) << o.err;
            EXPECT_FALSE(dir.Exists("out.xla")) << "the file command ran";
        }
}

// "-" names standard output: the table goes there, as it would go to a file, and no file
// named "-" is made.
TEST(TableFile, DashWritesTheTableToStandardOutput)
{
    ScratchDir dir;
    const auto inDir = [&dir] { (void)chdir(dir.Path("").c_str()); };
    for (const TableCase& c : TableCases(dir)) {
        SCOPED_TRACE(c.name);
        const Outcome toFile = RunPiped(With(c.args, dir.Path("t.tsv")), [](pid_t) {});
        ASSERT_EQ(toFile.status, 0) << toFile.err;
        const std::string table = dir.Read("t.tsv");
        ASSERT_FALSE(table.empty());
        const Outcome toOut = RunPiped(With(c.args, "-"), [](pid_t) {}, inDir);
        ASSERT_EQ(toOut.status, 0) << toOut.err;
        EXPECT_EQ(toOut.out.size(), toFile.out.size() + table.size());
        EXPECT_NE(toOut.out.find(table), std::string::npos) << toOut.out;
        EXPECT_FALSE(dir.Exists("-"));
    }
    // A sweep without --table writes its table there too; a part of one is for a part file only.
    const Outcome sweep = RunPiped({"sweep", "--vary", "sigma=10,20", "--run-length", "500", "--quiet"}, [](pid_t) {});
    const Outcome dash = RunPiped({"sweep", "--vary", "sigma=10,20", "--run-length", "500", "--quiet", "--table", "-"},
                                  [](pid_t) {});
    EXPECT_EQ(dash.status, 0);
    EXPECT_EQ(dash.out, sweep.out);
    const Outcome part = RunPiped({"sweep", "--vary", "sigma=10,20", "--run-length", "500", "--quiet", "--table", "-",
                                   "--part", "1/2"},
                                  [](pid_t) {}, inDir);
    EXPECT_EQ(part.status, 2);
    EXPECT_FALSE(dir.Exists("-"));
}


// A table to standard output that nobody reads fills the pipe and blocks the write, where the
// command cannot see a stop request: SIGTERM still ends the program, with the status of a stop,
// within a second or so.
TEST(TableFile, AStopEndsAWriteToAPipeNobodyReads)
{
    bool ended = false;
    std::chrono::steady_clock::duration took{};
    const Outcome o = RunPiped({"sweep", "--vary", "sigma=1:4000:1", "--policies", "ww", "--run-length", "60",
                                "--quiet", "--jobs", "1", "--table", "-"},
                               [&](pid_t pid) {
                                   std::this_thread::sleep_for(std::chrono::seconds(3));  // the pipe is full
                                   const auto start = std::chrono::steady_clock::now();
                                   kill(pid, SIGTERM);
                                   KillAfter(pid, std::chrono::seconds(20));
                                   took = std::chrono::steady_clock::now() - start;
                                   siginfo_t info{};
                                   ended = waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                                           info.si_pid == pid && info.si_code == CLD_EXITED;
                               });
    EXPECT_TRUE(ended);
    EXPECT_EQ(o.status, 130) << o.err;
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_GT(o.out.size(), 0u);
}
}  // namespace
