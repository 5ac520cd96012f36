#pragma once
// Whether a window is small enough in range that no arithmetic of a rule over it can
// overflow, divide by zero or produce an invalid result: A and h at most 2^4000 in
// magnitude, every requirement 0 or of magnitude within [2^-4000, 2^4000].
//
// With n <= 150 every sum and product a rule forms then stays below 2^8100, and a sum
// of requirements is either 0 or at least 2^-4063 (all are multiples of that), so even
// the unit cost (A + H) / C stays finite. A caller that skips part of a plan may do so
// only for such windows: elsewhere the part skipped could have raised a fault.

#include "model/ExtendedBits.h"
#include "model/ModelTypes.h"

namespace fault_free {

inline constexpr int kBias = kExtendedBias;  // exponent field of 1.0L
inline constexpr int kRange = 4000;

inline bool ModestCost(const Real& x) { return ExponentField(x) <= kBias + kRange; }

inline bool ModestRequirement(const Real& x)
{
    const int e = ExponentField(x);
    if (e == 0)  // zero or subnormal: only a true zero is fine
        return x == 0;
    return e >= kBias - kRange && e <= kBias + kRange;
}

}  // namespace fault_free

// The requirements alone; `work` holds the n requirements from index 0.
inline bool FaultFreeRequirements(int n, const Real* work)
{
    for (int i = 0; i < n; ++i)
        if (!fault_free::ModestRequirement(work[i]))
            return false;
    return true;
}

inline bool FaultFreeWindow(int n, const Real* work, Real A, Real h)
{
    return fault_free::ModestCost(A) && fault_free::ModestCost(h) && FaultFreeRequirements(n, work);
}
