// A file command split into parts, each computed on its own, and merged: the result file,
// the failure and its message are those of the command run whole on one machine.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "batch/MergeParts.h"
#include "batch/OptFromPartialInput.h"
#include "batch/PartFile.h"
#include "batch/RecordSplit.h"
#include "batch/RecordTask.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "tests/batch/MixedInputs.h"
#include "tests/batch/PartFileText.h"
#include "tests/batch/ScratchDir.h"

namespace {

using Command = void (*)(ModelState&, const FileCommandSettings&, CommandProgress*);

constexpr int kRunLength = 200;

struct Outcome {
    std::string file;
    std::string failure;
};

// The command on one machine: every record, one job, on a fresh model.
Outcome RunWhole(Command command, const ScratchDir& dir, const std::string& input)
{
    Outcome outcome;
    auto model = std::make_unique<ModelState>();
    try {
        command(*model, {dir.Path(input), dir.Path("whole.xla"), kRunLength, 1}, nullptr);
    } catch (const std::exception& e) {
        outcome.failure = e.what();
    }
    outcome.file = dir.Read("whole.xla");
    return outcome;
}

// Part k of `parts`, on a model of its own; its failure (if any) is in its part file.
std::string RunPart(Command command, const ScratchDir& dir, const std::string& input, int k, int parts,
                    int jobs, int runLength = kRunLength)
{
    const std::string name = dir.Path(input + ".part-" + std::to_string(k) + "-of-" + std::to_string(parts));
    auto model = std::make_unique<ModelState>();
    try {
        command(*model, {dir.Path(input), name, runLength, jobs, PartOfSplit{k, parts}}, nullptr);
    } catch (const std::exception&) {
    }
    return name;
}

// Every part, listed last part first.
std::vector<std::string> RunParts(Command command, const ScratchDir& dir, const std::string& input,
                                  int parts, int jobs)
{
    std::vector<std::string> files;
    for (int k = parts; k >= 1; --k)
        files.push_back(RunPart(command, dir, input, k, parts, jobs));
    return files;
}

Outcome Merge(const ScratchDir& dir, const std::vector<std::string>& parts)
{
    Outcome outcome;
    CommandProgress progress;
    outcome.failure = MergeParts(parts, dir.Path("merged.xla"), progress).value_or("");
    outcome.file = dir.Read("merged.xla");
    return outcome;
}

void ExpectSameAsWhole(Command command, const std::string& input, int parts, int jobs)
{
    ScratchDir dir;
    dir.Write("in.dat", input);
    const Outcome whole = RunWhole(command, dir, "in.dat");
    const Outcome merged = Merge(dir, RunParts(command, dir, "in.dat", parts, jobs));
    EXPECT_EQ(merged.file, whole.file) << parts << " parts, " << jobs << " jobs";
    EXPECT_EQ(merged.failure, whole.failure) << parts << " parts, " << jobs << " jobs";
}

struct CommandInput {
    const char* name;
    Command command;
    std::string input;
};

const CommandInput kMixedInputs[] = {
    {"Run batch", RunBatch, MixedBatch(13)},
    {"Run from input", RunFromInput, MixedFromInput(9)},
    {"Opt from partial input", OptFromPartialInput, MixedPartialInput(5)},
};

// Records of equal work: the split deals them out in turn, record r to part (r-1) mod M + 1.
constexpr const char* kEqualRecord = "S_M 0 100 1 19 1 5 25 2 90 110\r\n";

std::string EqualRecordsWith(int records, const std::vector<std::pair<int, std::string>>& replaced)
{
    std::string text;
    for (int r = 1; r <= records; ++r) {
        std::string line = kEqualRecord;
        for (const auto& [number, replacement] : replaced)
            if (number == r)
                line = replacement;
        text += line;
    }
    return text;
}

}  // namespace

TEST(SplitMerge, EveryNumberOfPartsGivesTheWholeRunsFile)
{
    for (const auto& c : kMixedInputs) {
        SCOPED_TRACE(c.name);
        for (int parts = 1; parts <= 7; ++parts)
            ExpectSameAsWhole(c.command, c.input, parts, 1);
        ExpectSameAsWhole(c.command, c.input, 3, 2);
    }
}

TEST(SplitMerge, EmptyInputGivesTheHeaderOnly)
{
    for (const auto& c : kMixedInputs)
        ExpectSameAsWhole(c.command, "\r\n", 3, 1);
}

TEST(SplitMerge, RunStopsAtTheFirstFailureOfAnyPart)
{
    const std::string zeroH = "S_M 0 100 0 19 1 5 25 2 90 110\r\n";  // division by zero after the echo
    const std::string noPattern = "S_M 0 100 1 19 1 5 25 0\r\n";      // N out of range after the echo
    const std::string badToken = "S_M 0 100 1,5 19 1 5 25 2 90 110\r\n";
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> replaced;
        int failedRecord;
        std::vector<int> failedParts;  // parts whose files say they stopped there
    };
    // Nine records in three parts: part 1 has records 1, 4, 7; part 2 2, 5, 8; part 3 3, 6, 9.
    const Case cases[] = {
        {"first part", {{4, zeroH}}, 4, {1}},
        {"middle part", {{5, noPattern}}, 5, {2}},
        {"last record of the last part", {{9, zeroH}}, 9, {3}},
        {"first record", {{1, noPattern}}, 1, {1}},
        {"a later failure in an earlier part", {{7, zeroH}, {3, noPattern}}, 3, {3}},
        {"an input error, seen by every part", {{5, badToken}}, 5, {1, 2, 3}},
        {"an input error after a failure", {{2, zeroH}, {6, badToken}}, 2, {2}},
    };
    for (const auto& c : cases) {
        for (const int jobs : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(jobs) + " jobs");
            ScratchDir dir;
            dir.Write("in.dat", EqualRecordsWith(9, c.replaced));
            const Outcome whole = RunWhole(RunBatch, dir, "in.dat");
            ASSERT_NE(whole.failure, "");
            const auto parts = RunParts(RunBatch, dir, "in.dat", 3, jobs);
            for (const int k : c.failedParts) {
                const PartFileContents part = ReadPartFile(parts[3 - k]);
                EXPECT_TRUE(part.failed) << "part " << k;
                EXPECT_EQ(part.failedRecord, c.failedRecord) << "part " << k;
            }
            const Outcome merged = Merge(dir, parts);
            EXPECT_EQ(merged.file, whole.file);
            EXPECT_EQ(merged.failure, whole.failure);
        }
    }
}

TEST(SplitMerge, FailuresOfTheOtherCommands)
{
    ExpectSameAsWhole(RunFromInput, MixedFromInput(4) + "100 0 19 2 8 30 2 120 80\n" + MixedFromInput(3), 3, 1);
    ExpectSameAsWhole(OptFromPartialInput, MixedPartialInput(2) + "100 1 19 2 8 100 30 0 0.5\n" + MixedPartialInput(2),
                      2, 2);
}

TEST(RecordSplit, EqualWorkIsDealtOutInTurn)
{
    const RecordSplit split = SplitByWork(std::vector<RecordWork>(10, 7), 4);
    EXPECT_EQ(split.partOf, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(split.RecordsOf(3), (std::vector<int>{3, 7}));
    EXPECT_EQ(SplitByWork(std::vector<RecordWork>(2, 7), 4).RecordsOf(4), std::vector<int>{});
}

TEST(RecordSplit, MorePartsThanRecordsGiveTheLargestRecordThePartOne)
{
    EXPECT_EQ(SplitByWork({5, 9, 7}, 1'000'000'000).partOf, (std::vector<int>{3, 1, 2}));
}

TEST(RecordSplit, EveryPartStaysWithinTheAveragePlusTheLargestRecord)
{
    std::uint64_t seed = 12345;
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<RecordWork> work;
        for (int r = 0; r < 5 + trial; ++r) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            work.push_back(static_cast<RecordWork>(1 + (seed >> 33) % (trial % 2 ? 100 : 10000)));
        }
        const int parts = 1 + trial % 7;
        const RecordSplit split = SplitByWork(work, parts);
        RecordWork total = 0, largest = 0;
        std::vector<RecordWork> load(parts + 1, 0);
        for (std::size_t r = 0; r < work.size(); ++r) {
            ASSERT_GE(split.partOf[r], 1);
            ASSERT_LE(split.partOf[r], parts);
            load[split.partOf[r]] += work[r];
            total += work[r];
            largest = std::max(largest, work[r]);
        }
        for (int k = 1; k <= parts; ++k)
            EXPECT_LE(load[k], total / parts + largest) << "trial " << trial << ", part " << k;
    }
}

TEST(RecordSplit, LongWagnerWhitinRecordHasAPartOfItsOwn)
{
    ScratchDir dir;
    std::string input;
    for (int r = 1; r <= 8; ++r)
        input += r == 3 ? "W_W 0 100 1 19 0 150 30 2 90 110\r\n" : "s_S 0 100 1 19 1 5 25 2 90 110\r\n";
    dir.Write("in.dat", input);
    const RecordSplit split = SplitInput(InputFile(dir.Path("in.dat")), ReadAndRun(ReadBatchRecord, RunBatchRecord, 1), 2);
    const int part = split.partOf[2];
    EXPECT_EQ(split.RecordsOf(part), std::vector<int>{3});
    EXPECT_EQ(split.RecordsOf(3 - part).size(), 7u);
}

TEST(RecordSplit, ReadingStopsAtAnInputError)
{
    ScratchDir dir;
    dir.Write("in.dat", EqualRecordsWith(6, {{4, "S_M 0 x"}}));
    EXPECT_EQ(SplitInput(InputFile(dir.Path("in.dat")), ReadAndRun(ReadBatchRecord, RunBatchRecord, 1), 2).Records(), 4);
}

// Nine records of equal work in three parts: part 1 owns records 1, 4, 7, part 2 records
// 2, 5, 8 and part 3 records 3, 6, 9.
class WrongPartSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Write("in.dat", EqualRecordsWith(9, {}));
        dir.Write("other.dat", MixedBatch(6));
        for (int k = 1; k <= 3; ++k)
            part.push_back(RunPart(RunBatch, dir, "in.dat", k, 3, 1));
        dir.Write("merged.xla", "earlier result");
    }

    // The merge refuses with a message that holds `expected`, leaving the result file as it was
    // and no temporary file behind.
    void ExpectRefused(const std::vector<std::string>& parts, const std::string& expected)
    {
        try {
            CommandProgress progress;
            MergeParts(parts, dir.Path("merged.xla"), progress);
            ADD_FAILURE() << "merged; expected: " << expected;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(dir.Read("merged.xla"), "earlier result");
        ExpectNoTemporaryFile();
    }

    void ExpectNoTemporaryFile() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path("")))
            EXPECT_EQ(entry.path().filename().string().find(".xla."), std::string::npos) << entry.path();
    }

    std::string Cut(const std::string& file, std::size_t size)
    {
        return dir.Write("cut", Text(file).substr(0, size));
    }

    std::string Text(const std::string& file) const { return dir.Read(std::filesystem::path(file).filename()); }

    ScratchDir dir;
    std::vector<std::string> part;
};

TEST_F(WrongPartSet, MissingPart)
{
    ExpectRefused({part[0], part[2]}, "part 2 of 3 is missing");
    ExpectRefused({part[1]}, "part 1 of 3 is missing");
}

TEST_F(WrongPartSet, PartGivenTwice)
{
    ExpectRefused({part[0], part[1], part[2], part[0]}, part[0] + " and " + part[0] + " are both part 1 of 3");
}

TEST_F(WrongPartSet, PartsOfAnotherSplitOrRun)
{
    const std::string ofTwo = RunPart(RunBatch, dir, "in.dat", 2, 2, 1);
    ExpectRefused({part[0], part[1], ofTwo}, ofTwo + " is part 2 of 2, " + part[0] + " is part 1 of 3");
    const std::string otherInput = RunPart(RunBatch, dir, "other.dat", 3, 3, 1);
    ExpectRefused({part[0], part[1], otherInput}, "are not parts of one run");
    const std::string otherLength = RunPart(RunBatch, dir, "in.dat", 3, 3, 1, kRunLength + 1);
    ExpectRefused({part[0], part[1], otherLength}, "are not parts of one run");
    // The same name with other contents is another input.
    dir.Write("in.dat", MixedBatch(8));
    ExpectRefused({part[0], part[1], RunPart(RunBatch, dir, "in.dat", 3, 3, 1)}, "are not parts of one run");
}

TEST_F(WrongPartSet, UnfinishedOrForeignPartFile)
{
    const std::string text = dir.Read(std::filesystem::path(part[1]).filename());
    const std::size_t lastRecord = text.rfind("record ");
    const std::size_t finished = text.rfind("finished\n");
    ASSERT_NE(lastRecord, std::string::npos);
    // Cut within its checksum line, within its end, within a record, within the header.
    for (const std::size_t size : {text.size() - 1, text.size() - 10, finished, lastRecord + 20, lastRecord + 9,
                                   std::size_t{60}, std::size_t{5}, std::size_t{0}})
        ExpectRefused({part[0], Cut(part[1], size), part[2]}, dir.Path("cut") + ": unfinished part file");
    dir.Write("result.xla", "Policy;Safety Stock;A\r\n");
    ExpectRefused({part[0], dir.Path("result.xla"), part[2]}, dir.Path("result.xla") + ": not a TORIX part file");
    ExpectRefused({part[0], dir.Path("none"), part[2]}, "File not found: " + dir.Path("none"));
}

// A line of a part file replaced: the first line that begins with `prefix` becomes `line`.
struct LineEdit {
    std::string prefix, line;
};

// Where the line that begins with `prefix` begins.
std::size_t LineStart(const std::string& text, const std::string& prefix)
{
    if (text.rfind(prefix, 0) == 0)
        return 0;
    const std::size_t at = text.find("\n" + prefix);
    EXPECT_NE(at, std::string::npos) << prefix;
    return at + 1;
}

std::string LineOf(const std::string& text, const std::string& prefix)
{
    const auto start = static_cast<std::ptrdiff_t>(LineStart(text, prefix));
    return std::to_string(1 + std::count(text.begin(), text.begin() + start, '\n'));
}

// A replacement that ends with a blank (a record line without its length) keeps the rest of
// the line.
std::string Edited(std::string text, const std::vector<LineEdit>& edits)
{
    for (const auto& [prefix, line] : edits) {
        const std::size_t at = LineStart(text, prefix);
        const std::size_t end = text.find('\n', at);
        text.replace(at, end - at, line.ends_with(' ') ? line + text.substr(at + prefix.size(), end - at - prefix.size())
                                                       : line);
    }
    return text;
}

class DamagedPart : public WrongPartSet {
protected:
    // Part 2 of 3 edited and given its right checksum: only its counts and record numbers
    // can tell.
    std::string EditedPart(const std::vector<LineEdit>& edits)
    {
        return dir.Write("edited", Sealed(Edited(Text(part[1]), edits)));
    }
};

TEST_F(DamagedPart, CountsAndRecordNumbersAreHeldToWhatTheFilesHold)
{
    const std::string original = Text(part[1]);
    const std::string edited = dir.Path("edited");
    struct Case {
        const char* what;
        std::vector<LineEdit> edits;
        std::string line;  // the prefix of the line the message names in the part as written
        std::string why;
    };
    const std::string failed = "\nmessage 1\nx";  // after an empty block
    const Case cases[] = {
        {"a part beyond the split", {{"TORIX part", "TORIX part 4 of 3"}}, "TORIX part", "part 4 of 3"},
        {"a record owned beyond the records", {{"owns", "owns 2 5 10"}}, "owns", "owns record 10 after 5 of 9 records"},
        {"owned records out of order", {{"owns", "owns 2 8 5"}}, "owns", "owns record 5 after 8 of 9 records"},
        {"a record owned twice", {{"owns", "owns 2 5 5 8"}}, "owns", "owns record 5 after 5 of 9 records"},
        {"a record it does not own", {{"record 5 ", "record 4 "}}, "record 5 ",
         "record 4 is not the next record it owns"},
        {"a record of its own missing at the end", {{"owns", "owns 2 5 8 9"}}, "finished",
         "finished without record 9"},
        {"failed beyond the records", {{"finished", "failed 15 0\n" + failed}}, "finished", "failed at record 15 of 9"},
        {"failed at no record", {{"finished", "failed 0 0\n" + failed}}, "finished", "failed at record 0 of 9"},
        {"failed before records it wrote", {{"finished", "failed 5 0\n" + failed}}, "finished",
         "failed at record 5 after record 8"},
        {"a record count beyond the records the parts own", {{"records", "records 2147483647"}}, "records",
         "records 2147483647, but the parts own 9"},
        {"a record of another part", {{"owns", "owns 2 5 7"}, {"record 8 ", "record 7 "}}, "owns",
         "record 7 is owned by " + part[0] + " too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused({part[0], EditedPart(c.edits), part[2]},
                      edited + ", line " + LineOf(original, c.line) + ": damaged part file (" + c.why + ")");
    }
    // A block longer than what follows it is a part cut short, read no further.
    ExpectRefused({part[0], EditedPart({{"record 5 ", "record 5 2147483647"}}), part[2]},
                  edited + ": unfinished part file");
}

TEST_F(DamagedPart, ChangedPartOrPartWithoutChecksumIsRefused)
{
    const std::string text = Text(part[1]);
    const std::size_t line = text.find('\n', text.find("\nrecord 5 ") + 1) + 1;
    const std::size_t digit = text.find_first_of("123456789", line);
    ASSERT_LT(digit, text.find('\n', line));
    std::string changed = text;
    changed[digit] = changed[digit] == '9' ? '8' : static_cast<char>(changed[digit] + 1);
    ExpectRefused({part[0], dir.Write("changed", changed), part[2]},
                  dir.Path("changed") + ": damaged part file (its checksum does not match");
    ExpectRefused({part[0], dir.Write("unsealed", Unsealed(text)), part[2]},
                  dir.Path("unsealed") + ": part file without a checksum");
}

TEST(PartFile, EndsWithTheFnv1aChecksumOfItsBytes)
{
    // The checksum of these tests, against published FNV-1a values.
    EXPECT_EQ(Fnv1aHex(""), "cbf29ce484222325");
    EXPECT_EQ(Fnv1aHex("a"), "af63dc4c8601ec8c");
    EXPECT_EQ(Fnv1aHex("foobar"), "85944171f73967e8");
    ScratchDir dir;
    dir.Write("in.dat", EqualRecordsWith(4, {{3, "S_M 0 100 0 19 1 5 25 2 90 110\r\n"}}));
    for (int k = 1; k <= 2; ++k) {
        const std::string text = dir.Read(std::filesystem::path(RunPart(RunBatch, dir, "in.dat", k, 2, 1)).filename());
        EXPECT_NE(Unsealed(text), text) << "part " << k;
        EXPECT_EQ(Sealed(text), text) << "part " << k;
    }
}

TEST_F(WrongPartSet, PartThatIsNotARegularFileIsNeverRead)
{
    ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.Path("folder"));
    for (const std::string& name : {dir.Path("fifo"), std::string("/dev/urandom"), dir.Path("folder")})
        ExpectRefused({part[0], name, part[2]}, name + ": not a TORIX part file (not a regular file)");
}

TEST_F(WrongPartSet, StopAskedForLeavesTheResultFileAsItWas)
{
    CommandProgress progress;
    progress.RequestCancel();
    EXPECT_THROW(MergeParts(part, dir.Path("merged.xla"), progress), CommandCancelled);
    EXPECT_EQ(dir.Read("merged.xla"), "earlier result");
    ExpectNoTemporaryFile();
}

// The result file merge writes, and where it writes it.
class MergedFile : public WrongPartSet {
protected:
    std::string Merged()
    {
        CommandProgress progress;
        MergeParts(part, dir.Path("expected.xla"), progress);
        return dir.Read("expected.xla");
    }
};

TEST_F(MergedFile, ResultFileThatIsNotARegularFileIsRefusedAndKept)
{
    namespace fs = std::filesystem;
    ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
    fs::create_directory(dir.Path("folder"));
    fs::create_symlink(dir.Path("fifo"), dir.Path("to-fifo"));
    fs::create_symlink(dir.Path("none"), dir.Path("to-none"));
    struct Case {
        const char* name;
        fs::file_type type;  // what it stays
    };
    for (const Case& c : {Case{"fifo", fs::file_type::fifo}, Case{"folder", fs::file_type::directory},
                          Case{"to-fifo", fs::file_type::symlink}, Case{"to-none", fs::file_type::symlink}}) {
        SCOPED_TRACE(c.name);
        try {
            CommandProgress progress;
            MergeParts(part, dir.Path(c.name), progress);
            ADD_FAILURE() << "merged";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(dir.Path(c.name) + ": not a regular file", 0), 0u) << e.what();
        }
        EXPECT_EQ(fs::symlink_status(dir.Path(c.name)).type(), c.type);
    }
    EXPECT_TRUE(fs::is_fifo(dir.Path("fifo")));
    EXPECT_FALSE(dir.Exists("none"));
}

TEST_F(MergedFile, LinkToARegularFileIsFollowed)
{
    namespace fs = std::filesystem;
    dir.Write("target.xla", "earlier result");
    fs::create_symlink(dir.Path("target.xla"), dir.Path("link.xla"));
    CommandProgress progress;
    MergeParts(part, dir.Path("link.xla"), progress);
    EXPECT_TRUE(fs::is_symlink(dir.Path("link.xla")));
    EXPECT_EQ(dir.Read("target.xla"), Merged());
}

TEST_F(MergedFile, TemporaryFileIsMadeAfreshWithTheModeOfANewFile)
{
    namespace fs = std::filesystem;
    // A link planted where an earlier merge put its temporary file (its name and process id).
    dir.Write("victim", "kept");
    fs::create_symlink(dir.Path("victim"), dir.Path("merged.xla.merging-" + std::to_string(getpid())));
    CommandProgress progress;
    MergeParts(part, dir.Path("merged.xla"), progress);
    EXPECT_EQ(dir.Read("victim"), "kept");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.Path("merged.xla"))));
    EXPECT_EQ(dir.Read("merged.xla"), Merged());

    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
        const mode_t before = umask(mask);
        const std::string name = "mode-" + std::to_string(mask) + ".xla";
        MergeParts(part, dir.Path(name), progress);
        umask(before);
        struct stat status {};
        ASSERT_EQ(stat(dir.Path(name).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "umask " << mask;
    }
}

TEST(FilePart, MissingInputCreatesNoPartFile)
{
    ScratchDir dir;
    auto model = std::make_unique<ModelState>();
    const FileCommandSettings settings{dir.Path("none.dat"), dir.Path("part"), kRunLength, 1, PartOfSplit{1, 2}};
    EXPECT_THROW(
        try { RunBatch(*model, settings); } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "File not found: " + dir.Path("none.dat"));
            throw;
        },
        FileError);
    EXPECT_FALSE(dir.Exists("part"));
}

TEST(MergeParts, ResultFileInAMissingFolderIsNotFound)
{
    ScratchDir dir;
    dir.Write("in.dat", MixedBatch(2));
    const std::string part = RunPart(RunBatch, dir, "in.dat", 1, 1, 1);
    try {
        CommandProgress progress;
        MergeParts({part}, dir.Path("no/merged.xla"), progress);
        ADD_FAILURE() << "merged";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "File not found: " + dir.Path("no/merged.xla"));
    }
}
