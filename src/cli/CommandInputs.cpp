/*
 * Turns the texts of a command's inputs into the typed values the core computes with. WindowTexts
 * runs first: it fills in the defaults, then builds both grids. The scenario readers after it rely
 * on that, since they look fields up with at() and dereference the policy, the rule and the grids
 * without testing them. The order of reads in each of them decides which error is reported when
 * several texts are wrong. ScenarioFileOf goes the other way, from completed texts back to a file.
 */
#include "cli/CommandInputs.h"

#include "app/ModelChoices.h"
#include "core/LongRun.h"
#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "model/InputReader.h"
#include "model/Policies.h"

namespace {

// The texts were read through the shared reader before (naming the option or the scenario
// file's key), so what remains to fail here are the bounds and the arithmetic.
Real RealOf(const CommandTexts& c, Input input)
{
    return ReadReal(input, c.texts.fields.at(input), Door::CommandLine);
}

int WholeOf(const CommandTexts& c, Input input)
{
    return ReadWhole(input, c.texts.fields.at(input), Door::CommandLine);
}

// The first `count` cells of a grid's texts, named as the window names its cells.
std::vector<Real> CellsOf(const std::vector<std::string>& cells, int count, const char* label, const char* unit)
{
    std::vector<Real> values;
    // Cells count from 1 in messages and from 0 in the vector, so "row 1" is cells[0]. A grid with
    // fewer than `count` cells makes at() throw.
    for (int i = 1; i <= count; ++i)
        values.push_back(ReadNamedReal(std::string(label) + ", " + unit + " " + std::to_string(i),
                                       cells.at(static_cast<std::size_t>(i - 1)), Door::Window));
    return values;
}

}  // namespace

CommandTexts WindowTexts(const ScenarioText& given)
{
    CommandTexts c;
    c.texts = given;
    // try_emplace leaves a text that was given alone, so a default lands only where the input is
    // absent. Afterwards every input of kParameters has an entry for at().
    for (const Parameter& p : kParameters)
        c.texts.fields.try_emplace(p.input, std::string(p.defaultText));
    if (!c.texts.policy)
        c.texts.policy = PolicyAtListItem(0)->code;
    if (!c.texts.rule)
        c.texts.rule = PolicyAtInstanceListItem(0)->code;

    // As the window is created: N, the generated pattern, T, the instance row along the wave.
    const FaultScope faults;
    const int n = WholeOf(c, Input::PatternLength);
    // N is checked before it bounds the loop below and serves as the divisor in the repeat further
    // down.
    CheckPatternLength(n);
    const Real mean = RealOf(c, Input::MeanLevel), amplitude = RealOf(c, Input::Amplitude);
    std::vector<std::string> pattern, requirements;
    for (int i = 1; i <= n; ++i)
        pattern.push_back(GeneratedCellText(i, n, mean, amplitude));
    const int t = WholeOf(c, Input::Horizon);
    CheckHorizon(t);
    // The wave length stays N while j runs to T: with N = 12 and T = 15, cells 13 to 15 carry the
    // wave on past the end of the pattern.
    for (int j = 1; j <= t; ++j)
        requirements.push_back(GeneratedCellText(j, n, mean, amplitude));

    // Then typed: the pattern (the instance row following it), the requirements.
    if (given.pattern) {
        c.patternTyped = true;
        // Values beyond N are dropped, and rows without a typed value keep the generated one: with
        // N = 4 and two values given, rows 3 and 4 stay on the wave.
        for (std::size_t i = 0; i < given.pattern->size() && i < pattern.size(); ++i)
            pattern[i] = (*given.pattern)[i];
        // Reads the merged grid, so a typed cell that is not a number fails here, whichever
        // command follows.
        const std::vector<Real> values = CellsOf(pattern, n, "Demand", "row");
        // With N = 4, period 5 takes index (5 - 1) % 4 = 0, the first row again, and period 6
        // takes index 1.
        for (int j = 1; j <= t; ++j)
            requirements[static_cast<std::size_t>(j - 1)] = CellText(values[static_cast<std::size_t>((j - 1) % n)]);
    }
    // Laid over last, so typed requirements win over those repeated from a typed pattern. Periods
    // past the given values keep what they had.
    if (given.requirements)
        for (std::size_t j = 0; j < given.requirements->size() && j < requirements.size(); ++j)
            requirements[j] = (*given.requirements)[j];
    c.texts.pattern = std::move(pattern);
    c.texts.requirements = std::move(requirements);
    return c;
}

Scenario LongRunScenarioOf(const CommandTexts& c)
{
    Scenario s;
    s.orderCost = RealOf(c, Input::OrderCost);
    s.holdingCost = RealOf(c, Input::HoldingCost);
    s.penaltyCost = RealOf(c, Input::PenaltyCost);
    const int n = WholeOf(c, Input::PatternLength);
    s.forecastErrorSD = RealOf(c, Input::ForecastErrorSD);
    s.safetyStock = RealOf(c, Input::SafetyStock);
    s.horizon = WholeOf(c, Input::Horizon);
    s.leadTime = WholeOf(c, Input::LeadTime);
    s.spread = RealOf(c, Input::Spread);
    s.runLength = WholeOf(c, Input::RunLength);
    CheckLongRunBounds(n, s.horizon, s.leadTime, s.runLength);
    s.pattern = CellsOf(*c.texts.pattern, n, "Demand", "row");
    s.policy = *c.texts.policy;
    const ModelChoices choices = ChoicesOf(c.texts);
    s.demand = choices.demand;
    s.unmet = choices.unmet;
    return s;
}

std::optional<PatternShape> GeneratedShapeOf(const CommandTexts& c)
{
    // Typed values have no mean and amplitude behind them, so there is no shape from which a sweep
    // could generate the pattern anew.
    if (c.patternTyped)
        return std::nullopt;
    return PatternShape{WholeOf(c, Input::PatternLength), RealOf(c, Input::MeanLevel), RealOf(c, Input::Amplitude)};
}

Scenario EoqScenarioOf(const CommandTexts& c)
{
    Scenario s;
    s.orderCost = RealOf(c, Input::OrderCost);
    s.holdingCost = RealOf(c, Input::HoldingCost);
    const int n = WholeOf(c, Input::PatternLength);
    CheckPatternLength(n);
    s.pattern = CellsOf(*c.texts.pattern, n, "Demand", "row");
    return s;
}

Instance InstanceOf(const CommandTexts& c)
{
    Instance instance;
    instance.orderCost = RealOf(c, Input::OrderCost);
    instance.holdingCost = RealOf(c, Input::HoldingCost);
    const int t = WholeOf(c, Input::Horizon);
    instance.spread = RealOf(c, Input::Spread);
    CheckHorizon(t);
    // The instance's policy comes from `rule`; `policy` is the one LongRunScenarioOf takes.
    instance.policy = *c.texts.rule;
    instance.requirements = CellsOf(*c.texts.requirements, t, "Requirements", "period");
    return instance;
}

std::string ScenarioFileOf(const CommandTexts& c)
{
    const ModelChoices choices = ChoicesOf(c.texts);
    ScenarioText file = c.texts;
    // Cleared so that AddChoices starts from unset choices. Two of them are then set whatever it
    // did, which leaves `unmet` as the one whose presence it decides.
    file.uniforms.reset();
    file.demandModel.reset();
    file.unmet.reset();
    AddChoices(file, choices);
    file.uniforms = choices.demand.uniforms;
    file.demandModel = choices.demand.model;
    return ScenarioFileText(file);
}
