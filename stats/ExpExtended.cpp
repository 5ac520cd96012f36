// e^x = 2^M * 2^(j/256) * e^r with k = 256 M + j the integer nearest x * 256/ln 2 and
// r = x - k ln2/256, |r| <= ln2/512 < 2^-9.52.
//
// Error bound (u = 2^-64, each + - * / rounds with relative error at most u; sums and
// products marked exact are error-free transformations):
// - r = x - k*step1 is exact (x and k*step1 are multiples of 2^-73 and |r| < 2^-9), so
//   are k*step1 and k*step2 (40-bit constants, |k| < 2^23); TwoSum keeps r - k*step2
//   exact; k*step3 and the constants' own error (ln2/256 - step1 - step2 - step3 <
//   2^-152) add below 2^-128. Renormalised, r = rh + rl with |rl| <= 2^-74.
// - e^r - 1 = rh + rh^2/2 + (rh^3/6 + ... + rh^7/5040) + rl + rl*rh + d1 with
//   |d1| <= |rh|^8/8! * 1.002 + rl*rh^2 + rl^2 <= 2^-91.3. rh + rh^2/2 is kept exact
//   (TwoProduct, FastTwoSum); the tail (<= 2^-31.1) carries at most 10 roundings, the
//   sum of the low terms four more: together <= 2^-91.7 + 2^-93. So p = e^r - 1 =
//   ph + pl with |error| <= 2^-90.2.
// - 2^(j/256) = Th + Tl to 2^-128. R = Th + Th*ph (exact product and sum) + [Th*pl +
//   Tl + Tl*ph], dropping Tl*pl <= 2^-95; the bracket and the carry from the head,
//   below 2^-29.9, take five roundings <= 2^-91.5; Th * (error of p) <= 2^-89.2.
// Hence |R - e^r 2^(j/256)| <= 2^-88.5 with R >= 0.998: relative error below 2^-88.4.
// Rounding is decided against kExpFastPathBound = 2^-86, two bits to spare.

#include <cmath>

#include "stats/CorrectlyRounded.h"
#include "stats/ErrorFreeSums.h"
#include "stats/ExpLogTables.h"
#include "model/ExtendedBits.h"
#include "stats/RoundingDecision.h"

namespace {

constexpr Real kShifter = 0x1.8p63L;  // adding it rounds to an integer: ulp is 1 there

// Taylor coefficients 1/n!, n = 3..7, each the nearest extended value.
constexpr Real kC3 = 1.0L / 6;
constexpr Real kC4 = 1.0L / 24;
constexpr Real kC5 = 1.0L / 120;
constexpr Real kC6 = 1.0L / 720;
constexpr Real kC7 = 1.0L / 5040;

// e^r - 1 as ph + pl for r = rh + rl.
ExtendedPair ExpMinusOne(Real rh, Real rl)
{
    const ExtendedPair square = TwoProduct(rh, rh);
    const Real tail = (square.hi * rh) * (kC3 + rh * (kC4 + rh * (kC5 + rh * (kC6 + rh * kC7))));
    const ExtendedPair head = FastTwoSum(rh, square.hi / 2);
    return {head.hi, head.lo + (square.lo / 2 + (rl + (rl * rh + tail)))};
}

// s * 2^m for -16382 <= m <= 16384; overflows (and raises) only in the last product.
Real ScaleByPowerOfTwo(Real s, int m)
{
    if (m > 16383)
        return s * PowerOfTwo(m - 1) * 2;
    return s * PowerOfTwo(m);
}

}  // namespace

FastPathPair ExpFastPair(Real x)
{
    const Real kr = (x * kExpStepsPerUnit + kShifter) - kShifter;
    const long k = static_cast<long>(kr);
    const int j = static_cast<int>(k & (kExpTableSize - 1));

    const Real r1 = x - kr * kExpStep1;
    const ExtendedPair r2 = TwoSum(r1, -(kr * kExpStep2));
    const ExtendedPair r = TwoSum(r2.hi, r2.lo - kr * kExpStep3);
    const ExtendedPair p = ExpMinusOne(r.hi, r.lo);

    const ExpTableEntry& t = kExpTable[j];
    const ExtendedPair product = TwoProduct(t.hi, p.hi);
    const ExtendedPair head = FastTwoSum(t.hi, product.hi);
    const Real low = head.lo + (product.lo + (t.hi * p.lo + (t.lo + t.lo * p.hi)));
    const ExtendedPair sum = FastTwoSum(head.hi, low);
    return {sum.hi, sum.lo, static_cast<int>(k >> 8)};  // k >> 8 = floor(k / 256)
}

std::optional<Real> ExpFastPath(Real x)
{
    const FastPathPair y = ExpFastPair(x);
    if (!RoundingIsDecided({y.hi, y.lo}, kExpFastPathBound))
        return std::nullopt;
    return ScaleByPowerOfTwo(y.hi, y.exponent);
}

Real CorrectlyRoundedExp(Real x)
{
    if (std::isnan(x))
        return x + x;  // quiet: ordered comparisons would raise invalid on NaN
    if (std::fabs(x) <= 0x1p-65L)
        return 1;  // e^x of |x| <= 2^-65 rounds to 1
    if (x > 11357)
        return x * std::numeric_limits<Real>::max();  // overflow (+inf stays +inf)
    if (x < -11355)
        return x < -11400 ? 0 : ExpSlowPath(x);  // subnormal results, or below half the least
    if (const std::optional<Real> y = ExpFastPath(x))
        return *y;
    return ExpSlowPath(x);
}
