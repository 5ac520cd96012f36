#include "model/Bounds.h"

namespace {

void CheckRange(const char* name, int value, int low, int high)
{
    if (value < low || value > high)
        throw RangeError(std::string(name) + " = " + std::to_string(value) + " is out of range: " +
                         name + " must lie between " + std::to_string(low) + " and " +
                         std::to_string(high));
}

}  // namespace

void CheckPatternLength(int n)
{
    CheckRange("N", n, 1, kMaxPatternLength);
}

void CheckHorizon(int t)
{
    CheckRange("T", t, 1, kMaxHorizon);
}

void CheckLeadTime(int l)
{
    CheckRange("L", l, 0, kMaxLeadTime);
}

void CheckHorizonAboveLeadTime(int t, int l)
{
    if (t <= l)
        throw RangeError("T = " + std::to_string(t) + " is not above L = " + std::to_string(l) +
                         ": the horizon T must exceed the lead time L");
}

void CheckRunLength(int length)
{
    if (length < 1)
        throw RangeError("Run length = " + std::to_string(length) +
                         " is out of range: the run length must be at least 1");
}

void CheckRunBounds(const ModelState& m)
{
    CheckPatternLength(m.PatternLength);
    CheckHorizon(m.Horizon);
    CheckLeadTime(m.LeadTime);
    CheckHorizonAboveLeadTime(m.Horizon, m.LeadTime);
    CheckRunLength(m.RunLength);
}
