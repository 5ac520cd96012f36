#pragma once
// Whether a high + low pair decides the rounding of the value it approximates.

#include <cmath>

#include "stats/ErrorFreeSums.h"

// sum = hi + lo with hi = fl(hi + lo) (as FastTwoSum leaves it) approximates y with
// |sum - y| <= bound * |y|. Rounding is monotone, so if hi + lo +- e rounds to hi for
// an e beyond the error, every value between does, y included. e is taken as twice
// bound * |hi|: that covers |y| vs |hi| and the rounding of lo +- e (both far below
// the factor). Exact results of e^x and ln x are never midpoints (x != 0, 1).
inline bool RoundingIsDecided(const ExtendedPair& sum, long double bound)
{
    const long double e = 2 * bound * std::fabs(sum.hi);
    return sum.hi + (sum.lo + e) == sum.hi && sum.hi + (sum.lo - e) == sum.hi;
}
