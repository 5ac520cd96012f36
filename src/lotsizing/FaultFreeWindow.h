#pragma once
// Whether a window is small enough in range that no arithmetic of a rule over it can
// overflow, divide by zero or produce an invalid result: A and h at most 2^4000 in
// magnitude, every requirement 0 or of magnitude within [2^-4000, 2^4000].
//
// With n <= 150 every sum and product a rule forms then stays below 2^8100, and a sum
// of requirements is either 0 or at least 2^-4063 (all are multiples of that), so even
// the unit cost (A + H) / C stays finite. A caller that skips part of a plan may do so
// only for such windows: elsewhere the part skipped could have raised a fault.

#include <cstdint>
#include <cstring>

#include "model/ExtendedBits.h"
#include "model/ModelTypes.h"

namespace fault_free {

inline constexpr int kBias = kExtendedBias;  // exponent field of 1.0L
inline constexpr int kRange = 4000;

inline bool ModestCost(const Real& x) { return ExponentField(x) <= kBias + kRange; }

}  // namespace fault_free

// What one pass over n requirements (`work`, from index 0) tells: whether they are fault
// free, and for fault-free ones whether none is negative, as `w >= 0` would say of each. Both
// are read from the bits: a fault-free requirement is 0, of either sign, or normal.
struct RequirementsCheck {
    bool faultFree = true;
    bool nonNegative = true;  // meaningful only when faultFree
};

inline RequirementsCheck CheckRequirements(int n, const Real* work)
{
    constexpr unsigned kLowest = fault_free::kBias - fault_free::kRange;
    constexpr unsigned kWidth = 2 * fault_free::kRange;
    unsigned faulty = 0, negative = 0;  // without branches: windows are mostly fine
    for (int i = 0; i < n; ++i) {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        std::memcpy(&significand, &work[i], sizeof significand);
        std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&work[i]) + 8, sizeof signAndExponent);
        const unsigned e = signAndExponent & 0x7fffu;
        const unsigned zero = (significand | e) == 0;
        faulty |= static_cast<unsigned>(e - kLowest > kWidth) & (zero ^ 1u);
        negative |= static_cast<unsigned>(signAndExponent >> 15) & static_cast<unsigned>(e != 0);
    }
    return {faulty == 0, negative == 0};
}

// The requirements alone.
inline bool FaultFreeRequirements(int n, const Real* work)
{
    return CheckRequirements(n, work).faultFree;
}

inline bool FaultFreeCosts(Real A, Real h)
{
    return fault_free::ModestCost(A) && fault_free::ModestCost(h);
}

inline bool FaultFreeWindow(int n, const Real* work, Real A, Real h)
{
    return FaultFreeCosts(A, h) && FaultFreeRequirements(n, work);
}
