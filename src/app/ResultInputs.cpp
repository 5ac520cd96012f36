/*
 * Holds fixed tables that tie each group of result fields to the controls it was computed from and
 * the buttons that compute it. A lookup by group returns one row of the table, whose spans point
 * into the constant arrays here and so stay valid for the whole run. The last function words an
 * input for a message.
 */
#include "app/ResultInputs.h"

#include <array>

#include "app/WindowLayout.h"

namespace {

using F = Field;
using B = Button;

constexpr Field kLongRunResults[] = {F::NonStockoutProbability, F::MeanOrderQuantity, F::AverageTotalCost,
                                     F::AverageHoldingCost,     F::AveragePenaltyCost, F::AverageOrderCost,
                                     F::ReorderLevel};
constexpr ControlRole kLongRunInputs[] = {F::OrderCost,  F::HoldingCost, F::PenaltyCost, F::PatternLength,
                                          F::ForecastErrorSD, F::LeadTime, F::Spread,   F::Horizon,
                                          F::SafetyStock, F::RunLength, Grid::Pattern, PolicyList::LongRun};
constexpr Button kLongRunCommands[] = {B::Run, B::Optimize};

constexpr Field kEoqResults[] = {F::TimeSpread};
// An input left out of such a list can change without the results being marked out of date, so a
// list has to follow what the computation reads.
constexpr ControlRole kEoqInputs[] = {F::OrderCost, F::HoldingCost, F::PatternLength, Grid::Pattern};
constexpr Button kEoqCommands[] = {B::Eoq};

constexpr Field kPlanResults[] = {F::EoqCost, F::PlanTotalCost, F::PlanHoldingCost, F::PlanOrderCost};
constexpr ControlRole kPlanInputs[] = {F::OrderCost, F::HoldingCost, F::Horizon, F::Spread, Grid::Instance,
                                       PolicyList::Instance};
constexpr Button kPlanCommands[] = {B::RunInstance};

constexpr Field kSignalResults[] = {F::SignalStdev, F::SignalToNoise};
constexpr ControlRole kSignalInputs[] = {F::ForecastErrorSD, Grid::Pattern};

// In the order of Results.
const ResultGroup kGroups[kResultGroupCount] = {
    {kLongRunResults, false, kLongRunInputs, kLongRunCommands},
    {kEoqResults, false, kEoqInputs, kEoqCommands},
    {kPlanResults, true, kPlanInputs, kPlanCommands},
    {kSignalResults, false, kSignalInputs, {}},
};

// A new group needs an entry here as well as in kGroups, and a higher kResultGroupCount.
constexpr std::array kAll = {Results::LongRun, Results::Eoq, Results::Plan, Results::Signal};

}  // namespace

const ResultGroup& GroupOf(Results results)
{
    // The enumerator's value is the index, unchecked, so the order of kGroups and of Results must
    // change together.
    return kGroups[static_cast<int>(results)];
}

std::span<const Results> AllResults()
{
    return kAll;
}

std::string_view NameOfInput(const ControlRole& input)
{
    if (const Field* field = std::get_if<Field>(&input))
        return ControlOf(*field).caption;
    if (input == ControlRole(Grid::Pattern))
        return "the demand pattern";
    if (input == ControlRole(Grid::Instance))
        return "the requirements";
    // Whatever is left ends here; among the inputs listed above, that is just the two policy
    // lists.
    return "the policy";
}
