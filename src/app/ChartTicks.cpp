#include "app/ChartTicks.h"

#include <algorithm>
#include <cmath>

namespace {

// factor * 10^exponent, rounded once (0.1 is 1 / 10, not a tenth of 1 rounded twice).
Real Scaled(Real factor, int exponent)
{
    Real power = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        power *= 10;
    return exponent >= 0 ? factor * power : factor / power;
}

}  // namespace

Ticks RoundTicks(Real low, Real high, int most, bool whole)
{
    low = std::min<Real>(low, 0);
    high = std::max<Real>(high, 0);
    if (high == low)
        high = low + 1;
    const Real least = (high - low) / std::max(most, 1);
    // The power of ten at or below the least step, by steps of ten (no logarithm needed).
    int exponent = 0;
    while (Scaled(1, exponent + 1) <= least)
        ++exponent;
    while (Scaled(1, exponent) > least)
        --exponent;
    Real step = Scaled(1, exponent + 1);
    for (const Real factor : {1, 2, 5})
        if (Scaled(factor, exponent) >= least) {
            step = Scaled(factor, exponent);
            break;
        }
    if (whole)
        step = std::max<Real>(step, 1);
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}
