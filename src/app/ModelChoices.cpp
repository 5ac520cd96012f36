/*
 * Turns the model choices into a one-line note and converts fill-rate targets to and from text.
 * The note gathers an entry for each choice that departs from its option's default, then joins
 * them behind a single prefix.
 */
#include "app/ModelChoices.h"

#include <vector>

#include "model/Bounds.h"
#include "model/NumberText.h"
#include "optim/FillRateTarget.h"

namespace {

// "keyword name", when the choice is not the option's default.
template <class Option, class Value>
void AddIfChosen(std::vector<std::string>& notes, const Option& option, Value value)
{
    if (value != option.Default())
        notes.push_back(std::string(option.keyword) + " " + std::string(option.NameOf(value)));
}

}  // namespace

std::string ChoicesNote(const ModelChoices& choices)
{
    std::vector<std::string> notes;
    AddIfChosen(notes, kDemandOption, choices.demand.model);
    AddIfChosen(notes, kUniformOption, choices.demand.uniforms);
    AddIfChosen(notes, kUnmetOption, choices.unmet);
    AddIfChosen(notes, kServiceOption, choices.Service());
    // back() must be the service entry: it is added last, and a target makes Service() FillRate,
    // which has to differ from the option's default for the entry to exist.
    if (choices.fillRateTarget)
        notes.back().append(" ").append(FillRateTargetText(*choices.fillRateTarget));
    std::string text;
    for (const std::string& note : notes)
        text.append(text.empty() ? "Model: " : ", ").append(note);
    return text;
}

std::string FillRateTargetText(Real target)
{
    std::string text = FormatFixed(target, 0, 18);
    // Without a point the zeros belong to a whole number and must stay. With one, 0.500 becomes
    // 0.5, while 1.000 first becomes "1." and then loses the point.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

Real ReadFillRateTarget(std::string_view text)
{
    Real target = 0;
    if (!ParseReal(text, target))
        throw RangeError("Fill-rate target: \"" + std::string(Trimmed(text)) + "\" is not a number");
    CheckFillRateTarget(target);
    return target;
}
