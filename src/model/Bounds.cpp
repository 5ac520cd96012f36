/*
 * Validates sizes and cost figures, throwing a RangeError that carries both the message and the
 * input to blame. Single sizes share one comparison against the table of inputs, inclusive at both
 * ends; the relation of horizon to lead time and the sign condition of the order quantity have
 * tests of their own. The combined checks stop at the first failure, so one error is reported at a
 * time.
 */
#include "model/Bounds.h"

#include <cctype>
#include <limits>

#include "model/NumberText.h"
#include "model/Parameters.h"

namespace {

std::string Caption(Input input)
{
    return std::string(ParameterOf(input).caption);
}

// A whole-number input against its bounds in the table of inputs; one bounded only below
// is named in the message's second half by its caption in lower case.
void CheckWhole(Input input, int value)
{
    const Parameter& p = ParameterOf(input);
    const int low = static_cast<int>(p.bounds.low);
    // A high bound at or above the largest int counts as no bound; it is converted only when below
    // that, since a larger value would not fit.
    const bool bounded = p.bounds.high < std::numeric_limits<int>::max();
    const int high = bounded ? static_cast<int>(p.bounds.high) : std::numeric_limits<int>::max();
    if (value >= low && value <= high)
        return;
    const std::string name = Caption(input);
    std::string message = name + " = " + std::to_string(value) + " is out of range: ";
    if (bounded) {
        message += name + " must lie between " + std::to_string(low) + " and " + std::to_string(high);
    } else {
        std::string lower = name;
        lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
        message += "the " + lower + " must be at least " + std::to_string(low);
    }
    throw RangeError(message, input);
}

}  // namespace

void CheckPatternLength(int n)
{
    CheckWhole(Input::PatternLength, n);
}

void CheckHorizon(int t)
{
    CheckWhole(Input::Horizon, t);
}

void CheckLeadTime(int l)
{
    CheckWhole(Input::LeadTime, l);
}

void CheckHorizonAboveLeadTime(int t, int l)
{
    // Equality is refused too: t = 5 with l = 5 throws. The error is attributed to the horizon,
    // although either input could be changed to cure it.
    if (t <= l) {
        const std::string T = Caption(Input::Horizon), L = Caption(Input::LeadTime);
        throw RangeError(T + " = " + std::to_string(t) + " is not above " + L + " = " + std::to_string(l) +
                         ": the horizon " + T + " must exceed the lead time " + L,
                         Input::Horizon);
    }
}

void CheckRunLength(int length)
{
    CheckWhole(Input::RunLength, length);
}

void CheckLongRunBounds(int patternLength, int horizon, int leadTime, int runLength)
{
    CheckPatternLength(patternLength);
    CheckHorizon(horizon);
    CheckLeadTime(leadTime);
    CheckHorizonAboveLeadTime(horizon, leadTime);
    CheckRunLength(runLength);
}

void CheckRunBounds(const ModelState& m)
{
    CheckLongRunBounds(m.PatternLength, m.Horizon, m.LeadTime, m.RunLength);
}

// The return is taken when the sign of A D matches that of h. With A = -5, D = 10, h = 2 the
// product is negative and h is not, so it throws; with h = -2 both are negative and it passes. A
// zero A or D passes because the root is then simply zero.
void CheckEconomicOrderQuantity(Real orderCost, Real meanDemand, Real holdingCost)
{
    // The sign of 2 A D / h from the signs alone: nothing is computed that could fault.
    if (orderCost == 0 || meanDemand == 0 || holdingCost == 0 ||
        ((orderCost < 0) != (meanDemand < 0)) == (holdingCost < 0))
        return;
    const auto shown = [](Real x) { return std::string(Trimmed(FormatFixed(x, 0, 2))); };
    throw RangeError("The economic order quantity sqrt(2 A D / h) has no value: " + Caption(Input::OrderCost) +
                         " = " + shown(orderCost) + ", " + Caption(Input::HoldingCost) + " = " + shown(holdingCost) +
                         " and the mean demand D = " + shown(meanDemand) +
                         " make 2 A D / h negative (A and h need the sign of the mean demand)",
                     Input::OrderCost);
}
