// torix-cli: one subcommand per window command, so every command can be scripted.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <iostream>
#include <limits>
#include <map>
#include <unistd.h>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "app/InputFields.h"
#include "app/ScenarioFileReading.h"
#include "app/Version.h"
#include "cli/CommandMonitor.h"
#include "cli/CompareCommand.h"
#include "batch/FileCommandSettings.h"
#include "batch/MergeParts.h"
#include "cli/SweepCommand.h"
#include "cli/CommandInputs.h"
#include "cli/Commands.h"
#include "model/InputReader.h"
#include "model/NumberText.h"
#include "model/Policies.h"
#include "model/ServiceGoal.h"

namespace {

// In kPolicies order. The list is both the default of --policies and the set of words its check
// accepts, so an entry added to the table reaches the options by itself.
std::vector<std::string> PolicyNames()
{
    std::vector<std::string> names;
    for (const Policy& p : kPolicies)
        names.emplace_back(p.name);
    return names;
}

// Where CLI11 puts what it parses. The options are bound by reference to these members, so the
// object must stay in place from the Add functions until the parse is over. Subcommands share the
// members, which works because main requires exactly one subcommand. A member alone does not tell
// whether its option was given; InputsOf and RequestOf ask the option's count where that matters.
struct Parsed {
    // A std::map leaves its elements in place when others are added, so the references AddFields
    // takes into it stay valid; a growing vector would move them.
    std::map<Field, std::string> texts;
    // Kept per subcommand because commands with the same field share its text above, while each
    // has an option of its own with its own count.
    std::map<std::pair<std::string, Field>, CLI::Option*> given;  // (subcommand, field) -> option
    std::string policy, pattern, requirements;
    std::string distribution, evaluations, curve, plan;
    std::string scenario;                                // a scenario file to start from
    // Copied into a request only when --jobs was given, so this 1 does not stand for an omitted
    // option.
    int jobs = 1;
    bool quiet = false;
    std::string part;                                    // "K/M"
    std::string uniforms;                                // --rng
    std::string demandModel;                             // --demand
    std::string unmet;                                   // --unmet
    std::optional<Real> fillRateTarget;                  // optimize --service fill-rate TARGET
    std::string mergeOutput;
    std::vector<std::string> partFiles;
    bool intervals = false;
    RunRepeats repeats;                                 // run
    bool extended = false;
    bool json = false;                                  // run, optimize, eoq, instance
    // Every policy to begin with; --policies replaces the whole list.
    std::vector<std::string> policies = PolicyNames();  // compare, sweep
    bool optimize = false;                              // compare
    std::string table;                                  // compare
    std::string filePrecision;                          // the file commands' --precision
};

// "K/M" with 1 <= K <= M; none for any other text.
std::optional<PartOfSplit> PartOf(const std::string& text)
{
    PartOfSplit part;
    const char* end = text.data() + text.size();
    // For 3/4 this stores 3 and stops at the slash, and the second call stores 4 and stops at the
    // end. A text with no slash, such as 3, stops at `end` at once and is refused.
    auto [slash, error] = std::from_chars(text.data(), end, part.number);
    if (error != std::errc() || slash == end || *slash != '/')
        return std::nullopt;
    auto [last, error2] = std::from_chars(slash + 1, end, part.count);
    // 3/4x leaves `last` short of the end, and 0/4 and 5/4 fail the range. 4/4 is accepted as the
    // last part.
    if (error2 != std::errc() || last != end || part.number < 1 || part.number > part.count)
        return std::nullopt;
    return part;
}

// Merges part files into the result file; the exit status and message are those of the run.
// Ctrl-C and SIGTERM stop it as they stop the other commands.
int Merge(const std::vector<std::string>& partFiles, const std::string& output)
{
    CommandProgress progress;
    try {
        // Lives as long as the try block, so it has ended before a catch block writes its message.
        const CommandMonitor monitor(progress);
        // A failure can come back as a text or as an exception; both end with status 1 and the
        // message on standard error.
        if (const auto failure = MergeParts(partFiles, output, progress)) {
            std::cerr << *failure << '\n';
            return 1;
        }
    } catch (const CommandCancelled& e) {
        std::cerr << e.what() << '\n';
        return kCancelledStatus;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

// The options of the inputs that the commands of `use` take (model/Parameters.h).
void AddFields(CLI::App* sub, Parsed& parsed, OptionUse use)
{
    // An input marked for all commands goes to window and file commands alike, the others only to
    // their own kind. operator[] creates the empty text that the option is bound to, so `texts`
    // also has entries for inputs that were not given.
    for (const Parameter& p : kParameters)
        if (p.use == use || (p.use == OptionUse::AllCommands && use != OptionUse::None))
            parsed.given[{sub->get_name(), FieldOf(p.input)}] =
                sub->add_option(std::string(p.option), parsed.texts[FieldOf(p.input)], std::string(p.help));
}

void AddPatternOption(CLI::App* sub, Parsed& parsed)
{
    // Stored as one string; InputsOf splits it into words after the parse.
    sub->add_option("--pattern", parsed.pattern, "the N pattern values, typed into the pattern grid");
}

// The options of the window's inputs, with a scenario file to start from.
void AddScenarioFields(CLI::App* sub, Parsed& parsed)
{
    // Only the name is stored here. InputsOf reads the file once the parse is over, so the other
    // options win over it wherever they stand on the command line.
    sub->add_option("--scenario", parsed.scenario,
                    "a scenario file to start from (the other options then change it)");
    AddFields(sub, parsed, OptionUse::WindowCommands);
}

// An option that names one of a few values (model/DemandSource.h).
template <class Option>
void AddChoice(CLI::App* sub, const Option& option, std::string& text)
{
    // These names are the words CLI11 accepts, so InputsOf can dereference the result of Named for
    // an option that was given.
    std::vector<std::string> names;
    for (const auto& choice : option.choices)
        names.emplace_back(choice.name);
    // The help takes the first entry of the table as the default, so reordering the choices
    // changes what users are told.
    sub->add_option(std::string(option.option), text,
                    std::string(option.help) + ": " + option.NameList() + " (default " +
                        std::string(option.choices[0].name) + ")")
        ->check(CLI::IsMember(names));
}

// run: replications and a precision target (core/Replications.h).
void AddRepeatOptions(CLI::App* sub, RunRepeats& repeats)
{
    // A count of 0 or below is refused during the parse, before anything runs.
    sub->add_option("--replications", repeats.replications,
                    "runs on independent random numbers, reported as their means with 95 % half-widths "
                    "(replication 1 is the plain run)")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    // The validator comes before the callback, so a text that PrecisionTargetOf cannot read ends
    // the parse, and precisionTarget stays empty only when the option is absent. The limit in the
    // help follows kMaxDoublings: a value of 3 would show 1 << 3, or 8 times.
    sub->add_option_function<std::string>(
           "--precision",
           [&repeats](const std::string& text) { repeats.precisionTarget = PrecisionTargetOf(text); },
           "double the run length until the Total Cost half-width is within this share of it (1% or 0.01), "
           "at most " + std::to_string(1 << RunRepeats::kMaxDoublings) + " times the run length")
        ->check(CLI::Validator(
            [](std::string& text) { return PrecisionTargetOf(text) ? "" : "expected a share above 0 and up to 1, or a percentage such as 1%"; },
            "SHARE|P%"));
}

// optimize --service fill-rate TARGET: the smallest safety stock whose fill rate reaches the
// target, instead of the cost-optimal one (core/LongRun.h, OptimizeFillRate).
void AddServiceOption(CLI::App* sub, std::optional<Real>& target)
{
    // The callback takes a copy, since it runs during the parse when this local string is gone.
    // `target` is held by reference and must outlive the parse.
    const std::string fillRate(kServiceOption.NameOf(ServiceGoal::FillRate));
    sub->add_option_function<std::vector<std::string>>(
           std::string(kServiceOption.option),
           [&target, fillRate](const std::vector<std::string>& words) {
               // expected(2) below has CLI11 refuse any other number of words, so both elements
               // exist here.
               Real share = 0;
               // A ValidationError is a CLI::ParseError, so main reports it like any other bad
               // option, with status 2.
               if (words[0] != fillRate)
                   throw CLI::ValidationError("--service", "the service measure is " + fillRate + ", not " + words[0]);
               if (!ParseReal(words[1], share))  // its range is the optimizer's to check
                   throw CLI::ValidationError("--service", "the fill-rate target must be a number, not " + words[1]);
               // Reached only when both words have passed, so a refused option leaves no target
               // behind.
               target = share;
           },
           fillRate + " TARGET: instead of the cost, the smallest safety stock (to 0.01 units) whose fill rate "
           "reaches TARGET (above 0, at most 1), found on one demand by doubling steps then bisection")
        ->expected(2)
        ->type_name(fillRate + " TARGET");
}

// The subcommands of the window's buttons that need no input file.
void AddWindowCommands(CLI::App& app, Parsed& parsed)
{
    // The names are matched again in the loop to choose the options, and InputsOf, RequestOf and
    // main match them by the same text, so a renamed command needs those tests changed as well.
    const char* windowCommands[][2] = {
        {"run", "long-run performance of the selected policy (Run)"},
        {"optimize", "cost-optimal safety stock (Optimize)"},
        {"eoq", "economic order quantity into S-s (EOQ)"},
        {"instance", "one lot-sizing rule on the instance grid (Run instance)"},
        {"scenario", "write the scenario file of the window the options set up"},
    };
    for (auto& [name, help] : windowCommands) {
        CLI::App* sub = app.add_subcommand(name, help);
        AddScenarioFields(sub, parsed);
        // The check lets only names from kPolicies through, which is why InputsOf can dereference
        // the result of PolicyNamed.
        sub->add_option("--policy", parsed.policy, "policy: " + PolicyNameList())
            ->check(CLI::IsMember(PolicyNames()));
        AddPatternOption(sub, parsed);
        sub->add_option("--requirements", parsed.requirements,
                        "the T requirements, typed into the instance grid");
        // `name` is a pointer to characters; the string_view makes == compare the text, where two
        // pointers would be compared by address.
        if (std::string_view(name) == "run" || std::string_view(name) == "optimize" ||
            std::string_view(name) == "scenario") {
            AddChoice(sub, kUniformOption, parsed.uniforms);
            AddChoice(sub, kDemandOption, parsed.demandModel);
        }
        if (std::string_view(name) == "run" || std::string_view(name) == "optimize" ||
            std::string_view(name) == "scenario")
            AddChoice(sub, kUnmetOption, parsed.unmet);
        // optimize gets the same option further down. Both write to one fillRateTarget, which
        // InputsOf passes on for these two commands only.
        if (std::string_view(name) == "scenario")
            AddServiceOption(sub, parsed.fillRateTarget);
        if (std::string_view(name) == "run" || std::string_view(name) == "optimize") {
            sub->add_option("--distribution", parsed.distribution,
                            "write the net-stock distribution (level, count, share) as tab-separated text (- for standard "
                            "output)");
            sub->add_option("--jobs", parsed.jobs,
                            "1: the run draws its demand on its own thread; more: on a second thread "
                            "too (default: the number of cores)")
                ->check(CLI::Range(1, kMaxJobs));
            sub->add_flag("--intervals", parsed.intervals,
                          "after the results, each figure's 95 % half-width by batch means within the run");
            sub->add_flag("--extended", parsed.extended,
                          "after the other lines, the fill rate (the share of demand met from stock on hand)");
        }
        // The output of scenario is itself a file to be read back, so it has no JSON form.
        if (std::string_view(name) != "scenario")
            sub->add_flag("--json", parsed.json,
                          "instead of the lines, one JSON object: the version, the inputs read, the demand's "
                          "source and every figure with all its bits (exact decimal, hexadecimal and float64)");
        if (std::string_view(name) == "run")
            AddRepeatOptions(sub, parsed.repeats);
        if (std::string_view(name) == "optimize") {
            sub->add_option("--evaluations", parsed.evaluations,
                            "write each safety stock and S-s evaluated, with its cost, as tab-separated text (- for "
                            "standard output)");
            AddServiceOption(sub, parsed.fillRateTarget);
            sub->add_option("--curve", parsed.curve,
                            "also run 21 safety stocks around the one found, on the same demand, and write "
                            "their costs as tab-separated text (- for standard output)");
        }
        if (std::string_view(name) == "instance")
            sub->add_option("--plan", parsed.plan,
                            "write the plan (period, requirement, order, start and end inventory) as "
                            "tab-separated text (- for standard output)");
    }
}

// The options of a command that runs several policies on one scenario: the window's inputs,
// the pattern, the demand's source, and the policies (all of them unless named).
void AddPoliciesScenarioOptions(CLI::App* sub, Parsed& parsed, const std::string& policiesHelp)
{
    // compare and sweep both come through here, so a scenario file, a pattern and the choices of
    // demand mean the same to each.
    AddScenarioFields(sub, parsed);
    AddPatternOption(sub, parsed);
    AddChoice(sub, kUniformOption, parsed.uniforms);
    AddChoice(sub, kDemandOption, parsed.demandModel);
    AddChoice(sub, kUnmetOption, parsed.unmet);
    // With the delimiter each name between commas becomes a value of its own and is checked by
    // itself, so one unknown name refuses the whole list.
    sub->add_option("--policies", parsed.policies, policiesHelp + ", separated by commas (default: all)")
        ->delimiter(',')
        ->check(CLI::IsMember(PolicyNames()));
}

std::vector<int> PolicyCodesOf(const Parsed& parsed)
{
    // Follows the order the user gave, and a name given twice yields its code twice. The names
    // come from kPolicies or have passed the IsMember check, so PolicyNamed finds each.
    std::vector<int> codes;
    for (const std::string& name : parsed.policies)
        codes.push_back(PolicyNamed(name)->code);
    return codes;
}

// compare: the policies on the same demand.
CLI::App* AddCompare(CLI::App& app, Parsed& parsed)
{
    CLI::App* sub = app.add_subcommand(
        "compare", "the policies on the same demand, each Total Cost against the best with a paired half-width");
    AddPoliciesScenarioOptions(sub, parsed, "the policies compared");
    sub->add_flag("--optimize", parsed.optimize,
                  "each policy at its own fractile safety stock (Optimize) instead of the safety stock given");
    sub->add_option("--table", parsed.table, "write the table as tab-separated text with a header line (- for standard output)");
    return sub;
}

CompareRequest CompareRequestOf(const Parsed& parsed)
{
    // Carries only the choices of compare itself; main hands the scenario's texts to RunCompare
    // separately. An omitted --table leaves tableFile empty.
    CompareRequest request;
    request.policies = PolicyCodesOf(parsed);
    request.at = parsed.optimize ? CompareAt::FractileSafetyStock : CompareAt::ScenarioSafetyStock;
    request.tableFile = parsed.table;
    return request;
}

// The file-driven subcommands.
void AddFileCommands(CLI::App& app, Parsed& parsed)
{
    // These commands have no --scenario, so InputsOf starts from an empty ScenarioText for them
    // and the options are the only source of texts.
    const char* fileCommands[][2] = {
        {"batch", "Run batch: one result line per record of the input file"},
        {"run-from-input", "Run from input: three policies per instance"},
        {"opt-partial", "Opt from partial input: spread optimization on generated patterns"},
    };
    for (auto& [name, help] : fileCommands) {
        CLI::App* sub = app.add_subcommand(name, help);
        AddFields(sub, parsed, OptionUse::FileCommands);
        sub->add_option("--jobs", parsed.jobs, "records computed at once, 1 to 1024 (default: the number of cores)")
            ->check(CLI::Range(1, kMaxJobs));
        AddChoice(sub, kUniformOption, parsed.uniforms);
        AddChoice(sub, kDemandOption, parsed.demandModel);
        AddChoice(sub, kUnmetOption, parsed.unmet);
        // The pointer is kept for excludes below: CLI11 then refuses a part together with
        // half-widths, whichever comes first on the command line.
        CLI::Option* part =
            sub->add_option("--part", parsed.part,
                            "K/M: compute only part K of M of the records; --output is then a part file "
                            "for merge")
                ->check(CLI::Validator(
                    [](const std::string& text) { return PartOf(text) ? "" : "expected K/M with 1 <= K <= M"; },
                    "K/M"));
        // --precision is the old name, kept for one version: on run it is a precision target.
        sub->add_option("--half-widths,--precision", parsed.filePrecision,
                        "also write the 95 % half-width of every figure of every result line as tab-separated "
                        "text (the result file stays as it is; - for standard output); --precision is its "
                        "old name, to be removed")
            ->excludes(part);
    }
}

// sweep: the options of run, with the factors and policies of the design.
CLI::App* AddSweepCommand(CLI::App& app, Parsed& parsed, SweepOptions& sweep)
{
    // The sweep's own options write straight into `sweep`, while the policies arrive as names in
    // `parsed`, and main turns them into codes after the parse.
    CLI::App* sub = app.add_subcommand(
        "sweep", "every combination of the levels of some inputs, for each policy: a tab-separated row each");
    AddPoliciesScenarioOptions(sub, parsed, "the policies of each point");
    sub->add_option("--vary", sweep.vary,
                    "NAME=LOW:HIGH:STEP, NAME=LOW:HIGH or NAME=V1,V2,...: an input and its levels (repeat for "
                    "more factors; the first varies slowest)")
        ->required();
    sub->add_flag("--optimize", sweep.optimize, "each policy at its fractile safety stock, as optimize reports it");
    // hardware_concurrency may return 0 when the number is not known; the clamp makes that 1 and
    // holds a large machine to kMaxJobs. Set before the parse, so it stays when --jobs is omitted.
    sweep.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kMaxJobs)));
    sub->add_option("--jobs", sweep.jobs, "design points computed at once (default: the number of cores)")
        ->check(CLI::Range(1, kMaxJobs));
    // Kept for needs(table) below, which refuses --part without --table. A table named - passes
    // the parse and is refused by RunSweep.
    CLI::Option* table =
        sub->add_option("--table", sweep.table, "write the table to this file instead of standard output (-: standard output)");
    // The callback sees only a text that the check has accepted, so `part` is empty only when the
    // option was not given.
    sub->add_option_function<std::string>(
           "--part", [&sweep](const std::string& text) { sweep.part = PartOf(text); },
           "K/M: compute only part K of M of the design's points; --table is then a part file for merge")
        ->check(CLI::Validator(
            [](const std::string& text) { return PartOf(text) ? "" : "expected K/M with 1 <= K <= M"; }, "K/M"))
        ->needs(table);
    return sub;
}

// Reads texts of inputs through the shared reader, so a text that is no number of its input's
// kind is refused before anything runs, named as `door` names it: the options given, or the
// keys a scenario file gives that no option replaces (the file's name first).
void ReadTexts(const std::map<Field, std::string>& texts, const std::vector<std::string>* pattern,
               const std::vector<std::string>* requirements, Door door)
{
    // The values read are dropped: the calls are made for the InputError they throw on a bad text.
    // An input that is neither a real nor a whole number passes unread.
    for (const auto& [field, text] : texts) {
        const Parameter& p = *ParameterOf(field);
        if (p.kind == ValueKind::Real)
            ReadReal(p.input, text, door);
        else if (p.kind == ValueKind::WholeNumber)
            ReadWhole(p.input, text, door);
    }
    const bool option = door == Door::CommandLine;
    // A null list means there is nothing to check, which the loop condition tests before asking
    // for the size. Values are counted from 1, so index 2 of --pattern is reported as "--pattern,
    // value 3".
    const auto readValues = [door](const std::vector<std::string>* values, const std::string& name) {
        for (std::size_t i = 0; values && i < values->size(); ++i)
            ReadNamedReal(name + ", value " + std::to_string(i + 1), (*values)[i], door);
    };
    readValues(pattern, option ? "--pattern" : "pattern");
    readValues(requirements, option ? "--requirements" : "requirements");
}

void ReadScenarioFileTexts(const std::string& file, const std::map<Field, std::string>& texts,
                           const std::vector<std::string>* pattern, const std::vector<std::string>* requirements)
{
    // The reader names the key but does not know the file, so the file's name is put in front
    // here.
    try {
        ReadTexts(texts, pattern, requirements, Door::ScenarioFile);
    } catch (const InputError& e) {
        // The new error keeps the input of the one caught, so code that asks for input() still
        // gets it; an error that had none stays without.
        if (e.input())
            throw InputError(file + ": " + e.what(), *e.input());
        throw InputError(file + ": " + e.what());
    }
}

// N follows a typed pattern where N was not given, and a pattern that disagrees with a given
// N is refused: the pattern and N of --pattern and --N, else of the scenario file.
void FollowPattern(ScenarioText& given, bool patternOption, bool lengthOption, bool fileHasLength,
                   const std::string& scenarioFile)
{
    // Runs after InputsOf has laid the options over the file, so the pattern and N in `given` are
    // the ones that won and the flags tell where they came from. Without a pattern N is left as it
    // is.
    if (!given.pattern)
        return;
    const std::string fileName = "the scenario file " + scenarioFile;
    // The file's N counts only when no --pattern replaces the file's pattern. With N = 4 in the
    // file and 6 values in --pattern, lengthGiven is false and N becomes 6. With --N 4 as well,
    // givenN is 4 and the two disagree.
    const bool lengthGiven = lengthOption || (fileHasLength && !patternOption);
    std::optional<int> givenN;
    if (lengthGiven) {
        int n = 0;
        if (!ParseInteger(given.fields[Input::PatternLength], n))
            return;  // the command refuses the text itself, naming it
        givenN = n;
    }
    // The names show the user which side to change, for example --N against the pattern of a
    // scenario file.
    const std::string patternName = patternOption ? "--pattern" : "the pattern of " + fileName;
    const std::string lengthName = lengthOption ? "--N" : "N of " + fileName;
    // With no givenN the number of pattern values becomes N. The result is written back as plain
    // digits over any text that was there.
    given.fields[Input::PatternLength] =
        std::to_string(*PatternLengthOf(givenN, given.pattern->size(), patternName, lengthName));
}

// The texts that the options of subcommand `sub` (and the scenario file they name) give,
// each read through the shared reader before anything runs.
CommandTexts InputsOf(const CLI::App* sub, const Parsed& parsed)
{
    // Goes in steps: read the file, check the option texts, check the file texts that remain, lay
    // the options over the file, then settle N. The checks come before the merge because a merged
    // text no longer tells whether an option or the file gave it, and the message has to say so.
    const std::string command = sub->get_name();
    ScenarioText given;
    if (!parsed.scenario.empty()) {
        CommandProgress progress;  // Ctrl-C and SIGTERM stop the reading (a FIFO with no writer)
        const CommandMonitor monitor(progress);
        given = ReadScenarioFile(parsed.scenario, &progress);
    }
    // Taken before the merge; afterwards an N from --N would look as if the file had given it.
    const bool fileHasLength = given.fields.contains(Input::PatternLength);
    // Holds only the options of this command that were on the command line. Without the count test
    // the empty texts of omitted options would replace the file's values.
    std::map<Field, std::string> givenTexts;
    for (const auto& [field, text] : parsed.texts)
        if (auto it = parsed.given.find({command, field}); it != parsed.given.end() && it->second->count() > 0)
            givenTexts[field] = text;
    const std::vector<std::string> patternWords = Words(parsed.pattern), requirementWords = Words(parsed.requirements);
    // A list that was not given goes in as a null pointer, so only real input is checked.
    ReadTexts(givenTexts, parsed.pattern.empty() ? nullptr : &patternWords,
              parsed.requirements.empty() ? nullptr : &requirementWords, Door::CommandLine);
    // A key that an option replaces is left out, so a bad text in the file does not stop a command
    // that overrides it.
    std::map<Field, std::string> fileTexts;
    for (const auto& [input, text] : given.fields)
        if (!givenTexts.contains(FieldOf(input)))
            fileTexts[FieldOf(input)] = text;
    // The lists follow the same rule: the file's pattern is checked only when --pattern does not
    // take its place. Without a scenario file the name is empty, but then there are no texts to
    // refuse either.
    ReadScenarioFileTexts(parsed.scenario, fileTexts, given.pattern && parsed.pattern.empty() ? &*given.pattern : nullptr,
                          given.requirements && parsed.requirements.empty() ? &*given.requirements : nullptr);
    // From here on `given` is the file with the options over it; a field that neither gave stays
    // absent.
    for (const auto& [field, text] : givenTexts)
        given.fields[ParameterOf(field)->input] = text;
    // The conditional chooses the member to assign: the rule for instance, the long-run policy for
    // every other command. The member not chosen keeps what the file gave.
    if (!parsed.policy.empty())
        (command == "instance" ? given.rule : given.policy) = PolicyNamed(parsed.policy)->code;
    // The file commands have no --pattern or --requirements: asking CLI11 for the count
    // of an option a subcommand lacks throws.
    auto option = [sub](const char* name) {
        // Gives null for an option the subcommand does not have, which then counts as not given.
        const CLI::Option* o = sub->get_option_no_throw(name);
        return o != nullptr && o->count() > 0;
    };
    if (option("--pattern"))
        given.pattern = patternWords;
    if (option("--requirements"))
        given.requirements = requirementWords;
    FollowPattern(given, option("--pattern"), givenTexts.contains(Field::PatternLength), fileHasLength,
                  parsed.scenario);
    // data() is passed on as a C string, so the option names in these tables must end in a zero
    // character, as string literals do. The choices are set only when given, which leaves the
    // file's choice standing otherwise.
    if (option(kUniformOption.option.data()))
        given.uniforms = *kUniformOption.Named(parsed.uniforms);
    if (option(kDemandOption.option.data()))
        given.demandModel = *kDemandOption.Named(parsed.demandModel);
    if (option(kUnmetOption.option.data()))
        given.unmet = *kUnmetOption.Named(parsed.unmet);
    // Without --service a target from the scenario file stays; with it the option's target
    // replaces the file's.
    if ((command == "optimize" || command == "scenario") && parsed.fillRateTarget)
        given.fillRateTarget = parsed.fillRateTarget;
    return WindowTexts(given);
}

// The request of a window command or file command from the parsed options of `sub`.
CommandRequest RequestOf(const CLI::App* sub, const Parsed& parsed)
{
    CommandRequest request;
    request.command = sub->get_name();
    request.inputs = InputsOf(sub, parsed);
    // Tested by count because parsed.jobs starts at 1: copying it always would turn an omitted
    // --jobs into a request for one job.
    if (const CLI::Option* jobs = sub->get_option_no_throw("--jobs"); jobs != nullptr && jobs->count() > 0)
        request.jobs = parsed.jobs;
    // Only the file commands have this option. The validator has already accepted the text, so
    // PartOf gives a value here.
    if (const CLI::Option* part = sub->get_option_no_throw("--part"); part != nullptr && part->count() > 0)
        request.part = PartOf(parsed.part);
    // These are copied without asking whether the command has the option: for one it lacks,
    // `parsed` still holds the initial value, an empty name or false.
    request.distributionFile = parsed.distribution;
    request.evaluationsFile = parsed.evaluations;
    request.curveFile = parsed.curve;
    request.planFile = parsed.plan;
    request.intervals = parsed.intervals;
    if (request.command == "run")
        request.repeats = parsed.repeats;
    request.extended = parsed.extended;
    request.json = parsed.json;
    request.filePrecisionFile = parsed.filePrecision;
    // The progress line is rewritten in place, which makes sense only on a terminal, so it is left
    // out when standard error goes to a file or a pipe.
    request.showProgress = !parsed.quiet && isatty(STDERR_FILENO) == 1;
    return request;
}

}  // namespace

int main(int argc, char** argv)
{
    // Comes first, before any CommandMonitor exists; without it Ctrl-C would not stop a command in
    // the way cli/WindowSession.h describes.
    BlockStopSignals();
    // A write beyond the file size limit (ulimit -f) then fails with EFBIG, reported like a full
    // disk, instead of ending the program in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"TORIX command-line tool: runs the window's commands"};
    // Exactly one subcommand, which is what makes front() after the parse valid and lets the
    // commands share `parsed`.
    app.require_subcommand(1);
    // Lets --quiet stand after the subcommand's name too. Subcommands take this setting over when
    // they are created, so it has to come before the Add functions.
    app.fallthrough();
    app.set_version_flag("--version", "torix-cli " + std::string(kTorixVersion));
    // Declared ahead of the options and alive until the end of main, since they hold references
    // into it.
    Parsed parsed;
    app.add_flag("--quiet", parsed.quiet, "no progress line on standard error");
    AddWindowCommands(app, parsed);
    // The pointers of compare, sweep and merge are kept to recognise the chosen subcommand below.
    CLI::App* compare = AddCompare(app, parsed);
    AddFileCommands(app, parsed);
    SweepOptions sweepOptions;
    CLI::App* sweep = AddSweepCommand(app, parsed, sweepOptions);
    CLI::App* merge = app.add_subcommand(
        "merge", "merge the part files of a file command run with --part into its result file");
    const Parameter& output = ParameterOf(Input::OutputFile);
    merge->add_option(std::string(output.option), parsed.mergeOutput, std::string(output.help))->required();
    // A name without dashes makes this a positional argument, so the part files are simply listed.
    merge->add_option("parts", parsed.partFiles, "the part files, in any order")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive as a ParseError, with exit code 0. CLI11 has a code of
        // its own for each kind of error; all of them become 2 here.
        return app.exit(e) == 0 ? 0 : 2;
    }

    const CLI::App* sub = app.get_subcommands().front();
    // Leaves before InputsOf, since merge has no scenario or inputs to read.
    if (sub == merge)
        return Merge(parsed.partFiles, parsed.mergeOutput);
    CommandRequest request;
    try {
        // These three need only the texts: compare and sweep have requests of their own, and
        // scenario just writes the texts back as a file.
        if (sub == compare || sub == sweep || sub->get_name() == "scenario")
            request.inputs = InputsOf(sub, parsed);
        else
            request = RequestOf(sub, parsed);
        if (sub->get_name() == "scenario") {
            // Comes after InputsOf, whose monitor handles the stop signals while the scenario file
            // is read and has ended by now.
            EndOnStopSignals();
            std::cout << ScenarioFileOf(request.inputs);
            return 0;
        }
    } catch (const CommandCancelled& e) {
        // Reached when a stop signal ends the reading of the scenario file.
        std::cerr << e.what() << '\n';
        return kCancelledStatus;
    } catch (const std::exception& e) {
        // A bad number, an unreadable scenario file or a pattern that disagrees with N ends with
        // 1, apart from the 2 of a command line that CLI11 refuses.
        std::cerr << e.what() << '\n';
        return 1;
    }
    if (sub == compare)
        return RunCompare(request.inputs, CompareRequestOf(parsed), std::cout, std::cerr);
    if (sub == sweep) {
        // Done only now because the names are known after the parse; the other sweep options were
        // filled in by it directly.
        sweepOptions.policies = PolicyCodesOf(parsed);
        return RunSweep(request.inputs, sweepOptions, std::cout, std::cerr);
    }
    // Takes the commands that are left, those of the window except scenario and the file commands,
    // whose whole request RequestOf has built.
    return RunCommand(request, std::cout, std::cerr);
}
