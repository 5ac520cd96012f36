/*
 * Reads default values from the parameter table's texts and words its ranges for messages.
 */
#include "model/Parameters.h"

#include "model/NumberText.h"

Real DefaultReal(Input input)
{
    Real value = 0;
    ParseReal(ParameterOf(input).defaultText, value);
    return value;
}

int DefaultWhole(Input input)
{
    int value = 0;
    ParseInteger(ParameterOf(input).defaultText, value);
    return value;
}

namespace {

std::string BoundText(Real bound)
{
    // Whole bounds print without decimals, others with two: 149 stays 149, 0.5 becomes 0.50. The
    // cast needs a finite bound, so RangeText passes no open end here.
    return FormatFixed(bound, 0, bound == static_cast<long long>(bound) ? 0 : 2);
}

}  // namespace

std::string RangeText(const ValueRange& range)
{
    const bool low = range.low > -kNoLimit, high = range.high < kNoLimit;
    if (low && high)
        return BoundText(range.low) + ".." + BoundText(range.high);
    if (low)
        return BoundText(range.low) + " or more";
    if (high)
        return BoundText(range.high) + " or less";
    return "any value";
}
