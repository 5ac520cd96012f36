#pragma once
// The numbers of the model: the extended real type, the capacities and bounds that size
// its arrays, the policy codes that index its per-policy results, and the array types.
// Numeric code (random streams, special functions, lot-sizing rules) needs these and
// nothing of the model state itself.

#include <cstdint>

#include "model/OneBasedArray.h"

using Real = long double;  // 80-bit extended on x86-64

// Capacities and bounds of the model.
inline constexpr int kMaxPatternLength = 100;   // N in 1..100
inline constexpr int kMaxHorizon = 150;         // T in 1..150
inline constexpr int kMaxLeadTime = 149;        // L in 0..149
inline constexpr int kPolicyCount = 6;
inline constexpr int kStreamCount = 10;
inline constexpr int kHistogramCapacity = 2000;
inline constexpr int kBinsPerRun = 1501;

// Policy codes: index every per-policy array.
enum PolicyCodes : std::uint8_t {
    kPolicyEOQ = 0,
    kPolicySilverMeal = 1,
    kPolicyWagnerWhitin = 2,
    kPolicySs = 3,
    kPolicyLeastUnitCost = 4,
    kPolicyPartPeriod = 5,
};

using PlanArray = OneBasedArray<Real, kMaxHorizon>;
using StreamArray = OneBasedArray<Real, kStreamCount>;
using HistogramArray = OneBasedArray<Real, kHistogramCapacity>;
using PerPolicy = Real[kPolicyCount];
