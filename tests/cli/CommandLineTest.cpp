// torix-cli as a user runs it: its own process, real files, real limits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <functional>
#include <vector>

#include "tests/batch/ScratchDir.h"

namespace {

struct Outcome {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string err;
};

// In the child, before the program starts: at most `processes` tasks for its user, the program
// itself being one. The limit binds every user but root, so as root the child first becomes
// `uid`, a user of its own that no other process counts against the limit (tests running at
// the same time as nobody would).
void LimitProcesses(rlim_t processes, uid_t uid)
{
    if (geteuid() == 0 && (setgid(uid) != 0 || setuid(uid) != 0))
        _exit(124);
    const rlimit limit{processes, processes};
    setrlimit(RLIMIT_NPROC, &limit);
}

// Runs torix-cli with `args` in `dir`, standard error to a file there. `limit` runs in the
// child before the program starts, to impose a limit.
Outcome RunCli(const ScratchDir& dir, std::vector<std::string> args,
               const std::function<void()>& limit = [] {})
{
    args.insert(args.begin(), TORIX_CLI);
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string errFile = dir.Path("stderr.txt");
    const pid_t child = fork();
    if (child == 0) {
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (err < 0 || dup2(err, 2) < 0 || chdir(dir.Path("").c_str()) != 0)
            _exit(125);
        limit();
        // A leak check at exit would need a thread of its own.
        char asan[] = "ASAN_OPTIONS=detect_leaks=0";
        char* env[] = {asan, nullptr};
        execve(argv[0], argv.data(), env);
        _exit(126);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("stderr.txt")};
}

// The Run batch records every test here uses: one line each, quickly.
std::string Records(int count)
{
    const char* tags[] = {"W_W", "S_M", "s_S", "EOQ", "PPB", "LUC"};
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(tags[i % 6]) + " 10 100 1 19 2 8 30 2 " + std::to_string(80 + i) + " 120\r\n";
    return text;
}

int Lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST(CommandLine, JobsOutsideOneTo1024AreAUsageError)
{
    ScratchDir dir;
    dir.Write("in.dat", Records(2));
    for (const char* jobs : {"0", "-1", "1025", "100000", "two"}) {
        const Outcome outcome = RunCli(dir, {"batch", "--input", "in.dat", "--output", "out.xla", "--jobs", jobs});
        EXPECT_EQ(outcome.status, 2) << jobs;
        EXPECT_NE(outcome.err.find("--jobs"), std::string::npos) << outcome.err;
        EXPECT_FALSE(dir.Exists("out.xla")) << jobs;
    }
    for (const char* jobs : {"1", "1024"}) {
        const Outcome outcome = RunCli(
            dir, {"batch", "--input", "in.dat", "--output", "out.xla", "--jobs", jobs, "--run-length", "100"});
        EXPECT_EQ(outcome.status, 0) << jobs << ": " << outcome.err;
        EXPECT_EQ(outcome.err, "") << jobs;
        EXPECT_EQ(Lines(dir.Read("out.xla")), 3) << jobs;
    }
}

TEST(CommandLine, ThreadsThatCannotStartLeaveTheOthersToWork)
{
    const bool root = geteuid() == 0;
    ScratchDir dir;
    std::filesystem::permissions(dir.Path(""), std::filesystem::perms::all);
    dir.Write("in.dat", Records(12));
    const std::vector<std::string> oneJob = {"batch", "--input", "in.dat", "--output", "one.xla",
                                             "--run-length", "300", "--jobs", "1"};
    ASSERT_EQ(RunCli(dir, oneJob).status, 0);
    const std::string expected = dir.Read("one.xla");
    ASSERT_EQ(Lines(expected), 13);

    for (const rlim_t processes : {rlim_t{1}, rlim_t{3}}) {
        dir.Write("out.xla", "earlier results\r\n");
        std::filesystem::permissions(dir.Path("out.xla"), std::filesystem::perms::all);
        const Outcome outcome =
            RunCli(dir, {"batch", "--input", "in.dat", "--output", "out.xla", "--run-length", "300", "--jobs", "64"},
                   [&] { LimitProcesses(processes, 65533); });
        EXPECT_EQ(outcome.status, 0) << processes << ": " << outcome.err;
        EXPECT_EQ(dir.Read("out.xla"), expected) << processes;
        // Said once, on standard error.
        EXPECT_EQ(Lines(outcome.err), 1) << outcome.err;
        EXPECT_EQ(outcome.err.rfind("Only ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find(" of 12 worker threads could be started"), std::string::npos) << outcome.err;
        if (root) {
            // Besides the program's own thread, the one that watches for Ctrl-C comes first.
            const std::string started = processes == 1 ? "Only 0 of 12" : "Only 1 of 12";
            EXPECT_EQ(outcome.err.rfind(started, 0), 0u) << outcome.err;
        }
    }
}

// A run draws its demand on a second thread unless --jobs 1 says otherwise or the system
// refuses the thread: the distribution it writes is the same every way.
TEST(CommandLine, ARunWritesTheSameOnOneThreadOrTwo)
{
    ScratchDir dir;
    std::filesystem::permissions(dir.Path(""), std::filesystem::perms::all);
    auto run = [&](const char* jobs, const char* file, const std::function<void()>& limit = [] {}) {
        return RunCli(dir, {"--quiet", "run", "--policy", "ww", "--run-length", "20000", "--jobs", jobs,
                            "--distribution", file},
                      [&] {
                          const int null = open("/dev/null", O_WRONLY);
                          if (null < 0 || dup2(null, 1) < 0)
                              _exit(123);
                          limit();
                      });
    };
    ASSERT_EQ(run("1", "one.tsv").status, 0);
    const std::string expected = dir.Read("one.tsv");
    ASSERT_GT(Lines(expected), 10);

    EXPECT_EQ(run("2", "two.tsv").status, 0);
    EXPECT_EQ(dir.Read("two.tsv"), expected);
    for (const rlim_t processes : {rlim_t{1}, rlim_t{2}}) {
        const std::string file = "limited" + std::to_string(processes) + ".tsv";
        const Outcome outcome = run("2", file.c_str(), [&] { LimitProcesses(processes, 65532); });
        EXPECT_EQ(outcome.status, 0) << processes << ": " << outcome.err;
        EXPECT_EQ(outcome.err, "") << processes;
        EXPECT_EQ(dir.Read(file), expected) << processes;
    }
    for (const char* jobs : {"0", "1025"})
        EXPECT_EQ(run(jobs, "bad.tsv").status, 2) << jobs;
}

// A sweep's table: a header naming the factors, a row per point and policy in design order.
TEST(CommandLine, SweepWritesATidyTable)
{
    ScratchDir dir;
    const Outcome outcome = RunCli(dir, {"--quiet", "sweep", "--vary", "sigma=30:50:20", "--vary", "L=1,3",
                                         "--policies", "ss,ww", "--run-length", "2000", "--table", "t.tsv"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::istringstream table(dir.Read("t.tsv"));
    std::string line;
    std::getline(table, line);
    EXPECT_EQ(line, "sigma\tL\tpolicy\tsafety_stock\ttotal_cost\ttotal_cost_half_width\tholding_cost\t"
                    "holding_cost_half_width\tpenalty_cost\tpenalty_cost_half_width\torder_cost\t"
                    "order_cost_half_width\tnonstockout_probability\tnonstockout_probability_half_width\t"
                    "mean_order_quantity\tmean_order_quantity_half_width\treorder_level\torder_up_to_level\t"
                    "batches\tbatch_periods\tfill_rate\tfill_rate_half_width");
    std::vector<std::string> keys;
    std::string last;
    while (std::getline(table, line)) {
        std::istringstream cells(line);
        std::vector<std::string> c;
        for (std::string cell; std::getline(cells, cell, '\t');)
            c.push_back(cell);
        ASSERT_EQ(c.size(), 22u);
        const std::string &sigma = c[0], &lead = c[1], &policy = c[2], &safety = c[3], &total = c[4];
        // 2000 periods of N = 1: batches of 1 period doubled at each 40th, so 31 of 64 periods.
        EXPECT_GT(std::stod(c[5]), 0);
        EXPECT_EQ(c[18] + " " + c[19], "31 64");
        EXPECT_GT(std::stod(c[20]), 0.9) << line;  // safety stock 200 against sigma 30 to 50
        EXPECT_LE(std::stod(c[20]), 1) << line;
        EXPECT_GT(std::stod(c[21]), 0) << line;
        keys.push_back(sigma + " " + lead + " " + policy);
        last = total;
        EXPECT_EQ(safety, "200.000000");
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"30.000000 1.000000 ss", "30.000000 1.000000 ww", "30.000000 3.000000 ss",
                                              "30.000000 3.000000 ww", "50.000000 1.000000 ss", "50.000000 1.000000 ww",
                                              "50.000000 3.000000 ss", "50.000000 3.000000 ww"}));
    // The last point is the window's default Run of 2000 periods: Total Cost 330.121.
    EXPECT_EQ(last.substr(0, 7), "330.121");
}

TEST(CommandLine, SweepRefusesWhatItCannotDo)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"--vary", "lead=1:3"}, 2, "--vary lead=1:3: expected NAME=LEVELS"},
        {{"--vary", "L=3:1"}, 2, "--vary L=3:1: expected LEVELS as LOW:HIGH:STEP"},
        {{"--vary", "sigma=1,x"}, 2, "--vary sigma=1,x: expected LEVELS"},
        {{"--vary", "L=1", "--policies", "ww,xy"}, 2, "--policies"},
        {{"--vary", "L=8:10"}, 1, "L = 10: T = 10 is not above L = 10: the horizon T must exceed the lead time L"},
        {{"--vary", "L=1.5"}, 1, "L: 1.5 is not a whole number"},
        {{"--vary", "h=1", "--sigma", "abc"}, 1, "--sigma: \"abc\" is not a number"},
        {{"--vary", "mu=50", "--pattern", "10 20", "--N", "2"}, 1, "\u03bc cannot be swept: the pattern is typed"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--quiet", "sweep", "--run-length", "500"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome outcome = RunCli(dir, args);
        EXPECT_EQ(outcome.status, c.status) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}
