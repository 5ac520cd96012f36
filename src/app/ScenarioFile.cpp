/*
 * Converts a scenario between three forms: the window's controls, the ScenarioText structure and
 * the text of a file. Capturing copies the controls, after which the model choices, which are no
 * controls, are added separately; writing then puts out just the parts that are set. Parsing goes
 * line by line, checks the version line first and hands every later key and value to a reader that
 * refuses repeats. A part that is unset means the key was left out, and the choices fall back to
 * their defaults there.
 */
#include "app/ScenarioFile.h"

#include <algorithm>
#include <set>

#include "app/InputFields.h"
#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

constexpr std::string_view kFormatName = "TORIX scenario";

// A text without the blanks and tabs around it, as a string of its own.
std::string TrimmedText(std::string_view text)
{
    return std::string(Trimmed(text));
}

// The blank goes in front of a word only once there is text, so the result neither begins nor ends
// with a separator.
std::string Joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& w : words)
        text.append(text.empty() ? "" : " ").append(TrimmedText(w));
    return text;
}

std::string PolicyName(int code)
{
    const Policy* p = PolicyOfCode(code);
    // A code that belongs to no policy is written as its number.
    return p ? std::string(p->name) : std::to_string(code);
}

// Reads the lines after the version line into `scenario`; `fail` throws with the line.
class LineReader {
public:
    // Keeps a reference to the scenario, which must outlive the reader, but its own copy of the
    // name.
    LineReader(ScenarioText& scenario, std::string name) : scenario_(scenario), name_(std::move(name)) {}

    [[noreturn]] void Fail(int line, const std::string& what) const
    {
        throw ScenarioFileError(name_ + ", line " + std::to_string(line) + ": " + what);
    }

    void Read(int line, const std::string& key, const std::string& value)
    {
        // The key is recorded before it is looked at, so a second "policy" line fails even when it
        // repeats the same value. "policy" and "rule" are separate keys, and both may be given.
        if (!seen_.insert(key).second)
            Fail(line, "\"" + key + "\" is given twice");
        if (key == "policy" || key == "rule") {
            const Policy* p = PolicyNamed(value);
            if (!p)
                Fail(line, "\"" + value + "\" is not one of " + PolicyNameList());
            (key == "policy" ? scenario_.policy : scenario_.rule) = p->code;
        } else if (key == kUniformOption.keyword) {
            scenario_.uniforms = Chosen(line, kUniformOption, value);
        } else if (key == kDemandOption.keyword) {
            scenario_.demandModel = Chosen(line, kDemandOption, value);
        } else if (key == kUnmetOption.keyword) {
            scenario_.unmet = Chosen(line, kUnmetOption, value);
        } else if (key == kServiceOption.keyword) {
            ReadService(line, value);
        } else if (key == "pattern") {
            scenario_.pattern = Words(value);
        } else if (key == "requirements") {
            scenario_.requirements = Words(value);
        } else if (const Parameter* p = InputKeyed(key)) {
            // Inputs are tried after the fixed keys, so a parameter whose keyword equalled one of
            // those would never be reached. The value is stored as text; whether it is a number is
            // not checked here.
            scenario_.fields[p->input] = value;
        } else {
            Fail(line, "\"" + key + "\" is not a key of a scenario");
        }
    }

private:
    // "cost", or "fill-rate TARGET".
    void ReadService(int line, const std::string& value)
    {
        const std::vector<std::string> words = Words(value);
        // An empty value has no first word, so it is passed on whole and refused by Chosen with
        // the list of names. An unknown word is refused here too, before the words are counted.
        const ServiceGoal goal = Chosen(line, kServiceOption, words.empty() ? value : words[0]);
        // "fill-rate 0.98" is two words and "cost" is one; "fill-rate" alone or "cost 0.98" fails.
        // After "cost" the target simply stays unset.
        if (words.size() != (goal == ServiceGoal::FillRate ? 2u : 1u))
            Fail(line, "expected \"" + std::string(kServiceOption.keyword) + " = " +
                           std::string(kServiceOption.NameOf(ServiceGoal::Cost)) + "\" or \"" +
                           std::string(kServiceOption.keyword) + " = " +
                           std::string(kServiceOption.NameOf(ServiceGoal::FillRate)) + " TARGET\"");
        if (goal == ServiceGoal::FillRate) {
            try {
                scenario_.fillRateTarget = ReadFillRateTarget(words[1]);
            } catch (const std::exception& e) {
                // The message is kept and gains the file's name and the line number.
                Fail(line, e.what());
            }
        }
    }

    // One lookup for all the option tables: the return type is that of the option's own default,
    // so each caller gets the right enum.
    template <class Option>
    auto Chosen(int line, const Option& option, const std::string& value) const -> decltype(option.Default())
    {
        const auto chosen = option.Named(value);
        if (!chosen)
            Fail(line, "\"" + value + "\" is not one of " + option.NameList());
        return *chosen;
    }

    static const Parameter* InputKeyed(std::string_view key)
    {
        // Gives a pointer into the table itself, or null when no parameter has this keyword, which
        // Read reports as an unknown key.
        for (const Parameter& p : kParameters)
            if (p.keyword == key)
                return &p;
        return nullptr;
    }

    ScenarioText& scenario_;
    std::string name_;
    std::set<std::string> seen_;
};

}  // namespace

std::string ScenarioFileText(const ScenarioText& s)
{
    // This line must come first, as the parser accepts neither a comment nor a blank line before
    // it.
    std::string text = std::string(kFormatName) + " " + std::to_string(kScenarioFileVersion) + "\n";
    // Going through the table rather than the map fixes the order of the lines; an input without a
    // text gets no line.
    for (const Parameter& p : kParameters)
        if (const auto it = s.fields.find(p.input); it != s.fields.end())
            text += std::string(p.keyword) + " = " + TrimmedText(it->second) + "\n";
    if (s.policy)
        text += "policy = " + PolicyName(*s.policy) + "\n";
    if (s.rule)
        text += "rule = " + PolicyName(*s.rule) + "\n";
    if (s.pattern)
        text += "pattern = " + Joined(*s.pattern) + "\n";
    if (s.requirements)
        text += "requirements = " + Joined(*s.requirements) + "\n";
    if (s.uniforms)
        text += std::string(kUniformOption.keyword) + " = " + std::string(kUniformOption.NameOf(*s.uniforms)) + "\n";
    if (s.demandModel)
        text += std::string(kDemandOption.keyword) + " = " + std::string(kDemandOption.NameOf(*s.demandModel)) + "\n";
    if (s.unmet)
        text += std::string(kUnmetOption.keyword) + " = " + std::string(kUnmetOption.NameOf(*s.unmet)) + "\n";
    // Without a target no service line is written, which reads back the same as "service = cost":
    // no target.
    if (s.fillRateTarget)
        text += std::string(kServiceOption.keyword) + " = " +
                std::string(kServiceOption.NameOf(ServiceGoal::FillRate)) + " " +
                FillRateTargetText(*s.fillRateTarget) + "\n";
    return text;
}

ScenarioText ParseScenarioFile(std::string_view text, const std::string& name)
{
    ScenarioText scenario;
    LineReader reader(scenario, name);
    int line = 0;
    bool versioned = false;
    // Lines are cut from the text where they are: nothing is copied that could fail and be
    // taken for the end of the file.
    for (std::size_t start = 0; start < text.size();) {
        // The end of the text closes the last line if no line feed does. For "a\nb" the lines are
        // [0, 1) and [2, 3); `start` then becomes 4, past the size of 3, and the loop ends.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++line;
        // Takes off one CR at most: a line ending in CR CR LF keeps the other and is refused
        // below.
        if (!raw.empty() && raw.back() == '\r')  // a CR LF line end
            raw.remove_suffix(1);
        // Any other CR would end a value that, written out again, reads back without it.
        if (raw.find('\r') != std::string_view::npos)
            reader.Fail(line, "a carriage return inside the line (lines end with LF or CR LF)");
        const std::string content = TrimmedText(raw);
        if (!versioned) {
            const std::string expected = std::string(kFormatName) + " ";
            // The blank after the name is part of the test. As the content is trimmed, a bare
            // "TORIX scenario" fails here, while "TORIX scenario 2" passes and is refused by the
            // version test.
            if (content.rfind(expected, 0) != 0)
                reader.Fail(line, "not a scenario file (it begins \"" + std::string(kFormatName) + " 1\")");
            // Compared as text, so "01" or "1 x" is not version 1.
            if (content.substr(expected.size()) != std::to_string(kScenarioFileVersion))
                reader.Fail(line, "version \"" + content.substr(expected.size()) + "\" is not one this program reads (" +
                                      std::to_string(kScenarioFileVersion) + ")");
            versioned = true;
            continue;
        }
        // The line was counted before it is skipped, so numbers in later messages match the file.
        if (content.empty() || content[0] == '#')
            continue;
        // The first "=" divides the line, so a value may hold more of them: "a = b = c" is the key
        // "a" with the value "b = c".
        const auto equals = content.find('=');
        if (equals == std::string::npos)
            reader.Fail(line, "expected \"key = value\"");
        reader.Read(line, TrimmedText(content.substr(0, equals)), TrimmedText(content.substr(equals + 1)));
    }
    // Reached only when the text has no line at all, since any first line, even a blank one,
    // either passes the version test or throws.
    if (!versioned)
        reader.Fail(1, "the file is empty");
    return scenario;
}

ScenarioText CaptureScenario(const Controls& ui)
{
    ScenarioText s;
    for (const auto& [input, field] : kInputFields)
        s.fields[input] = ui.Text(field);
    // Each list has its own lookup from item to policy. Where it finds none, the policy stays
    // unset and the file gets no line for it.
    if (const Policy* p = PolicyAtListItem(ui.ItemIndex(PolicyList::LongRun)))
        s.policy = p->code;
    if (const Policy* p = PolicyAtInstanceListItem(ui.ItemIndex(PolicyList::Instance)))
        s.rule = p->code;
    // Set even if the grid turns out to have no such cells, so that an empty list differs from a
    // key left out. Row 0 is not taken; for the requirements below it is column 0.
    s.pattern.emplace();
    for (int row = 1; row < ui.RowCount(Grid::Pattern); ++row)
        s.pattern->push_back(ui.Cell(Grid::Pattern, 1, row));
    s.requirements.emplace();
    for (int col = 1; col < ui.ColCount(Grid::Instance); ++col)
        s.requirements->push_back(ui.Cell(Grid::Instance, col, 1));
    return s;
}

ModelChoices ChoicesOf(const ScenarioText& scenario)
{
    ModelChoices choices;
    choices.demand.uniforms = scenario.uniforms.value_or(choices.demand.uniforms);
    choices.demand.model = scenario.demandModel.value_or(choices.demand.model);
    choices.unmet = scenario.unmet.value_or(choices.unmet);
    // Copied as it is, because an unset target already means that there is none.
    choices.fillRateTarget = scenario.fillRateTarget;
    return choices;
}

void AddChoices(ScenarioText& scenario, const ModelChoices& choices)
{
    const ModelChoices defaults;
    // Where a choice is the default, a value already in the scenario is left alone, so the
    // scenario should arrive with these three unset, as CaptureScenario returns it. The target is
    // assigned in either case.
    if (choices.demand.uniforms != defaults.demand.uniforms)
        scenario.uniforms = choices.demand.uniforms;
    if (choices.demand.model != defaults.demand.model)
        scenario.demandModel = choices.demand.model;
    if (choices.unmet != defaults.unmet)
        scenario.unmet = choices.unmet;
    scenario.fillRateTarget = choices.fillRateTarget;
}
