#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <sstream>
#include <thread>
#include <vector>

#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "model/Bounds.h"
#include "tests/batch/ScratchDir.h"
#include "tests/support/SameModel.h"
#include "tests/support/MpfrOracle.h"

namespace {

using Command = void (*)(ModelState&, const FileCommandSettings&, CommandProgress*);

struct CommandInfo {
    const char* name;
    Command run;
    std::string_view header;
    const char* record;  // a small valid record
    const char* echo;    // the fields that it writes before the bounds are checked
};

const CommandInfo kCommands[] = {
    {"Run batch", RunBatch, kBatchHeader, "S_M 0 100 1 19 1 5 25 2 90 110",
     "S_M;    0.00;  100.00;    1.00;   19.00; 1; 5;   25.00; 2;"},
    {"Run from input", RunFromInput, kFromInputHeader, "100 1 19 2 8 30 2 120 80",
     "  100.00;    1.00;   19.00; 2; 8;   30.00; 2;"},
    {"Opt from partial input", OptFromPartialInput, kPartialInputHeader, "100 1 19 2 8 100 30 4 0.5",
     "  100.00;    1.00;   19.00; 2; 8;  100.00;   30.00; 4;  0.50;"},
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));  // an unfinished last line
    return lines;
}

// The fields of a result line, each of which ends in ";".
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1)
        fields.push_back(line.substr(start, end - start));
    EXPECT_EQ(start, line.size()) << "text after the last \";\": " << line;
    return fields;
}

Real Number(const std::string& field)
{
    return std::stold(field);
}

bool StartsWith(const std::string& text, std::string_view prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

class FileCommandTest : public ::testing::Test {
protected:
    // Runs a command on `input`; returns the message of its failure, empty when none.
    std::string Run(Command command, const std::string& input, int runLength = 400)
    {
        dir.Write("in.dat", input);
        try {
            command(*model, {dir.Path("in.dat"), dir.Path("out.xla"), runLength}, nullptr);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    std::string Result() const { return dir.Read("out.xla"); }
    std::string Place(int line, int record) const
    {
        return " (" + dir.Path("in.dat") + ", line " + std::to_string(line) + ", record " +
               std::to_string(record) + ")";
    }

    ScratchDir dir;
    std::unique_ptr<ModelState> model = std::make_unique<ModelState>();
};

TEST_F(FileCommandTest, NothingButSeparatorsGivesTheHeaderOnly)
{
    for (const auto& command : kCommands)
        for (const char* input : {"", "\x1a", "\x1a" "100 1 19", "\r\n", "\r\n\r\n \t \r\n", "\n\x01\n"}) {
            EXPECT_EQ(Run(command.run, input), "") << command.name;
            EXPECT_EQ(Result(), std::string(command.header) + "\r\n") << command.name;
        }
}

TEST_F(FileCommandTest, BlankLinesAfterTheLastRecordEndTheInput)
{
    for (const auto& command : kCommands)
        for (const char* tail : {"", "\r\n", "\r\n\r\n", "\r\n  \t \r\n\r\n", "\n\n", "\r\n\x03\x1f\r\n", "\r\n \x1a"}) {
            EXPECT_EQ(Run(command.run, command.record + std::string(tail)), "") << command.name << tail;
            const auto lines = Lines(Result());
            ASSERT_EQ(lines.size(), 2u) << command.name;
            EXPECT_TRUE(StartsWith(lines[1], command.echo)) << lines[1];
            EXPECT_EQ(Result().substr(Result().size() - 3), ";\r\n");
        }
}

TEST_F(FileCommandTest, RecordsBeginningWithBlanksAndBlankLinesBetweenRecords)
{
    // Records without a tag may begin with blanks, and blank lines before them are passed over.
    const std::string input = "   100 1 19 2 8 30 2 120 80\r\n\r\n\r\n\t100 1 19 2 8 30 2 120 80 tail\r\n";
    EXPECT_EQ(Run(RunFromInput, input), "");
    const auto lines = Lines(Result());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], lines[2]);
}

TEST_F(FileCommandTest, BatchExampleRecord)
{
    const std::string pattern = " 0 100 1 19 3 10 50 4 50 100 150 100\r\n";
    EXPECT_EQ(Run(RunBatch, "W_W" + pattern + "s_S" + pattern + "EOQ" + pattern, 300), "");
    const auto lines = Lines(Result());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], kBatchHeader);
    EXPECT_TRUE(StartsWith(lines[1], "W_W;    0.00;  100.00;    1.00;   19.00; 3;10;   50.00; 4;"));
    const std::string tail = "NA;NA;   50.00;  100.00;  150.00;  100.00;";
    EXPECT_EQ(lines[1].substr(lines[1].size() - tail.size()), tail);
    const auto ss = Fields(lines[2]);
    ASSERT_EQ(ss.size(), 17u + 4u);
    EXPECT_EQ(ss[15], "  300.00");  // s = 3 * 100 + 0
    EXPECT_EQ(ss[16], "  441.42");  // S = s + sqrt(2 * 100 * 100 / 1)
    EXPECT_EQ(Fields(lines[3])[15], "NA");
    EXPECT_EQ(model->PolicyCode, kPolicyEOQ);
}

TEST(PolicyTags, MatchExactlyCaseIncluded)
{
    struct Case {
        const char* tag;
        int code;
    };
    const Case cases[] = {
        {"W_W", 2}, {"S_M", 1}, {"s_S", 3}, {"EOQ", 0}, {"PPB", 5}, {"LUC", 4},
        {"w_w", -1}, {"S_S", -1}, {"eoq", -1}, {" W_", -1}, {"W_", -1}, {"", -1}, {"W-W", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PolicyCodeOfTag(c.tag), c.code) << c.tag;
}

TEST_F(FileCommandTest, UnknownTagIsAnInputErrorAndWritesNothingOfItsRecord)
{
    using namespace std::string_literals;
    const std::string first = "EOQ 0 100 1 19 3 10 50 1 100\r\n";
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"w_w 0 100 1 19 3 10 50 1 100\r\n", "Unknown policy tag \"w_w\""},
        {"   0 100 1 19 3 10 50 1 100\r\n", "Unknown policy tag \"   \""},
        {"XYZ0 100 1 19 3 10 50 1 100", "Unknown policy tag \"XYZ\""},
        // Control characters and the backslash are written out: the message stays one line.
        {"W\tW 0 100 1 19 3 10 50 1 100\r\n", "Unknown policy tag \"W\\x09W\""},
        {"\0\\x 0 100 1 19 3 10 50 1 100\r\n"s, "Unknown policy tag \"\\x00\\x5cx\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(RunBatch, first + c.line), c.message + Place(2, 2));
        const auto lines = Lines(Result());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(Result().substr(Result().size() - 2), "\r\n");  // the first line is whole
        EXPECT_EQ(model->PolicyCode, kPolicyEOQ);
    }
}

TEST_F(FileCommandTest, InvalidNumericInputEndsTheCommandBeforeTheEcho)
{
    const std::string first = "EOQ 0 100 1 19 3 10 50 1 100\r\n";
    const char* cases[] = {
        "S_M 0 1,5 1 19 3 10 50 1 100",    // decimal comma in a real
        "S_M 0 100 1 19 3.0 10 50 1 100",  // decimal point in an integer
        "S_M 0 100 1 19 3 10 50 2 100 x",  // a demand value
        "W_W 0 100 1 19 3 10 50 3 100\r\nS_M",  // missing values taken from the next line
        "\r\nS_M 0 100 1 19 3 10 50 1 100",     // an empty line: empty tag, then "S_M"
        " W_W 0 100 1 19 3 10 50 1 100",        // a blank starts the tag; "W" is no number
        "w_w 1,5",                              // the read step comes before the tag's match
    };
    for (const char* line : cases) {
        const std::string message = Run(RunBatch, first + line);
        EXPECT_TRUE(StartsWith(message, "Invalid numeric input \"")) << line << ": " << message;
        EXPECT_NE(message.find(", record 2)"), std::string::npos) << message;
        EXPECT_EQ(Lines(Result()).size(), 2u) << line;
    }
    // T given as 8.5, in a record that is the command's first.
    const char* firsts[] = {"S_M 0 100 1 19 2 8.5", "100 1 19 2 8.5", "100 1 19 2 8.5"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Run(kCommands[k].run, firsts[k]), "Invalid numeric input \"8.5\"" + Place(1, 1)) << kCommands[k].name;
        EXPECT_EQ(Result(), std::string(kCommands[k].header) + "\r\n");
    }
}

TEST_F(FileCommandTest, MissingValuesAtTheEndOfTheFileReadAsZero)
{
    EXPECT_EQ(Run(RunBatch, "LUC 0 100 1 19 0 4 10 3 100 100"), "");
    const auto fields = Fields(Lines(Result())[1]);
    ASSERT_EQ(fields.size(), 17u + 3u);
    EXPECT_EQ(fields[19], "    0.00");
}

TEST_F(FileCommandTest, RecordsSpanLinesAndIgnoreTextAfterTheirLastValue)
{
    const std::string input =
        "W_W200\t100 1\r\n 19 3 10\t50 2 120 80 this text is ignored; 1 2 3\r\n"
        "EOQ 1234567.891 100 1 19 0 1 0 1 100\r\n"
        "PPB -25.5 1e2 +1 19 1 3 15 1 .5E2 more text\n";
    EXPECT_EQ(Run(RunBatch, input, 200), "");
    const auto lines = Lines(Result());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(StartsWith(lines[1], "W_W;  200.00;  100.00;    1.00;   19.00; 3;10;   50.00; 2;"));
    EXPECT_TRUE(StartsWith(lines[2], "EOQ;1234567.89;  100.00;"));
    EXPECT_TRUE(StartsWith(lines[3], "PPB;  -25.50;  100.00;    1.00;   19.00; 1; 3;   15.00; 1;"));
    const auto single = Fields(lines[3]);
    ASSERT_EQ(single.size(), 18u);  // N = 1: one demand value
    EXPECT_EQ(single[17], "   50.00");
}

TEST_F(FileCommandTest, NoOrderReleasedWritesNA)
{
    // Zero demand and zero deviation: the safety stock covers everything, nothing is ordered.
    EXPECT_EQ(Run(RunBatch, "W_W 50 100 1 19 3 10 0 1 0\r\ns_S 50 100 1 19 3 10 0 1 0\r\n", 50), "");
    const auto lines = Lines(Result());
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = Fields(lines[i]);
        ASSERT_EQ(fields.size(), 18u);
        EXPECT_EQ(fields[10], "NA");
        EXPECT_EQ(fields[11], "   50.00");  // the rest of the line is complete
    }

    EXPECT_EQ(Run(RunFromInput, "100 1 19 0 4 0 2 0 0\r\n", 200), "");
    const auto groups = Fields(Lines(Result())[1]);
    ASSERT_EQ(groups.size(), 21u + 2u);
    for (int first : {9, 13, 17})
        EXPECT_EQ(groups[first + 2], "NA") << first;

    EXPECT_EQ(Run(OptFromPartialInput, "100 1 19 0 4 0 0 2 0\r\n", 100), "");
    const auto partial = Fields(Lines(Result())[1]);
    ASSERT_EQ(partial.size(), 49u);
    for (int first : {9, 13, 17, 23, 27, 31, 37, 43})
        EXPECT_EQ(partial[first + 2], "NA") << first;
}

// A parameter out of bounds: each command writes the record's echo, then stops with the
// message of the bound, naming the place.
struct BoundsCase {
    const char* name;  // the test's name
    const char* records[3];  // of each command, in the order of kCommands
    int runLength;
    const char* message;
};
const BoundsCase kBoundsCases[] = {
    {"NZero", {"S_M 0 100 1 19 1 5 25 0 90", "100 1 19 1 5 25 0 90", "100 1 19 1 5 100 25 0 0.5"}, 400,
     "N = 0 is out of range: N must lie between 1 and 100"},
    {"NAboveMax", {"S_M 0 100 1 19 1 5 25 101 90", "100 1 19 1 5 25 101 90", "100 1 19 1 5 100 25 101 0.5"}, 400,
     "N = 101 is out of range: N must lie between 1 and 100"},
    {"TZero", {"S_M 0 100 1 19 1 0 25 1 90", "100 1 19 1 0 25 1 90", "100 1 19 1 0 100 25 1 0.5"}, 400,
     "T = 0 is out of range: T must lie between 1 and 150"},
    {"TAboveMax", {"S_M 0 100 1 19 1 151 25 1 90", "100 1 19 1 151 25 1 90", "100 1 19 1 151 100 25 1 0.5"}, 400,
     "T = 151 is out of range: T must lie between 1 and 150"},
    {"LNegative", {"S_M 0 100 1 19 -1 5 25 1 90", "100 1 19 -1 5 25 1 90", "100 1 19 -1 5 100 25 1 0.5"}, 400,
     "L = -1 is out of range: L must lie between 0 and 149"},
    {"LAndTAboveMax",
     {"S_M 0 100 1 19 150 151 25 1 90", "100 1 19 150 151 25 1 90", "100 1 19 150 151 100 25 1 0.5"}, 400,
     "T = 151 is out of range"},
    {"TNotAboveL", {"S_M 0 100 1 19 5 5 25 1 90", "100 1 19 5 5 25 1 90", "100 1 19 5 5 100 25 1 0.5"}, 400,
     "T = 5 is not above L = 5"},
    {"RunLengthZero", {"S_M 0 100 1 19 1 5 25 1 90", "100 1 19 1 5 25 1 90", "100 1 19 1 5 100 25 1 0.5"}, 0,
     "Run length = 0 is out of range"},
};
void PrintTo(const BoundsCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutOfBounds : public FileCommandTest, public ::testing::WithParamInterface<std::tuple<BoundsCase, int>> {};

TEST_P(OutOfBounds, WritesTheEchoThenStops)
{
    const auto& [c, k] = GetParam();
    const std::string message = Run(kCommands[k].run, std::string(c.records[k]) + " 1 2 3\r\n", c.runLength);
    EXPECT_TRUE(StartsWith(message, c.message)) << message;
    EXPECT_EQ(message.substr(message.size() - Place(1, 1).size()), Place(1, 1)) << message;
    const auto lines = Lines(Result());
    ASSERT_EQ(lines.size(), 2u) << c.records[k];
    // The echo and nothing else: no demand value, no line end.
    EXPECT_EQ(Fields(lines[1]).size(), k == 1 ? 7u : 9u) << lines[1];
}

std::string BoundsTestName(const ::testing::TestParamInfo<OutOfBounds::ParamType>& info)
{
    const char* commands[] = {"Batch", "FromInput", "PartialInput"};
    return std::string(std::get<0>(info.param).name) + "_" + commands[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(FileCommand, OutOfBounds,
                         ::testing::Combine(::testing::ValuesIn(kBoundsCases), ::testing::Range(0, 3)), BoundsTestName);

TEST_F(FileCommandTest, ZeroHoldingCostStopsAfterTheEchoWithDivisionByZero)
{
    struct Case {
        Command run;
        const char* input;
        int line;  // where the record begins
        std::size_t fieldsWritten;
    };
    const Case cases[] = {
        {RunBatch, "EOQ 0 100 0 19 3 10 50 1 100", 1, 9},
        {RunFromInput, "\r\n100 0 19 2 8 30 2 120 80", 2, 7 + 2},  // the demand values too
        {OptFromPartialInput, "\r\n 100 0 19 2 8 100 30 4 0.5", 2, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.run, c.input), "Division by zero" + Place(c.line, 1)) << c.input;
        const auto lines = Lines(Result());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(Fields(lines[1]).size(), c.fieldsWritten);
    }
}

TEST_F(FileCommandTest, SubnormalTokensKeepTheirValue)
{
    // h = 1e-4940 is not zero: 2 A mean / h overflows.
    EXPECT_EQ(Run(RunFromInput, "100 1e-4940 19 2 8 30 2 120 80"), "Floating point overflow" + Place(1, 1));
    EXPECT_EQ(Fields(Lines(Result())[1]).size(), 7u + 2u);
    EXPECT_EQ(model->HoldingCost, 1e-4900L * 1e-40L);
}

TEST_F(FileCommandTest, SameRecordGivesTheSameLineWhereverItStands)
{
    const std::string record = "S_M 0 100 1 19 1 5 25 2 90 110\r\n";
    EXPECT_EQ(Run(RunBatch, "PPB 10 50 2 30 2 9 40 3 60 70 80\r\n" + record + "W_W 0 100 1 19 0 4 10 1 90\r\n" + record), "");
    const auto lines = Lines(Result());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], lines[4]);

    // The computation of one record depends on the record alone.
    const InputFile file(dir.Write("one.dat", record));
    RecordReader input(file);
    input.BeginRecord(1);
    const BatchRecord parsed = ReadBatchRecord(input);
    StringSink alone;
    auto fresh = std::make_unique<ModelState>();
    RunBatchRecord(*fresh, parsed, 400, alone);
    EXPECT_EQ(alone.Text(), lines[2] + "\r\n");
}

TEST_F(FileCommandTest, BatchLeavesTheLastRecordInTheModel)
{
    EXPECT_EQ(Run(RunBatch, "s_S 5 100 2 19 2 6 20 2 80 120\r\n", 300), "");
    EXPECT_EQ(model->PolicyCode, kPolicySs);
    EXPECT_EQ(model->RunLength, 300);
    EXPECT_EQ(model->PatternLength, 2);
    EXPECT_EQ(model->MeanDemand, 100);
    EXPECT_EQ(model->OrderSpread, std::sqrt(2 * 100.0L * 100 / 2));
    EXPECT_EQ(model->ReorderLevel, 2 * 100 + 5);
    EXPECT_EQ(model->OrderUpToLevel, model->ReorderLevel + model->OrderSpread);
}

TEST_F(FileCommandTest, FromInputLinesHoldThreeGroupsAfterThePattern)
{
    EXPECT_EQ(Run(RunFromInput, "100 1 19 2 8 30 2 120 80\r\n100 1 19 3 10 50 4 50 100 150 100\r\n", 300), "");
    const auto lines = Lines(Result());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "A;h;p;LT;FH;SD;PN;;;S-M;;;;W-W;;;;(s,S)");
    EXPECT_EQ(Fields(lines[1]).size(), 21u + 2u);
    const auto fields = Fields(lines[2]);
    ASSERT_EQ(fields.size(), 21u + 4u);
    EXPECT_EQ(fields[7], "   50.00");
    EXPECT_EQ(fields[10], "  100.00");
    // The (s,S) group: s = L * mean + its safety stock, S = s + the economic spread.
    const Real safety = Number(fields[22]), s = Number(fields[23]), S = Number(fields[24]);
    EXPECT_NEAR(s, 3 * 100 + safety, 0.011);
    EXPECT_NEAR(S - s, std::sqrt(2 * 100.0L * 100), 0.011);
    EXPECT_NEAR(model->ReorderLevel, s, 0.005);  // the model is left as the last record left it
    EXPECT_EQ(model->PolicyCode, kPolicySs);
}

TEST(SinePattern, AmplitudeIsAFractionOfTheLevel)
{
    const std::vector<Real> pattern = GenerateSinePattern(100, 0.5L, 4);
    const Real expected[] = {150, 100, 50, 100};
    ASSERT_EQ(pattern.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(pattern[i], expected[i], 1e-15L) << i;
}

// The pattern takes the correctly rounded sine of 2 pi i / n as the extended arithmetic
// evaluates it, the same bits on every machine; an amplitude of 2^80 keeps every bit
// of the sine in the value.
TEST(SinePattern, TakesTheCorrectlyRoundedSine)
{
    constexpr Real twoPi = 2 * std::numbers::pi_v<Real>;
    constexpr Real amplitude = 0x1p80L;
    MpfrOracle oracle;
    int wrong = 0;
    for (int n = 1; n <= kMaxPatternLength; ++n) {
        const std::vector<Real> pattern = GenerateSinePattern(1, amplitude, n);
        for (int i = 1; i <= n; ++i)
            if (pattern[i - 1] != 1 + amplitude * oracle.Sin(twoPi * i / n) && ++wrong <= 3)
                ADD_FAILURE() << "n = " << n << ", i = " << i;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(FileCommandTest, PartialInputLinesHoldFortyNineFields)
{
    EXPECT_EQ(Run(OptFromPartialInput, "  50 1 9 0 5 80 20 1 0\r\n\r\n100 1 19 2 8 100 30 4 0.5 tail\r\n", 300), "");
    const auto lines = Lines(Result());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "A;h;p;LT;FH;SD;PN;Amp;;S-M;;;;W-W;;;;(s,S)");
    EXPECT_EQ(Fields(lines[1]).size(), 49u);
    const auto fields = Fields(lines[2]);
    ASSERT_EQ(fields.size(), 49u);
    EXPECT_EQ(fields[5], "  100.00");
    EXPECT_EQ(fields[7], " 4");
    EXPECT_EQ(fields[8], "  0.50");
    // Stage 4 evaluates the spread of stage 3 unchanged.
    EXPECT_NEAR(Number(fields[42]) - Number(fields[41]), Number(fields[48]) - Number(fields[47]), 0.011);
    EXPECT_EQ(model->PatternLength, 4);
    EXPECT_NEAR(model->DemandPattern[0], 150, 1e-15L);
    EXPECT_NEAR(model->MeanDemand, 100, 1e-15L);
    EXPECT_EQ(model->OrderUpToLevel, model->ReorderLevel + model->OrderSpread);
}

TEST_F(FileCommandTest, AnInputThatChangesDuringARunFailsLeavingTheLinesBeforeIt)
{
    // Records of 100 demand values, about 150 to the 64 kB the reader takes at a time.
    std::string input;
    std::vector<std::size_t> starts;  // where each record begins
    while (input.size() < 130000) {
        starts.push_back(input.size());
        input += "S_M 0 100 1 19 1 5 25 100";
        for (int i = 0; i < 100; ++i)
            input.append(" ").append(std::to_string(50 + i));
        input += "\r\n";
    }
    // The record that reaches past the first 64 kB is the first to see the change (numbered
    // from 1: the count of records that begin within them).
    const auto crossing = std::upper_bound(starts.begin(), starts.end(), std::size_t{1} << 16) - starts.begin();
    const std::string result = dir.Path("out.fifo");
    ASSERT_EQ(mkfifo(result.c_str(), 0600), 0);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"truncated", [&] { std::filesystem::resize_file(dir.Path("in.dat"), 100000); }},
        {"appended to", [&] { std::ofstream(dir.Path("in.dat"), std::ios::app) << "S_M 0 100 1 19 1 5 25 1 90\r\n"; }},
    };
    for (const auto& change : changes)
        for (int jobs : {1, 2}) {
            dir.Write("in.dat", input);
            // The result file is a pipe of one page: the command cannot get more than a few
            // lines ahead of this test, so the change comes long before it reads on.
            const int pipe = open(result.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(pipe, 0);
            fcntl(pipe, F_SETPIPE_SZ, 4096);
            std::string failure;
            std::thread command([&] {
                try {
                    RunBatch(*model, {dir.Path("in.dat"), result, 10, jobs});
                } catch (const std::exception& e) {
                    failure = e.what();
                }
            });
            for (int waiting = 0; waiting == 0;)
                ioctl(pipe, FIONREAD, &waiting);
            change.apply();
            fcntl(pipe, F_SETFL, 0);
            std::string written;
            char buffer[4096];
            for (ssize_t got; (got = read(pipe, buffer, sizeof buffer)) > 0;)
                written.append(buffer, static_cast<std::size_t>(got));
            command.join();
            close(pipe);

            EXPECT_EQ(failure.rfind("Input file changed while reading (" + dir.Path("in.dat"), 0), 0u)
                << change.what << ", " << jobs << " jobs: " << failure;
            EXPECT_NE(failure.find(", record " + std::to_string(crossing) + ")"), std::string::npos) << failure;
            // Every record before it, whole, and nothing of it.
            const auto lines = Lines(written);
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(crossing)) << change.what << ", " << jobs << " jobs";
            EXPECT_EQ(Fields(lines.back()).size(), 17u + 100u);
            EXPECT_EQ(written.substr(written.size() - 2), "\r\n");
        }
}

TEST_F(FileCommandTest, DiskFullIsReported)
{
    for (const auto& command : kCommands)
        for (const std::string& input : {std::string(), std::string(command.record)}) {
            dir.Write("in.dat", input);
            try {
                command.run(*model, {dir.Path("in.dat"), "/dev/full", 200}, nullptr);
                ADD_FAILURE() << command.name << ": no failure";
            } catch (const FileError& e) {
                EXPECT_EQ(e.fault(), FileFault::DiskFull) << e.what();
                EXPECT_EQ(std::string(e.what()), "Disk full: /dev/full");
            }
        }
}

TEST_F(FileCommandTest, MissingOrUnreadableInputLeavesTheResultFileUntouched)
{
    std::filesystem::create_directory(dir.Path("folder.dat"));
    struct Case {
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        {dir.Path("nothere.dat"), "File not found: " + dir.Path("nothere.dat")},
        {dir.Path("folder.dat"), "File access denied: " + dir.Path("folder.dat")},
    };
    for (const auto& command : kCommands)
        for (const auto& c : cases) {
            dir.Write("out.xla", "earlier results\r\n");
            try {
                command.run(*model, {c.input, dir.Path("out.xla"), 200}, nullptr);
                ADD_FAILURE() << command.name << ": no failure";
            } catch (const FileError& e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
            EXPECT_EQ(Result(), "earlier results\r\n");
        }
}

TEST_F(FileCommandTest, HeaderStaysWhenTheFirstRecordFails)
{
    for (const auto& command : kCommands) {
        EXPECT_NE(Run(command.run, "1,5"), "");
        EXPECT_EQ(Result(), std::string(command.header) + "\r\n") << command.name;
    }
}

TEST_F(FileCommandTest, ExamplesRun)
{
    struct Case {
        Command run;
        const char* file;
        std::size_t lines;
    };
    const Case cases[] = {
        {RunBatch, "batch.dat", 7},
        {RunFromInput, "run-from-input.dat", 3},
        {OptFromPartialInput, "opt-partial.dat", 2},
    };
    for (const auto& c : cases) {
        const std::string input = std::string(TORIX_EXAMPLES_DIR) + "/" + c.file;
        EXPECT_NO_THROW(c.run(*model, {input, dir.Path("out.xla"), 200}, nullptr)) << c.file;
        EXPECT_EQ(Lines(Result()).size(), 1 + c.lines) << c.file;
    }
}

// The runs of a record share their demand (Run from input: the three policies; Opt from
// partial input: every stage, the constant pattern's search replacing the cyclic pattern's
// demand and the last stage drawing it again): the line and the model come out as with every
// run drawing its own.
TEST_F(FileCommandTest, RecordsSharingTheirDemandWriteWhatDrawingEveryRunWrites)
{
    RunHooks everyRun;
    everyRun.drawEveryRun = true;
    auto compare = [&](auto read, auto run, const std::string& record) {
        const InputFile file(dir.Write("record.dat", record));
        RecordReader input(file);
        input.BeginRecord(1);
        const auto parsed = read(input);
        StringSink drawn, shared;
        auto drawnModel = std::make_unique<ModelState>(), sharedModel = std::make_unique<ModelState>();
        run(*drawnModel, parsed, 1500, drawn, everyRun);
        run(*sharedModel, parsed, 1500, shared, RunHooks{});
        EXPECT_EQ(shared.Text(), drawn.Text()) << record;
        EXPECT_TRUE(SameModel(*sharedModel, *drawnModel)) << record;
    };
    compare(ReadFromInputRecord, RunFromInputRecord, "200 0.5 9.5 4 30 40 12 100 130 160 130 100 70 40 0 40 70 100 100\r\n");
    compare(ReadPartialInputRecord, RunPartialInputRecord, "300 2 38 1 12 120 40 12 0.3\r\n");
}

// A thread that computes records keeps the demand of its last one for the next: records that
// share their pattern and deviation with one before them (another policy, other costs, L,
// T or safety stock) take it, and the others draw their own. With one job and two, the
// lines and the model come out as the records' commands one after another on one model,
// each computing its record alone; so does the part line of a last record whose run fails.
TEST_F(FileCommandTest, RecordsSharingDemandWithRecordsBeforeThemWriteWhatEachWritesAlone)
{
    struct Case {
        Command command;
        std::vector<std::string> records;
    } cases[] = {
        {RunBatch,
         {"W_W 0 100 1 19 3 10 50 4 50 100 150 100", "s_S 20 80 2 19 1 6 50 4 50 100 150 100",
          "LUC 0 100 1 19 3 10 40 4 50 100 150 100", "EOQ 0 100 1 19 3 10 50 2 90 110",
          "PPB 5 120 1 9 2 8 50 4 50 100 150 100",
          "S_M 0 100 1 1e4930 3 10 50 4 50 100 150 100"}},  // its penalty sum overflows in the run
        {RunFromInput,
         {"100 1 19 2 8 30 2 120 80", "300 2 38 1 12 30 2 120 80", "100 1 19 3 10 50 4 50 100 150 100",
          "200 0.5 9.5 4 9 30 2 120 80"}},
        {OptFromPartialInput, {"100 1 19 2 8 100 30 4 0.5", "300 2 38 1 12 100 30 4 0.5", "100 1 19 2 8 90 30 4 0.5"}},
    };
    auto linesAfterHeader = [](const std::string& text) { return text.substr(text.find("\r\n") + 2); };
    for (const Case& c : cases) {
        std::string alone, all;
        auto lastAlone = std::make_unique<ModelState>();
        bool lastFails = false;
        for (const std::string& record : c.records) {
            dir.Write("one.dat", record + "\r\n");
            lastFails = false;
            try {
                c.command(*lastAlone, {dir.Path("one.dat"), dir.Path("one.xla"), 1200}, nullptr);
            } catch (const ArithmeticError&) {
                lastFails = true;
            }
            alone += linesAfterHeader(dir.Read("one.xla"));
            all += record + "\r\n";
        }
        dir.Write("all.dat", all);
        for (int jobs : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.records[0] << ", jobs " << jobs);
            auto m = std::make_unique<ModelState>();
            FileCommandSettings settings{dir.Path("all.dat"), dir.Path("all.xla"), 1200};
            settings.jobs = jobs;
            bool fails = false;
            try {
                c.command(*m, settings, nullptr);
            } catch (const ArithmeticError&) {
                fails = true;
            }
            EXPECT_EQ(fails, lastFails);
            EXPECT_EQ(linesAfterHeader(dir.Read("all.xla")), alone);
            EXPECT_TRUE(SameModel(*m, *lastAlone));
        }
    }
}
