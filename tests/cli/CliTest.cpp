// torix-cli as a user runs it: its version, the tables it writes, its progress line on a
// terminal (and nowhere else), Ctrl-C during a file command and SIGTERM during a merge, and
// the file size limit.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/PartFileText.h"
#include "tests/cli/RunCli.h"
#include "tests/batch/ScratchDir.h"

namespace {

// Everything on a pseudo-terminal, as in an interactive shell.
Outcome RunOnTerminal(std::vector<std::string> args)
{
    args.insert(args.begin(), TORIX_CLI);
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execv(args[0].c_str(), Argv(args).data());
        _exit(127);
    }
    Outcome o;
    o.out = ReadAll(master);  // ends with EIO once the program has gone
    close(master);
    o.status = Status(pid);
    return o;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(Cli, SaysItsVersion)
{
    const Outcome o = RunPiped({"--version"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out.rfind("torix-cli ", 0), 0u) << o.out;
}

TEST(Cli, WritesTheTablesOfWhatItComputed)
{
    ScratchDir dir;
    const Outcome run = RunPiped({"run", "--run-length", "5000", "--distribution", dir.Path("d.tsv")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto distribution = Lines(dir.Read("d.tsv"));
    ASSERT_GT(distribution.size(), 2u);
    EXPECT_EQ(distribution[0], "level\tcount\tshare");
    long long periods = 0;
    double share = 0;
    for (std::size_t i = 1; i < distribution.size(); ++i) {
        std::istringstream cells(distribution[i]);
        double level = 0, s = 0;
        long long count = 0;
        cells >> level >> count >> s;
        periods += count;
        share += s;
    }
    EXPECT_LE(periods, 5000);
    EXPECT_GT(periods, 4900);  // a few periods may fall outside the histogram's span
    EXPECT_NEAR(share, 1, 1e-6);

    const Outcome optimize = RunPiped({"optimize", "--run-length", "5000", "--evaluations", dir.Path("e.tsv")});
    ASSERT_EQ(optimize.status, 0) << optimize.err;
    const auto evaluations = Lines(dir.Read("e.tsv"));
    ASSERT_EQ(evaluations.size(), 3u);
    EXPECT_EQ(evaluations[0], "safety stock\tS-s\ttotal cost");
    EXPECT_EQ(evaluations[1].rfind("0.0000\t141.0000\t", 0), 0u);
    // The second run is at the safety stock Optimize shows.
    const std::string shown = Lines(optimize.out)[0];
    EXPECT_EQ(shown.substr(0, 13), "Safety stock\t");
    EXPECT_NEAR(std::stod(evaluations[2]), std::stod(shown.substr(13)), 0.005);

    // The cost curve: 21 safety stocks 10 apart (sigma 50, L 3), its middle point the run
    // Optimize ended with.
    const Outcome curve = RunPiped({"optimize", "--run-length", "5000", "--curve", dir.Path("c.tsv")});
    ASSERT_EQ(curve.status, 0) << curve.err;
    EXPECT_EQ(curve.out, optimize.out);
    const auto points = Lines(dir.Read("c.tsv"));
    ASSERT_EQ(points.size(), 22u);
    EXPECT_EQ(points[0], "safety stock\ttotal cost\ttotal cost half-width\tholding cost\tpenalty cost\t"
                         "P{X>=0}\tP{X>=0} half-width\tmark\tfill rate\tfill rate half-width");
    auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, '\t');)
            out.push_back(cell);
        return out;
    };
    const auto fractile = cells(points[11]), optimized = cells(evaluations[2]);
    EXPECT_EQ(fractile[0], optimized[0]);
    EXPECT_EQ(fractile[1], optimized[2]);
    EXPECT_EQ(fractile[7].rfind("fractile", 0), 0u);
    EXPECT_NEAR(std::stod(points[12]) - std::stod(points[11]), 10, 1e-3);
    int lowest = 0;
    for (const std::string& p : points)
        lowest += p.find("lowest") != std::string::npos;
    EXPECT_EQ(lowest, 1);

    const Outcome instance = RunPiped({"instance", "--A", "300", "--requirements", "50 60 70 80 90 100 110 120 130 140",
                                       "--plan", dir.Path("p.tsv")});
    ASSERT_EQ(instance.status, 0) << instance.err;
    const auto plan = Lines(dir.Read("p.tsv"));
    ASSERT_EQ(plan.size(), 11u);
    EXPECT_EQ(plan[1], "1\t50.0000\t180.0000\t0.0000\t130.0000");
    EXPECT_EQ(plan[10], "10\t140.0000\t0.0000\t140.0000\t0.0000");

    // A device is refused: the table replaces its file whole (TableFileTest.cpp).
    const Outcome unwritable = RunPiped({"run", "--run-length", "100", "--distribution", "/dev/full"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err.rfind("/dev/full: not a regular file", 0), 0u) << unwritable.err;
}

// --intervals adds one line per figure after the output of today, which it leaves as it was.
TEST(Cli, IntervalsFollowTheResultsUnchanged)
{
    for (const char* command : {"run", "optimize"}) {
        const Outcome plain = RunPiped({command, "--N", "12", "--run-length", "5000"});
        const Outcome with = RunPiped({command, "--N", "12", "--run-length", "5000", "--intervals"});
        ASSERT_EQ(plain.status, 0) << plain.err;
        ASSERT_EQ(with.status, 0) << with.err;
        ASSERT_EQ(with.out.substr(0, plain.out.size()), plain.out) << command;
        const auto added = Lines(with.out.substr(plain.out.size()));
        ASSERT_EQ(added.size(), 6u) << with.out;
        const char* captions[] = {"P{X>=0}", "Total Cost", "Holding Cost", "Penalty Cost", "Order cost", "MOQ"};
        for (std::size_t i = 0; i < added.size(); ++i) {
            EXPECT_EQ(added[i].rfind(std::string(captions[i]) + " \u00b1\t", 0), 0u) << added[i];
            // Batches of whole cycles, 20 to 39 of them, covering all but the last few periods.
            std::istringstream cells(added[i].substr(added[i].find('\t', added[i].find('\t') + 1) + 1));
            int batches = 0, periods = 0;
            std::string of;
            cells >> batches >> of >> of >> periods;
            EXPECT_GE(batches, 20) << added[i];
            EXPECT_LE(batches, 39) << added[i];
            EXPECT_EQ(periods % 12, 0) << added[i];
            EXPECT_LE(batches * periods, 5000);
            EXPECT_GT((batches + 1) * periods, 5000);
        }
    }
}

// --replications prints the means and their half-widths over the replications; one is the
// plain run; --precision says how long it ran and whether the target was met.
TEST(Cli, ReplicationsAndPrecisionTarget)
{
    const Outcome plain = RunPiped({"run", "--run-length", "5000"});
    const Outcome one = RunPiped({"run", "--run-length", "5000", "--replications", "1"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(one.out, plain.out);

    ScratchDir dir;
    const Outcome three =
        RunPiped({"run", "--run-length", "5000", "--replications", "3", "--distribution", dir.Path("d.tsv")});
    ASSERT_EQ(three.status, 0) << three.err;
    long long counted = 0;
    for (const std::string& row : Lines(dir.Read("d.tsv")))
        if (row.rfind("level", 0) != 0)
            counted += std::stoll(row.substr(row.find('\t') + 1));
    EXPECT_EQ(counted, 3 * 5000) << "the distribution counts every replication's periods";
    const auto lines = Lines(three.out);
    ASSERT_EQ(lines.size(), 7u + 6u) << three.out;
    EXPECT_NE(lines[1], Lines(plain.out)[1]) << "the mean of three runs is not the first run";
    for (std::size_t i = 7; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find("\t3 replications of 5000 periods\t"), std::string::npos) << lines[i];

    const Outcome beyond = RunPiped({"run", "--run-length", "30000000", "--replications", "3"});
    EXPECT_EQ(beyond.status, 1);
    EXPECT_NE(beyond.err.find("period of 67099546 draws"), std::string::npos) << beyond.err;

    const Outcome target = RunPiped({"run", "--run-length", "2000", "--precision", "2%"});
    ASSERT_EQ(target.status, 0) << target.err;
    const auto targeted = Lines(target.out);
    EXPECT_EQ(targeted.back().rfind("Precision target\t2.00 % of Total Cost: met at ", 0), 0u) << target.out;
    EXPECT_NE(target.out.find("\nRun length\t"), std::string::npos) << target.out;

    for (const char* bad : {"0", "150%", "x"})
        EXPECT_EQ(RunPiped({"run", "--precision", bad}).status, 2) << bad;
}

// A sweep split into parts, computed in any order and merged, is the table of the whole sweep,
// whatever the number of parts (more parts than points leaves some empty); parts of another
// split or another sweep are refused.
TEST(Cli, SweepPartsMergeIntoTheWholeTable)
{
    ScratchDir dir;
    const std::vector<std::string> sweep = {"sweep", "--vary", "sigma=10:30:10", "--vary", "L=0:1",
                                            "--policies", "ww,ss", "--run-length", "2000"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = sweep;
        args.insert(args.end(), extra.begin(), extra.end());
        return RunPiped(args);
    };
    ASSERT_EQ(with({"--table", dir.Path("whole.tsv")}).status, 0);
    for (const int parts : {1, 2, 4, 9}) {
        std::vector<std::string> merge = {"merge", "--output", dir.Path("merged.tsv")};
        for (int k = parts; k >= 1; --k) {
            std::string split = std::to_string(k);
            split.append("/").append(std::to_string(parts));
            std::string name = "p";
            name.append(std::to_string(k)).append("-of-").append(std::to_string(parts));
            const std::string part = dir.Path(name);
            const Outcome o = with({"--part", split, "--table", part});
            ASSERT_EQ(o.status, 0) << o.err;
            merge.push_back(part);
        }
        const Outcome merged = RunPiped(merge);
        ASSERT_EQ(merged.status, 0) << merged.err;
        EXPECT_EQ(dir.Read("merged.tsv"), dir.Read("whole.tsv")) << parts << " parts";
    }
    // The second part of another sweep (another run length) does not complete the first.
    ASSERT_EQ(RunPiped({"sweep", "--vary", "sigma=10:30:10", "--vary", "L=0:1", "--policies", "ww,ss",
                        "--run-length", "3000", "--part", "2/2", "--table", dir.Path("other")})
                  .status,
              0);
    const Outcome mixed = RunPiped({"merge", "--output", dir.Path("mixed.tsv"), dir.Path("p1-of-2"), dir.Path("other")});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_NE(mixed.err.find("not parts of one"), std::string::npos) << mixed.err;
    EXPECT_EQ(with({"--part", "1/2"}).status, 2) << "a part needs its file";
}

// --half-widths beside a file command writes the half-widths of every policy group of every
// result line, the same on one job or two (the workers pass the batches on), leaves the
// result file as it is, and gives the half-width run --intervals gives for the same run;
// --precision, its old name, writes the same.
TEST(Cli, FileCommandPrecisionBesideTheResultFile)
{
    ScratchDir dir;
    dir.Write("in.dat", "W_W 0 100 1 19 3 10 50 4 50 100 150 100\nS_M 20 100 1 19 2 8 30 2 80 120\n");
    const Outcome plain = RunPiped({"batch", "--input", dir.Path("in.dat"), "--output", dir.Path("plain.xla"),
                                    "--run-length", "3000"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    std::string tables[2];
    for (const int jobs : {1, 2}) {
        const std::string name = jobs == 1 ? "one" : "two";
        const Outcome o = RunPiped({"batch", "--input", dir.Path("in.dat"), "--output", dir.Path(name + ".xla"),
                                    "--run-length", "3000", "--jobs", std::to_string(jobs),
                                    jobs == 1 ? "--half-widths" : "--precision", dir.Path(name + ".tsv")});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(dir.Read(name + ".xla"), dir.Read("plain.xla"));
        tables[jobs - 1] = dir.Read(name + ".tsv");
    }
    EXPECT_EQ(tables[0], tables[1]);
    const auto rows = Lines(tables[0]);
    ASSERT_EQ(rows.size(), 3u) << tables[0];
    EXPECT_EQ(rows[0].rfind("record\tgroup\tpolicy\ttotal_cost_half_width\t", 0), 0u);
    EXPECT_EQ(rows[1].rfind("1\t1\tww\t", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("2\t1\tsm\t", 0), 0u) << rows[2];

    const Outcome run = RunPiped({"run", "--policy", "ww", "--safety-stock", "0", "--A", "100", "--h", "1", "--p", "19",
                                  "--L", "3", "--T", "10", "--sigma", "50", "--N", "4", "--pattern", "50 100 150 100",
                                  "--run-length", "3000", "--intervals"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.out.find("Total Cost \u00b1\t");
    ASSERT_NE(at, std::string::npos) << run.out;
    const double fromRun = std::stod(run.out.substr(at + std::string("Total Cost \u00b1\t").size()));
    const std::string cell = rows[1].substr(7, rows[1].find('\t', 7) - 7);
    EXPECT_NEAR(std::stod(cell), fromRun, 0.00005) << cell;

    EXPECT_EQ(RunPiped({"batch", "--input", dir.Path("in.dat"), "--precision", dir.Path("p.tsv"), "--part", "1/2"})
                  .status,
              2);
}

TEST(Cli, CompareWritesItsTable)
{
    ScratchDir dir;
    const Outcome o = RunPiped({"compare", "--run-length", "5000", "--policies", "ww,ss", "--table", dir.Path("c.tsv")});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto shown = Lines(o.out);
    ASSERT_EQ(shown.size(), 3u) << o.out;
    EXPECT_EQ(shown[0].rfind("policy", 0), 0u);
    EXPECT_EQ(shown[1].rfind("ww ", 0), 0u);
    EXPECT_EQ(shown[2].rfind("ss ", 0), 0u);
    const auto table = Lines(dir.Read("c.tsv"));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].rfind("policy\tsafety_stock\ttotal_cost\t", 0), 0u);
    EXPECT_EQ(table[1].rfind("ww\t200.000000000\t", 0), 0u) << table[1];

    EXPECT_EQ(RunPiped({"compare", "--policies", "ww,xx"}).status, 2);
    const Outcome twice = RunPiped({"compare", "--run-length", "100", "--policies", "ww,ww"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err, "A policy is listed twice\n");
}

TEST(Cli, ShowsProgressOnlyOnATerminal)
{
    const std::vector<std::string> run = {"run", "--T", "40", "--run-length", "1000000"};
    const Outcome terminal = RunOnTerminal(run);
    EXPECT_EQ(terminal.status, 0);
    EXPECT_NE(terminal.out.find("\rRun: period "), std::string::npos) << terminal.out;
    EXPECT_NE(terminal.out.find(" of 1000000"), std::string::npos);
    // The line is cleared before the results.
    EXPECT_NE(terminal.out.find("\r\033[KP{X>=0}"), std::string::npos) << terminal.out;

    std::vector<std::string> quiet = run;
    quiet.push_back("--quiet");
    EXPECT_EQ(RunOnTerminal(quiet).out.find("Run: period"), std::string::npos);

    const Outcome piped = RunPiped(run);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "");
}

TEST(Cli, CtrlCStopsAFileCommandLeavingWholeLines)
{
    ScratchDir dir;
    std::string records;
    for (int i = 0; i < 200; ++i)
        records += "W_W 0 100 1 19 3 10 50 4 50 100 150 100\r\n";
    dir.Write("in.dat", records);
    const Outcome o = RunPiped({"batch", "--input", dir.Path("in.dat"), "--output", dir.Path("out.xla"),
                                "--run-length", "100000", "--jobs", "1"},
                               [&](pid_t pid) {
                                   // Two whole lines after the header, then Ctrl-C.
                                   const auto lineEnds = [&] {
                                       const std::string text = dir.Read("out.xla");
                                       return std::count(text.begin(), text.end(), '\n');
                                   };
                                   const auto start = std::chrono::steady_clock::now();
                                   while (lineEnds() < 3 &&
                                          std::chrono::steady_clock::now() - start < std::chrono::minutes(2))
                                       std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                   kill(pid, SIGINT);
                               });
    EXPECT_EQ(o.status, 130);
    const std::string result = dir.Read("out.xla");
    const auto lines = Lines(result);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_LT(lines.size(), 201u);
    EXPECT_EQ(result.substr(result.size() - 3), ";\r\n");
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("W_W;", 0), 0u) << i;
    EXPECT_EQ(o.err, "Cancelled: " + std::to_string(lines.size() - 1) + " records written to " +
                         dir.Path("out.xla") + "\n");
}

// An input file of `records` around `holeBytes` of NULs (separators), made as a hole that
// takes no disk space.
std::string WithHole(const ScratchDir& dir, const std::string& record, std::uintmax_t holeBytes)
{
    const std::string name = dir.Write("in.dat", record);
    std::filesystem::resize_file(name, record.size() + holeBytes);
    std::ofstream(name, std::ios::binary | std::ios::app) << record;
    return name;
}

TEST(Cli, ReadsLongRunsOfSeparatorsInBoundedMemory)
{
    ScratchDir dir;
    const std::string input = WithHole(dir, "100 1 19 2 8 30 2 120 80\r\n", std::uintmax_t{512} << 20);
    const Outcome o = RunPiped({"run-from-input", "--input", input, "--output", dir.Path("out.xla"),
                                "--run-length", "100"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Lines(dir.Read("out.xla")).size(), 3u);
    EXPECT_LT(o.maxRssKb, 256 * 1024);
}

TEST(Cli, SigtermStopsACommandWhileItReadsItsInput)
{
    ScratchDir dir;
    // Far more than can be read before the signal: counting the records takes minutes.
    const std::string input = WithHole(dir, "100 1 19 2 8 30 2 120 80\r\n", std::uintmax_t{1} << 40);
    const Outcome o = RunPiped({"run-from-input", "--input", input, "--output", dir.Path("out.xla"),
                                "--run-length", "100"},
                               [](pid_t pid) {
                                   std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                   kill(pid, SIGTERM);
                                   // A program that ignored the signal is ended, to fail the test.
                                   siginfo_t ended{};
                                   for (int waited = 0; waited < 3000; ++waited) {
                                       if (waitid(P_PID, pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                                           ended.si_pid == pid)
                                           return;
                                       std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                   }
                                   kill(pid, SIGKILL);
                               });
    EXPECT_EQ(o.status, 130) << o.err;
    EXPECT_EQ(o.err, "Cancelled: 0 records written to " + dir.Path("out.xla") + "\n");
    EXPECT_EQ(Lines(dir.Read("out.xla")).size(), 1u);  // the header
}

// Status fields of a running process ("Threads", "State").
std::string ProcessStatus(pid_t pid, const std::string& field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":\t", 0) == 0)
            return line.substr(field.size() + 2);
    return "";
}

bool HasFileNamed(const ScratchDir& dir, const std::string& part)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
        if (entry.path().filename().string().find(part) != std::string::npos)
            return true;
    return false;
}

TEST(Cli, SigtermStopsAMergeLeavingTheResultFileAsItWas)
{
    // Four parts of one large record each: reading, checking and writing them takes long
    // enough for the signal to come while the merge is under way.
    constexpr std::size_t kRecordBytes = std::size_t{16} << 20;
    ScratchDir dir;
    std::vector<std::string> args = {"merge", "--output", dir.Path("merged.xla")};
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        args.push_back(dir.Write("part-" + n, Sealed("TORIX part " + n + " of 4\nfingerprint 0123456789abcdef\n"
                                                     "records 4\nowns " + n + "\npreamble 2\nH\n\nrecord " + n +
                                                     " " + std::to_string(kRecordBytes) + "\n" +
                                                     std::string(kRecordBytes - 1, 'x') + "\n\nfinished\n")));
    }
    dir.Write("merged.xla", "earlier result");
    const Outcome o = RunPiped(args, [](pid_t pid) {
        // Once the monitor's thread watches for the stop signals (or the merge has ended).
        while (ProcessStatus(pid, "Threads") == "1" && ProcessStatus(pid, "State").rfind("Z", 0) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        kill(pid, SIGTERM);
    });
    EXPECT_EQ(o.status, 130);
    EXPECT_EQ(o.err, "Cancelled\n");
    EXPECT_EQ(dir.Read("merged.xla"), "earlier result");
    EXPECT_FALSE(HasFileNamed(dir, "merged.xla.")) << "a temporary file left";
}

TEST(Cli, FileSizeLimitIsReportedLikeAFullDisk)
{
    constexpr rlim_t kLimit = 1000;  // the header and a few lines
    const auto limited = [] {
        const rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    ScratchDir dir;
    std::string records;
    for (int i = 0; i < 12; ++i)
        records += "S_M 0 100 1 19 1 5 25 2 90 110\r\n";
    const std::string input = dir.Write("in.dat", records);
    const auto fileCommand = [&](const std::string& output, const std::string& part) {
        std::vector<std::string> args = {"batch", "--input", input, "--output", output, "--run-length", "200"};
        if (!part.empty())
            args.insert(args.end(), {"--part", part});
        return args;
    };

    // A whole run stops at the limit with whole lines.
    const Outcome whole = RunPiped(fileCommand(dir.Path("out.xla"), ""), [](pid_t) {}, limited);
    EXPECT_EQ(whole.status, 1);
    EXPECT_NE(whole.err.find("Disk full: " + dir.Path("out.xla")), std::string::npos) << whole.err;
    const std::string result = dir.Read("out.xla");
    EXPECT_LE(result.size(), kLimit);
    EXPECT_GT(Lines(result).size(), 1u);
    EXPECT_TRUE(result.ends_with(";\r\n")) << result;

    // The merge leaves the result file as it was and no temporary file.
    std::vector<std::string> merge = {"merge", "--output", dir.Path("merged.xla")};
    for (const char* part : {"1/2", "2/2"}) {
        merge.push_back(dir.Path(std::string("part-") + part[0]));
        ASSERT_EQ(RunPiped(fileCommand(merge.back(), part)).status, 0);
    }
    dir.Write("merged.xla", "earlier result");
    const Outcome merged = RunPiped(merge, [](pid_t) {}, limited);
    EXPECT_EQ(merged.status, 1);
    EXPECT_EQ(merged.err, "Disk full: " + dir.Path("merged.xla") + "\n");
    EXPECT_EQ(dir.Read("merged.xla"), "earlier result");
    EXPECT_FALSE(HasFileNamed(dir, "merged.xla.")) << "a temporary file left";
}

}  // namespace

// A scenario file written by torix-cli scenario runs as the options it was written from;
// options given beside it change it; a bad file fails naming its line.
TEST(Cli, RunsAScenarioFileAsTheOptionsItKeeps)
{
    ScratchDir dir;
    const std::vector<std::string> options = {"--N", "4", "--pattern", "60 100 140 100", "--sigma", "30",
                                              "--policy", "ss", "--run-length", "3000", "--rng", "mrg32k3a"};
    std::vector<std::string> write = {"scenario"};
    write.insert(write.end(), options.begin(), options.end());
    const Outcome saved = RunPiped(write);
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(Lines(saved.out)[0], "TORIX scenario 1");
    const std::string file = dir.Path("study.scenario");
    dir.Write("study.scenario", saved.out);

    std::vector<std::string> direct = {"run"};
    direct.insert(direct.end(), options.begin(), options.end());
    const Outcome expected = RunPiped(direct);
    ASSERT_EQ(expected.status, 0) << expected.err;
    EXPECT_EQ(RunPiped({"run", "--scenario", file}).out, expected.out);

    direct.insert(direct.end(), {"--h", "2"});
    EXPECT_EQ(RunPiped({"run", "--scenario", file, "--h", "2"}).out, RunPiped(direct).out);
    // Written again from itself, the file is the same.
    EXPECT_EQ(RunPiped({"scenario", "--scenario", file}).out, saved.out);

    dir.Write("bad.scenario", "TORIX scenario 1\nL = 3\nL = 4\n");
    const Outcome bad = RunPiped({"run", "--scenario", dir.Path("bad.scenario")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("bad.scenario, line 3: \"L\" is given twice"), std::string::npos) << bad.err;
    const Outcome missing = RunPiped({"run", "--scenario", dir.Path("none.scenario")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.scenario"), std::string::npos) << missing.err;
}

// The choices a window names in a scenario file (unmet, service) run in torix-cli as its
// options do; options beside the file still change it; written again, the file keeps them.
TEST(Cli, RunsTheChoicesOfAScenarioFile)
{
    ScratchDir dir;
    dir.Write("lost.scenario",
              "TORIX scenario 1\nrun_length = 3000\npolicy = ss\nunmet = lost\nservice = fill-rate 0.9\n");
    const std::string file = dir.Path("lost.scenario");
    const Outcome lost = RunPiped({"run", "--scenario", file});
    ASSERT_EQ(lost.status, 0) << lost.err;
    EXPECT_EQ(lost.out, RunPiped({"run", "--run-length", "3000", "--policy", "ss", "--unmet", "lost"}).out);
    EXPECT_EQ(RunPiped({"run", "--scenario", file, "--unmet", "backorder"}).out,
              RunPiped({"run", "--run-length", "3000", "--policy", "ss"}).out);
    const Outcome target = RunPiped({"optimize", "--scenario", file, "--unmet", "backorder"});
    ASSERT_EQ(target.status, 0) << target.err;
    EXPECT_EQ(target.out,
              RunPiped({"optimize", "--run-length", "3000", "--policy", "ss", "--service", "fill-rate", "0.9"}).out);
    EXPECT_EQ(RunPiped({"optimize", "--scenario", file, "--unmet", "backorder", "--service", "fill-rate", "0.8"}).out,
              RunPiped({"optimize", "--run-length", "3000", "--policy", "ss", "--service", "fill-rate", "0.8"}).out);
    const std::string written = RunPiped({"scenario", "--scenario", file}).out;
    EXPECT_NE(written.find("\nunmet = lost\nservice = fill-rate 0.9\n"), std::string::npos) << written;
    // torix-cli scenario takes the choices as options too; the defaults it leaves out.
    EXPECT_EQ(RunPiped({"scenario", "--run-length", "3000", "--policy", "ss", "--unmet", "lost", "--service",
                        "fill-rate", "0.9"}).out,
              written);
    const std::string plain = RunPiped({"scenario", "--scenario", file, "--unmet", "backorder"}).out;
    EXPECT_EQ(plain.find("unmet"), std::string::npos) << plain;
}

// --rng and --demand reach Run and Optimize; their defaults change nothing, the other
// choices change the figures, an unknown one is bad usage.
TEST(Cli, DemandOptionsChooseTheDraws)
{
    auto run = [](std::vector<std::string> extra) {
        std::vector<std::string> args{"run", "--policy", "ss", "--run-length", "4000"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunPiped(args);
    };
    const Outcome plain = run({});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(run({"--rng", "stream", "--demand", "chain"}).out, plain.out);
    std::vector<std::string> outputs{plain.out};
    for (const auto& extra : std::vector<std::vector<std::string>>{
             {"--rng", "mrg32k3a"}, {"--demand", "gamma"}, {"--demand", "normal"},
             {"--rng", "mrg32k3a", "--demand", "gamma"}}) {
        const Outcome o = run(extra);
        ASSERT_EQ(o.status, 0) << extra[1] << ": " << o.err;
        EXPECT_EQ(std::count(outputs.begin(), outputs.end(), o.out), 0) << extra[1];
        outputs.push_back(o.out);
    }
    const Outcome optimize = RunPiped({"optimize", "--run-length", "4000", "--demand", "gamma", "--rng", "mrg32k3a"});
    EXPECT_EQ(optimize.status, 0) << optimize.err;
    EXPECT_EQ(run({"--demand", "exact"}).status, 2);
    EXPECT_EQ(run({"--rng", "lcg"}).status, 2);
}

// --extended adds the fill rate after every other line, and leaves those as they were; with
// --intervals its precision line follows. By hand: (s,S) without noise, s 50, S 250, L 0,
// from net stock 50; demand 100 a period, of which 50, 100, 100, 50, 100, 100 are met.
TEST(Cli, ExtendedAddsTheFillRateAfterTheOtherLines)
{
    auto run = [](std::vector<std::string> extra) {
        std::vector<std::string> args{"run", "--policy", "ss", "--sigma", "0", "--L", "0", "--safety-stock", "50",
                                      "--S-s", "200", "--run-length", "6"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunPiped(args);
    };
    const Outcome plain = run({});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(run({"--extended"}).out, plain.out + "Fill rate\t0.833\n");
    const Outcome intervals = run({"--intervals"});
    const Outcome both = run({"--intervals", "--extended"});
    ASSERT_EQ(both.out.substr(0, intervals.out.size()), intervals.out);
    const auto added = Lines(both.out.substr(intervals.out.size()));
    ASSERT_EQ(added.size(), 2u) << both.out;
    EXPECT_EQ(added[0], "Fill rate\t0.833");
    EXPECT_EQ(added[1].rfind("Fill rate \u00b1\t", 0), 0u) << added[1];

    const Outcome optimize = RunPiped({"optimize", "--run-length", "3000", "--extended"});
    ASSERT_EQ(optimize.status, 0) << optimize.err;
    EXPECT_EQ(Lines(optimize.out).back().rfind("Fill rate\t", 0), 0u) << optimize.out;
}

// Demand drawn otherwise than asked gets one line on standard error, naming the option that
// avoids it; standard output stays as it was.
TEST(Cli, NotesWhereTheDefaultChainDrawsTooLowAMean)
{
    const std::string note = "Note: sigma / mean reaches 1.50 in the pattern; above 1.22 the default demand chain "
                             "draws a mean more than 1 % low (--demand gamma draws the gamma distribution exactly)\n";
    const Outcome volatile_ = RunPiped({"run", "--sigma", "150", "--run-length", "1000"});
    ASSERT_EQ(volatile_.status, 0) << volatile_.err;
    EXPECT_EQ(volatile_.err, note);
    EXPECT_EQ(volatile_.out.find("Note"), std::string::npos);
    EXPECT_EQ(RunPiped({"run", "--sigma", "150", "--run-length", "1000", "--demand", "gamma"}).err, "");
    EXPECT_EQ(RunPiped({"run", "--run-length", "1000"}).err, "");
    EXPECT_EQ(RunPiped({"compare", "--sigma", "150", "--run-length", "1000", "--policies", "ww"}).err, note);
    EXPECT_EQ(RunPiped({"sweep", "--vary", "sigma=50,150,200", "--run-length", "500", "--policies", "ww,ss"}).err,
              note);
}

// --unmet lost: the (s,S) run by hand above loses 50 in periods 1 and 4 instead of
// backordering them, so it orders 250 where backorders order 300; the costs are alike here.
TEST(Cli, LostSalesLoseWhatTheStockCannotMeet)
{
    const std::vector<std::string> ss = {"run", "--policy", "ss", "--sigma", "0", "--L", "0", "--safety-stock", "50",
                                         "--S-s", "200", "--run-length", "6", "--extended"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = ss;
        args.insert(args.end(), extra.begin(), extra.end());
        return RunPiped(args);
    };
    const Outcome lost = with({"--unmet", "lost"});
    ASSERT_EQ(lost.status, 0) << lost.err;
    EXPECT_EQ(lost.out, "P{X>=0}\t0.667\nTotal Cost\t416.667\nHolding Cost\t66.667\nPenalty Cost\t316.667\n"
                        "Order cost\t33.333\nMOQ\t250.000\ns\t   50.00\nFill rate\t0.833\n");
    const Outcome backorder = with({"--unmet", "backorder"});
    EXPECT_EQ(backorder.out, with({}).out);
    EXPECT_NE(backorder.out.find("MOQ\t300.000\n"), std::string::npos) << backorder.out;

    // Optimize's fractile is that of backorders; lost sales are optimized for a fill-rate target only.
    const Outcome optimize = RunPiped({"optimize", "--unmet", "lost", "--run-length", "100"});
    EXPECT_EQ(optimize.status, 1);
    EXPECT_NE(optimize.err.find("can be run, not optimized"), std::string::npos) << optimize.err;
    EXPECT_EQ(RunPiped({"optimize", "--unmet", "lost", "--service", "fill-rate", "0.9", "--run-length", "100"}).status,
              0);
    const Outcome compare = RunPiped({"compare", "--unmet", "lost", "--optimize", "--run-length", "100"});
    EXPECT_EQ(compare.status, 1);
    EXPECT_NE(compare.err.find("lost sales (unmet = lost) can be run, not optimized"), std::string::npos)
        << compare.err;
    EXPECT_EQ(RunPiped({"compare", "--unmet", "lost", "--run-length", "100"}).status, 0);
}

// optimize --service fill-rate: the safety stock found and the figures of its run, which Run
// gives again at that safety stock; the runs evaluated with their fill rates, the target
// crossed between the one found and 0.01 below it.
TEST(Cli, OptimizeSeeksAFillRateTarget)
{
    ScratchDir dir;
    const Outcome found = RunPiped({"optimize", "--run-length", "5000", "--service", "fill-rate", "0.98", "--extended",
                                    "--evaluations", dir.Path("e.tsv")});
    ASSERT_EQ(found.status, 0) << found.err;
    const auto lines = Lines(found.out);
    const auto cost = Lines(RunPiped({"optimize", "--run-length", "5000", "--extended"}).out);
    ASSERT_EQ(lines.size(), cost.size()) << found.out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, lines[i].find('\t')), cost[i].substr(0, cost[i].find('\t')));
    const std::string safetyStock = lines[0].substr(lines[0].find_first_not_of(' ', 13));
    const Outcome run =
        RunPiped({"run", "--run-length", "5000", "--safety-stock", safetyStock, "--extended"});
    EXPECT_EQ(found.out, lines[0] + "\n" + run.out);

    auto fillRates = [](const std::vector<std::string>& table) {
        std::map<std::string, double> rates;  // by safety stock to two decimals
        for (std::size_t i = 1; i < table.size(); ++i) {
            std::istringstream cells(table[i]);
            double stock = 0, spread = 0, cost = 0, rate = 0;
            cells >> stock >> spread >> cost >> rate;
            char two[32];
            std::snprintf(two, sizeof two, "%.2f", stock);
            rates[two] = rate;
        }
        return rates;
    };
    const auto table = Lines(dir.Read("e.tsv"));
    ASSERT_GT(table.size(), 3u);
    EXPECT_EQ(table[0], "safety stock\tS-s\ttotal cost\tfill rate");
    const auto rates = fillRates(table);
    char below[32];
    std::snprintf(below, sizeof below, "%.2f", std::stod(safetyStock) - 0.01);
    ASSERT_EQ(rates.count(safetyStock), 1u) << dir.Read("e.tsv");
    ASSERT_EQ(rates.count(below), 1u) << dir.Read("e.tsv");
    EXPECT_GE(rates.at(safetyStock), 0.98);
    EXPECT_LT(rates.at(below), 0.98);

    EXPECT_EQ(RunPiped({"optimize", "--service", "cost", "0.9"}).status, 2);
    EXPECT_EQ(RunPiped({"optimize", "--service", "fill-rate", "high"}).status, 2);
    EXPECT_EQ(RunPiped({"optimize", "--service", "fill-rate"}).status, 2);
    const Outcome above = RunPiped({"optimize", "--service", "fill-rate", "1.5", "--run-length", "100"});
    EXPECT_EQ(above.status, 1);
    EXPECT_EQ(above.err,
              "Fill-rate target = 1.500000 is out of range: the fill-rate target must lie above 0 and at most 1\n");
    EXPECT_EQ(above.out, "");
}

namespace {

// A result line's fields, without their padding.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ';');)
        fields.push_back(field.substr(field.find_first_not_of(' ')));
    return fields;
}

// The value of a line "caption\tvalue" of torix-cli's output.
std::string Shown(const std::string& out, const std::string& caption)
{
    const std::size_t at = out.find(caption + "\t");
    if (at == std::string::npos)
        return "";
    const std::size_t from = out.find_first_not_of(' ', at + caption.size() + 1);
    return out.substr(from, out.find('\n', from) - from);
}

struct BatchRunCase {
    const char* record;  // A = 50 and h = 1 at a mean demand of 100: the economic spread is 100 exactly
    std::vector<std::string> run;
};

const BatchRunCase kLostSalesRecords[] = {
    {"W_W 10 50 1 19 2 8 40 2 80 120", {"--policy", "ww", "--safety-stock", "10", "--L", "2", "--T", "8", "--sigma",
                                        "40", "--N", "2", "--pattern", "80 120"}},
    {"S_M 0 50 1 9 1 6 30 4 50 100 150 100", {"--policy", "sm", "--safety-stock", "0", "--p", "9", "--L", "1", "--T",
                                              "6", "--sigma", "30", "--N", "4", "--pattern", "50 100 150 100"}},
    {"s_S 20 50 1 19 2 8 30 2 80 120", {"--policy", "ss", "--safety-stock", "20", "--L", "2", "--T", "8", "--sigma",
                                        "30", "--N", "2", "--pattern", "80 120"}},
    {"LUC -10 50 1 19 0 4 25 2 80 120", {"--policy", "luc", "--safety-stock", "-10", "--L", "0", "--T", "4",
                                         "--sigma", "25", "--N", "2", "--pattern", "80 120"}},
    {"PPB 15 50 1 29 1 6 35 2 80 120", {"--policy", "ppb", "--safety-stock", "15", "--p", "29", "--L", "1", "--T",
                                        "6", "--sigma", "35", "--N", "2", "--pattern", "80 120"}},
    {"EOQ 10 50 1 19 2 8 30 2 80 120", {"--policy", "eoq", "--safety-stock", "10", "--L", "2", "--T", "8", "--sigma",
                                        "30", "--N", "2", "--pattern", "80 120"}},
};

}  // namespace

// batch --unmet lost runs every record as run --unmet lost runs it: each figure of its line is
// Run's to the decimals the line shows; the precision table beside it is Run's too; --unmet
// backorder is the default, byte for byte.
TEST(Cli, BatchLosesWhatEachRecordsStockCannotMeet)
{
    ScratchDir dir;
    std::string records;
    for (const BatchRunCase& c : kLostSalesRecords)
        records += std::string(c.record) + "\n";
    dir.Write("in.dat", records);
    auto batch = [&](const std::string& output, std::vector<std::string> extra) {
        std::vector<std::string> args = {"batch", "--input", dir.Path("in.dat"), "--output", dir.Path(output),
                                         "--run-length", "3000"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunPiped(args);
    };
    ASSERT_EQ(batch("lost.xla", {"--unmet", "lost", "--precision", dir.Path("lost.tsv")}).status, 0);
    ASSERT_EQ(batch("plain.xla", {}).status, 0);
    ASSERT_EQ(batch("backorder.xla", {"--unmet", "backorder"}).status, 0);
    EXPECT_EQ(dir.Read("backorder.xla"), dir.Read("plain.xla"));
    ASSERT_EQ(batch("lost-alone.xla", {"--unmet", "lost", "--jobs", "1"}).status, 0);
    EXPECT_EQ(dir.Read("lost-alone.xla"), dir.Read("lost.xla"));

    const auto lines = Lines(dir.Read("lost.xla"));
    const auto plain = Lines(dir.Read("plain.xla"));
    const auto precision = Lines(dir.Read("lost.tsv"));
    ASSERT_EQ(lines.size(), std::size(kLostSalesRecords) + 1) << dir.Read("lost.xla");
    ASSERT_EQ(precision.size(), lines.size());
    for (std::size_t i = 0; i < std::size(kLostSalesRecords); ++i) {
        const BatchRunCase& c = kLostSalesRecords[i];
        std::vector<std::string> args = {"run", "--A", "50", "--h", "1", "--S-s", "100", "--run-length", "3000",
                                         "--unmet", "lost", "--intervals"};
        args.insert(args.end(), c.run.begin(), c.run.end());
        const Outcome run = RunPiped(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> line = Fields(lines[i + 1]);
        EXPECT_NE(lines[i + 1], plain[i + 1]) << c.record;
        EXPECT_EQ(line[9], Shown(run.out, "P{X>=0}")) << c.record;
        const std::pair<int, const char*> twoDecimals[] = {
            {10, "MOQ"}, {11, "Total Cost"}, {12, "Holding Cost"}, {13, "Penalty Cost"}, {14, "Order cost"}};
        for (const auto& [field, caption] : twoDecimals)
            EXPECT_NEAR(std::stod(line[field]), std::stod(Shown(run.out, caption)), 0.0051) << c.record << caption;
        EXPECT_EQ(line[15], c.run[1] == "ss" ? Shown(run.out, "s") : "NA") << c.record;
        // The precision row: record, group, policy, then the Total Cost half-width.
        std::istringstream row(precision[i + 1]);
        std::string record, group, policy, halfWidth;
        std::getline(row, record, '\t');
        std::getline(row, group, '\t');
        std::getline(row, policy, '\t');
        std::getline(row, halfWidth, '\t');
        EXPECT_EQ(record, std::to_string(i + 1));
        EXPECT_EQ(policy, c.run[1]);
        EXPECT_NEAR(std::stod(halfWidth), std::stod(Shown(run.out, "Total Cost \u00b1")), 0.00005) << c.record;
    }
}

// Run from input and Opt from partial input set fractile safety stocks, which are those of
// backorders: under --unmet lost they fail before any file is touched, a part file included.
TEST(Cli, FractileFileCommandsRefuseLostSalesBeforeTouchingTheResultFile)
{
    ScratchDir dir;
    const std::pair<const char*, const char*> commands[] = {
        {"run-from-input", "100 1 19 3 10 50 4 50 100 150 100\n"}, {"opt-partial", "300 2 38 1 12 120 40 12 0.3\n"}};
    for (const auto& [command, record] : commands) {
        dir.Write("in.dat", record);
        dir.Write("earlier.xla", "earlier result");
        auto with = [&](const std::string& output, std::vector<std::string> extra) {
            std::vector<std::string> args = {command, "--input", dir.Path("in.dat"), "--output", dir.Path(output),
                                             "--run-length", "500"};
            args.insert(args.end(), extra.begin(), extra.end());
            return RunPiped(args);
        };
        for (const std::vector<std::string>& extra :
             {std::vector<std::string>{"--unmet", "lost"}, {"--unmet", "lost", "--jobs", "2"},
              {"--unmet", "lost", "--precision", dir.Path("p.tsv")}}) {
            const Outcome refused = with("earlier.xla", extra);
            EXPECT_EQ(refused.status, 1) << command;
            EXPECT_EQ(refused.err, "The fractile safety stock is that of backorders: lost sales (unmet = lost) can be "
                                   "run, not optimized\n")
                << command;
            EXPECT_EQ(refused.out, "");
            EXPECT_EQ(dir.Read("earlier.xla"), "earlier result") << command;
            EXPECT_FALSE(dir.Exists("p.tsv")) << command;
        }
        EXPECT_EQ(with("new.xla", {"--unmet", "lost"}).status, 1);
        EXPECT_FALSE(dir.Exists("new.xla")) << command;
        EXPECT_EQ(with("part", {"--unmet", "lost", "--part", "1/2"}).status, 1);
        EXPECT_FALSE(dir.Exists("part")) << command;

        ASSERT_EQ(with("plain.xla", {}).status, 0);
        ASSERT_EQ(with("backorder.xla", {"--unmet", "backorder"}).status, 0);
        EXPECT_EQ(dir.Read("backorder.xla"), dir.Read("plain.xla")) << command;
    }
}

// Parts computed with lost sales are parts of another run than parts with backorders: merge
// refuses to join them, for the file commands as for sweeps; lost-sales parts alone merge into
// the whole lost-sales file.
TEST(Cli, PartsOfOtherUnmetDemandDoNotMerge)
{
    ScratchDir dir;
    dir.Write("in.dat", "W_W 10 50 1 19 2 8 40 2 80 120\ns_S 20 50 1 19 2 8 30 2 80 120\nS_M 0 50 1 9 1 6 30 1 100\n");
    auto batch = [&](const std::string& output, std::vector<std::string> extra) {
        std::vector<std::string> args = {"batch", "--input", dir.Path("in.dat"), "--output", dir.Path(output),
                                         "--run-length", "1000"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunPiped(args);
    };
    auto merge = [&](const std::string& output, const std::vector<std::string>& parts) {
        std::vector<std::string> args = {"merge", "--output", dir.Path(output)};
        for (const std::string& part : parts)
            args.push_back(dir.Path(part));
        return RunPiped(args);
    };
    ASSERT_EQ(batch("whole.xla", {"--unmet", "lost"}).status, 0);
    ASSERT_EQ(batch("lost-1", {"--unmet", "lost", "--part", "1/2"}).status, 0);
    ASSERT_EQ(batch("lost-2", {"--unmet", "lost", "--part", "2/2"}).status, 0);
    ASSERT_EQ(batch("backorder-2", {"--part", "2/2"}).status, 0);
    const Outcome mixed = merge("mixed.xla", {"lost-1", "backorder-2"});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_NE(mixed.err.find("not parts of one"), std::string::npos) << mixed.err;
    EXPECT_FALSE(dir.Exists("mixed.xla"));
    ASSERT_EQ(merge("merged.xla", {"lost-2", "lost-1"}).status, 0);
    EXPECT_EQ(dir.Read("merged.xla"), dir.Read("whole.xla"));

    const std::vector<std::string> sweep = {"sweep", "--vary", "sigma=10:30:10", "--policies", "ww",
                                            "--run-length", "500"};
    auto sweepPart = [&](const std::string& part, const std::string& table, std::vector<std::string> extra) {
        std::vector<std::string> args = sweep;
        args.insert(args.end(), {"--part", part, "--table", dir.Path(table)});
        args.insert(args.end(), extra.begin(), extra.end());
        return RunPiped(args);
    };
    ASSERT_EQ(sweepPart("1/2", "sweep-lost-1", {"--unmet", "lost"}).status, 0);
    ASSERT_EQ(sweepPart("2/2", "sweep-backorder-2", {}).status, 0);
    const Outcome mixedSweep = merge("mixed.tsv", {"sweep-lost-1", "sweep-backorder-2"});
    EXPECT_EQ(mixedSweep.status, 1);
    EXPECT_NE(mixedSweep.err.find("not parts of one"), std::string::npos) << mixedSweep.err;
}

// Hostile options: each a refusal (exit 1, or 2 for what the option parser itself refuses) whose
// message names the input as the user typed it; none a crash, a NaN figure or an unnamed
// arithmetic fault.
TEST(Cli, RefusesHostileInputsNamingThem)
{
    ScratchDir dir;
    dir.Write("long.scenario", "TORIX scenario 1\nN = 1\npattern = 60 100 140 100\n");
    dir.Write("three.scenario", "TORIX scenario 1\npattern = 60 100 140\n");
    dir.Write("nan.scenario", "TORIX scenario 1\nsigma = nan\n");
    dir.Write("cell.scenario", "TORIX scenario 1\nN = 2\npattern = 60 1e9999\n");
    // Hostile scenario files, named by their key (and the file) as the options are by theirs.
    const std::pair<const char*, const char*> files[] = {
        {"inf-h", "h = inf"}, {"whole-N", "N = 1e30"}, {"fraction-T", "T = 2.5"},
        {"huge-run", "run_length = 99999999999"}, {"negative-A", "A = -100"},
        {"bad-requirement", "requirements = 1 x 3"}, {"unknown-policy", "policy = xx"},
        {"three-for-four", "N = 4\npattern = 60 100 140"},
    };
    for (const auto& [name, line] : files)
        dir.Write(std::string(name) + ".scenario", std::string("TORIX scenario 1\n") + line + "\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"run", "--A", "nan"}, 1, "--A: \"nan\" is not a number"},
        {{"run", "--h", "inf"}, 1, "--h: \"inf\" is not a number"},
        {{"run", "--p", "-inf"}, 1, "--p: \"-inf\" is not a number"},
        {{"run", "--sigma", "NaN"}, 1, "--sigma: \"NaN\""},
        {{"run", "--safety-stock", "1e5000"}, 1, "--safety-stock: \"1e5000\""},
        {{"run", "--S-s", "infinity"}, 1, "--S-s: \"infinity\""},
        {{"optimize", "--mu", "nan"}, 1, "--mu: \"nan\""},
        {{"run", "--amplitude", "inf"}, 1, "--amplitude: \"inf\""},
        {{"run", "--N", "1e30"}, 1, "--N: \"1e30\" is not a whole number"},
        {{"run", "--N", "99999999999"}, 1, "--N: 99999999999 is out of range 1..100"},
        {{"run", "--T", "2.5"}, 1, "--T: \"2.5\" is not a whole number"},
        {{"run", "--L", "-99999999999"}, 1, "--L: -99999999999 is out of range 0..149"},
        {{"run", "--run-length", "10000000000"}, 1, "--run-length: 10000000000 is out of range"},
        {{"eoq", "--run-length", "x"}, 1, "--run-length: \"x\""},
        {{"run", "--run-length", "0"}, 1, "Run length = 0 is out of range"},
        {{"run", "--N", "0"}, 1, "N = 0 is out of range"},
        {{"run", "--T", "3", "--L", "3"}, 1, "T = 3 is not above L = 3"},
        {{"run", "--A", "-100"}, 1, "A = -100.00, h = 1.00 and the mean demand D = 100.00"},
        {{"run", "--h", "-1"}, 1, "h = -1.00"},
        {{"run", "--pattern", "-5 -10"}, 1, "mean demand D = -7.50"},
        {{"optimize", "--policy", "ss", "--A", "-1"}, 1, "A = -1.00"},
        {{"eoq", "--A", "-100"}, 1, "A = -100.00"},
        {{"instance", "--A", "-5"}, 1, "A = -5.00"},
        {{"eoq", "--pattern", "0 0"}, 1, "The mean demand is 0"},
        {{"compare", "--A", "-5", "--policies", "ww"}, 1, "A = -5.00"},
        {{"sweep", "--vary", "A=-5", "--policies", "ww"}, 1, "A = -5: The economic order quantity"},
        {{"run", "--pattern", "60 100 140 100", "--N", "3"}, 1, "--pattern has 4 values but --N is 3"},
        {{"compare", "--pattern", "60 100 140 100", "--N", "2"}, 1, "--pattern has 4 values but --N is 2"},
        {{"sweep", "--pattern", "60 100", "--N", "5", "--vary", "sigma=10"}, 1, "--pattern has 2 values but --N is 5"},
        {{"run", "--pattern", "60 x 140"}, 1, "--pattern, value 2: \"x\" is not a number"},
        {{"run", "--pattern", "nan"}, 1, "--pattern, value 1: \"nan\""},
        {{"instance", "--requirements", "1 inf 3"}, 1, "--requirements, value 2: \"inf\""},
        {{"run", "--scenario", dir.Path("long.scenario")}, 1, "the pattern of the scenario file"},
        {{"run", "--scenario", dir.Path("three.scenario"), "--N", "4"}, 1, "has 3 values but --N is 4"},
        {{"run", "--scenario", dir.Path("nan.scenario")}, 1, "nan.scenario: sigma: \"nan\" is not a number"},
        {{"run", "--scenario", dir.Path("cell.scenario")}, 1, "cell.scenario: pattern, value 2: \"1e9999\""},
        {{"run", "--scenario", dir.Path("inf-h.scenario")}, 1, "inf-h.scenario: h: \"inf\" is not a number"},
        {{"run", "--scenario", dir.Path("whole-N.scenario")}, 1, "whole-N.scenario: N: \"1e30\" is not a whole number"},
        {{"run", "--scenario", dir.Path("fraction-T.scenario")}, 1, "fraction-T.scenario: T: \"2.5\""},
        {{"run", "--scenario", dir.Path("huge-run.scenario")}, 1, "run_length: 99999999999 is out of range"},
        {{"run", "--scenario", dir.Path("negative-A.scenario")}, 1, "A = -100.00"},
        {{"instance", "--scenario", dir.Path("bad-requirement.scenario")}, 1, "requirements, value 2: \"x\""},
        {{"run", "--scenario", dir.Path("unknown-policy.scenario")}, 1, "unknown-policy.scenario, line 2"},
        {{"run", "--scenario", dir.Path("three-for-four.scenario")}, 1, "has 3 values but N of the scenario file"},
        {{"run", "--policy", "xyz"}, 2, "--policy"},
        {{"run", "--jobs", "0"}, 2, "--jobs"},
        {{"compare", "--policies", "ww,xx"}, 2, "--policies"},
        {{"sweep", "--vary", "sigma=nan"}, 2, "--vary sigma=nan"},
        {{"run", "--precision", "nan"}, 2, "--precision"},
        {{"optimize", "--service", "fill-rate", "nan"}, 2, "--service"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--quiet");
        if (std::find(args.begin(), args.end(), "--run-length") == args.end() &&
            std::find(args.begin(), args.end(), "--scenario") == args.end())  // the file's own run length
            args.insert(args.end(), {"--run-length", "1000"});
        const Outcome o = RunPiped(args);
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
        EXPECT_EQ(o.status, c.status) << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("Invalid floating point"), std::string::npos) << o.err;
        EXPECT_EQ(o.out.find("nan"), std::string::npos) << o.out;
    }
}

// A typed pattern sets N where N is not given, in every command and in a scenario file: the same
// figures as with N given.
TEST(Cli, NFollowsATypedPattern)
{
    ScratchDir dir;
    dir.Write("four.scenario", "TORIX scenario 1\npolicy = ww\npattern = 60 100 140 100\n");
    const std::vector<std::string> shortRun = {"--run-length", "1000", "--quiet"};
    const auto out = [&](std::vector<std::string> args) {
        args.insert(args.end(), shortRun.begin(), shortRun.end());
        const Outcome o = RunPiped(args);
        EXPECT_EQ(o.status, 0) << o.err;
        return o.out;
    };
    const std::string withN = out({"run", "--policy", "ww", "--pattern", "60 100 140 100", "--N", "4"});
    EXPECT_EQ(out({"run", "--policy", "ww", "--pattern", "60 100 140 100"}), withN);
    EXPECT_EQ(out({"run", "--scenario", dir.Path("four.scenario")}), withN);
    EXPECT_NE(out({"run", "--policy", "ww", "--pattern", "60"}), withN);
    // An option's pattern replaces the file's, N following it.
    EXPECT_EQ(out({"run", "--scenario", dir.Path("four.scenario"), "--pattern", "60 100"}),
              out({"run", "--policy", "ww", "--pattern", "60 100", "--N", "2"}));
    EXPECT_EQ(out({"compare", "--policies", "ww", "--pattern", "60 100 140 100"}),
              out({"compare", "--policies", "ww", "--pattern", "60 100 140 100", "--N", "4"}));
    const std::string saved = out({"scenario", "--scenario", dir.Path("four.scenario")});
    EXPECT_NE(saved.find("\nN = 4\n"), std::string::npos) << saved;
}
