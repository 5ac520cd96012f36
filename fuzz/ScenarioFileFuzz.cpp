// libFuzzer target: scenario files as --scenario and the window read them. The bytes are the
// file; they are parsed as a text, and read from a file as the command-line tool reads them.
// Either may only refuse (ScenarioFileError, FileError); what they do obeys the rules written
// out here:
//   - a file is refused unless its first line, blanks and tabs around it aside, is
//     "TORIX scenario 1";
//   - reading the file refuses what the parser refuses, and more only beyond the caps (more
//     than 16 MiB, a line of more than 1 MiB); what it accepts is what the parser gives;
//   - an accepted scenario, written out again and parsed, is the same scenario, but for a
//     fill-rate target, which is written with 18 decimals: the same to within half a unit of
//     the 18th (a target below 1e-5 thus loses digits), and the same text when written again.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/ScenarioFile.h"
#include "app/ScenarioFileReading.h"
#include "batch/FileError.h"
#include "FuzzChecks.h"
#include "MemoryFile.h"

namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// The outcome of one reading: the scenario, or the refusal's message.
struct Outcome {
    bool accepted = false;
    ScenarioText scenario;
    std::string message;
};

template <class Read>
Outcome Try(Read read)
{
    Outcome o;
    try {
        o.scenario = read();
        o.accepted = true;
    } catch (const ScenarioFileError& e) {
        o.message = e.what();
    } catch (const FileError& e) {
        Fail(std::string("a file in memory could not be read: ") + e.what());
    }
    return o;
}

bool WithinCaps(std::string_view text)
{
    if (text.size() > kMaxFileBytes)
        return false;
    std::size_t line = 0;
    for (const char c : text)
        if (c == '\n')
            line = 0;
        else if (++line > kMaxLineBytes)
            return false;
    return true;
}

bool BeginsAsAScenario(std::string_view text)
{
    std::string_view first = text.substr(0, text.find('\n'));
    if (first.ends_with('\r'))
        first.remove_suffix(1);
    while (!first.empty() && (first.front() == ' ' || first.front() == '\t'))
        first.remove_prefix(1);
    while (!first.empty() && (first.back() == ' ' || first.back() == '\t'))
        first.remove_suffix(1);
    return first == "TORIX scenario 1";
}

bool SameBesideTheTarget(const ScenarioText& a, const ScenarioText& b)
{
    return a.fields == b.fields && a.policy == b.policy && a.rule == b.rule && a.pattern == b.pattern &&
           a.requirements == b.requirements && a.uniforms == b.uniforms && a.demandModel == b.demandModel &&
           a.unmet == b.unmet && a.fillRateTarget.has_value() == b.fillRateTarget.has_value();
}

bool Same(const ScenarioText& a, const ScenarioText& b)
{
    return SameBesideTheTarget(a, b) && a.fillRateTarget == b.fillRateTarget;
}

// A file in memory, opened by name as the command-line tool opens it.
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MemoryFile file("torix-fuzz-scenario");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Outcome parsed = Try([&] { return ParseScenarioFile(text, "f"); });
    if (parsed.accepted)
        Expect(BeginsAsAScenario(text), "a file without the version line was accepted");

    file.Hold(text);
    const Outcome read = Try([&] { return ReadScenarioFile(file.name, nullptr); });
    if (WithinCaps(text)) {
        Expect(read.accepted == parsed.accepted, "the file read and the text parsed disagree: " + read.message +
                                                     " / " + parsed.message);
        Expect(!read.accepted || Same(read.scenario, parsed.scenario), "the file read is another scenario");
    } else {
        Expect(!read.accepted, "a file beyond the caps was accepted");
    }
    if (!parsed.accepted)
        return 0;
    const Outcome again = Try([&] { return ParseScenarioFile(ScenarioFileText(parsed.scenario), "f"); });
    Expect(again.accepted, "a scenario written out was refused: " + again.message);
    Expect(SameBesideTheTarget(again.scenario, parsed.scenario), "a scenario written out and read is another");
    if (parsed.scenario.fillRateTarget) {
        const Real written = *again.scenario.fillRateTarget, typed = *parsed.scenario.fillRateTarget;
        Expect(written - typed <= 5e-19L && typed - written <= 5e-19L, "a fill-rate target written out is another");
        Expect(ScenarioFileText(again.scenario) == ScenarioFileText(parsed.scenario),
               "a fill-rate target written out twice gives two texts");
    }
    return 0;
}
