#include "app/AxisTicks.h"

#include <cmath>
#include <initializer_list>

namespace {

// The smallest of 1, 2, 5 times a power of ten that is at least `raw` (> 0), and the
// decimals it needs.
Real RoundStep(Real raw, int& decimals)
{
    Real power = 1;
    decimals = 0;
    while (power > raw) {
        power /= 10;
        ++decimals;
    }
    while (power * 10 <= raw) {
        power *= 10;
        decimals = decimals > 0 ? decimals - 1 : 0;
    }
    for (const Real factor : {1.0L, 2.0L, 5.0L, 10.0L}) {
        if (power * factor >= raw) {
            if (factor == 10)
                decimals = decimals > 0 ? decimals - 1 : 0;
            return power * factor;
        }
    }
    return power * 10;
}

}  // namespace

AxisTicks NiceTicks(Real low, Real high, int maxTicks, bool whole)
{
    if (high <= low) {
        const Real pad = low == 0 ? 1 : std::fabs(low) / 10;
        low -= pad;
        high += pad;
    }
    AxisTicks t;
    Real step = RoundStep((high - low) / maxTicks, t.decimals);
    // A rounded step can leave one interval too many once the ends are widened.
    while (std::ceil(high / step) - std::floor(low / step) > maxTicks)
        step = RoundStep(step * 1.5L, t.decimals);
    if (whole && step < 1) {
        step = 1;
        t.decimals = 0;
    }
    t.step = step;
    t.first = std::floor(low / step) * step;
    t.last = std::ceil(high / step) * step;
    return t;
}
