// libFuzzer target: the record reader of one file command (TORIX_FUZZ_COMMAND: 0 Run
// batch, 1 Run from input, 2 Opt from partial input) on any bytes, written to an
// in-memory file. The reader must yield records whose values all come from tokens of
// the bytes, end with one input error whose message quotes what it was given, or meet
// the end; never another kind of failure, and never more records than the bytes hold.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <string>
#include <string_view>

#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "model/NumberText.h"
#include "FuzzChecks.h"
#include "MemoryFile.h"

namespace {

// The bytes up to a Ctrl-Z, which ends a file.
std::string_view FileText(const std::uint8_t* data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    return all.substr(0, all.find('\x1a'));
}

bool IsSeparator(char c)
{
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
}

// The first run of characters that are not separators in `text`, from `i` on; `i` moves
// past it.
std::string_view NextToken(std::string_view text, std::size_t& i)
{
    while (i < text.size() && IsSeparator(text[i]))
        ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsSeparator(text[i]))
        ++i;
    return text.substr(start, i - start);
}

// The runs of characters that are not separators, and, since a batch record's tag is its
// line's first three characters whatever they are, the first run in every line with one
// to three of its first characters taken off.
std::unordered_set<std::string_view> Tokens(std::string_view text)
{
    std::unordered_set<std::string_view> tokens;
    for (std::size_t i = 0; i < text.size();)
        tokens.insert(NextToken(text, i));
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        for (std::size_t cut = 1; cut <= 3 && cut <= line.size(); ++cut) {
            std::size_t i = 0;
            tokens.insert(NextToken(line.substr(cut), i));
        }
        start = end + 1;
    }
    return tokens;
}

// What a record may hold: the values of the tokens, and 0 (the end of the file).
struct TokenValues {
    std::unordered_set<std::string> reals;  // the ten bytes of each value
    std::unordered_set<int> integers;

    explicit TokenValues(std::string_view text)
    {
        for (const std::string_view token : Tokens(text)) {
            Real real = 0;
            if (ParseReal(token, real))
                reals.insert(Key(real));
            int integer = 0;
            if (ParseInteger(token, integer))
                integers.insert(integer);
        }
    }
    static std::string Key(Real x) { return std::string(reinterpret_cast<const char*>(&x), 10); }

    void CheckReal(Real x, const char* what) const
    {
        Expect(std::isfinite(x), std::string(what) + " is not finite");
        Expect(x == 0 || reals.contains(Key(x)), std::string(what) + " is the value of no token");
    }
    void CheckInteger(int n, const char* what) const
    {
        Expect(n == 0 || integers.contains(n), std::string(what) + " is the value of no token");
    }
};

void CheckParameters(const RecordParameters& r, const TokenValues& v)
{
    v.CheckReal(r.orderCost, "A");
    v.CheckReal(r.holdingCost, "h");
    v.CheckReal(r.penaltyCost, "p");
    v.CheckInteger(r.leadTime, "L");
    v.CheckInteger(r.horizon, "T");
    v.CheckReal(r.forecastErrorSD, "sigma");
    v.CheckInteger(r.patternLength, "N");
}

template <class Record>
void CheckPattern(const Record& r, const TokenValues& v)
{
    if (PatternLengthInRange(r.patternLength))
        for (int i = 0; i < r.patternLength; ++i)
            v.CheckReal(r.demand[i], "a demand value");
}

[[maybe_unused]] void Check(const BatchRecord& r, const TokenValues& v, std::string_view text)
{
    CheckParameters(r, v);
    CheckPattern(r, v);
    v.CheckReal(r.safetyStock, "the safety stock");
    Expect(r.tag.size() <= 3 && r.tag.find_first_of("\r\n") == std::string::npos, "tag \"" + r.tag + "\"");
    Expect(text.find(r.tag) != std::string_view::npos, "tag not in the input");
    Expect(PolicyCodeOfTag(r.tag) == r.policyCode, "policy code of \"" + r.tag + "\"");
}

[[maybe_unused]] void Check(const FromInputRecord& r, const TokenValues& v, std::string_view)
{
    CheckParameters(r, v);
    CheckPattern(r, v);
}

[[maybe_unused]] void Check(const PartialInputRecord& r, const TokenValues& v, std::string_view)
{
    CheckParameters(r, v);
    v.CheckReal(r.meanLevel, "the mean level");
    v.CheckReal(r.amplitude, "the amplitude");
}

// A quoted text with its escapes \xNN undone; a message holds no other backslash.
std::string Unescaped(const std::string& shown)
{
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '\\') {
            Expect(static_cast<unsigned char>(shown[i]) >= 0x20 && shown[i] != '\x7f', "a control character shown");
            text += shown[i];
            continue;
        }
        Expect(i + 3 < shown.size() && shown[i + 1] == 'x', "a backslash that is no escape");
        text += static_cast<char>(std::stoi(shown.substr(i + 2, 2), nullptr, 16));
        i += 3;
    }
    return text;
}

// The one failure a reader may end with: an input error that says where, and quotes a
// token it was given.
void CheckInputError(const FileError& e, const std::string& file, std::string_view text, int lines)
{
    const std::string message = e.what();
    const bool input = e.fault() == FileFault::InvalidNumericInput ||
                       (TORIX_FUZZ_COMMAND == 0 && e.fault() == FileFault::UnknownPolicyTag);
    Expect(input, "not an input error: " + message);
    Expect(message.rfind(FileFaultText(e.fault()), 0) == 0, "message: " + message);
    const std::size_t place = message.rfind(" (" + file + ", line ");
    Expect(place != std::string::npos, "no place: " + message);
    Expect(std::atoi(message.c_str() + place + file.size() + 9) <= lines, "line beyond the input: " + message);
    const std::size_t open = message.find('"');
    std::string quoted = Unescaped(message.substr(open + 1, message.rfind('"', place) - open - 1));
    if (quoted.size() > 3 && quoted.ends_with("..."))
        quoted.resize(quoted.size() - 3);
    Expect(text.find(quoted) != std::string_view::npos, "quotes what it was not given: " + message);
}

template <class Record>
void ReadAll(Record (*read)(RecordReader&), const std::string& file, std::string_view text)
{
    const TokenValues values(text);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const InputFile opened(file);
    RecordReader input(opened);
    int records = 0;
    try {
        for (int k = 1;; ++k) {
            input.BeginRecord(k);
            if (input.AtEnd())
                break;
            const Record record = read(input);
            Check(record, values, text);
            // Each record begins on a line of its own.
            Expect(++records <= lines, "more records than lines");
            Expect(input.Line() <= lines, "a line beyond the input");
        }
        Expect(input.AtEnd(), "the end did not stay");
    } catch (const FileError& e) {
        CheckInputError(e, file, text, lines);
    }
}

// An in-memory file for the inputs, opened by name as the commands open theirs.
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MemoryFile file("torix-fuzz-input");
    file.Hold({reinterpret_cast<const char*>(data), size});
    const std::string_view text = FileText(data, size);
#if TORIX_FUZZ_COMMAND == 0
    ReadAll(ReadBatchRecord, file.name, text);
#elif TORIX_FUZZ_COMMAND == 1
    ReadAll(ReadFromInputRecord, file.name, text);
#else
    ReadAll(ReadPartialInputRecord, file.name, text);
#endif
    return 0;
}
