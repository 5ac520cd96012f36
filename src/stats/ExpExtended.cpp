// e^x = 2^M * 2^(j/256) * e^r with k = 256 M + j the integer nearest x * 256/ln 2 and
// r = x - k ln2/256, |r| <= ln2/512 < 2^-9.52. A quick pair (error bound beside it)
// decides about 95% of arguments; the accurate pair below decides all but about one
// in 10^6. Its work is arranged for a short chain of dependent operations: only rh
// feeds the polynomial, and the low terms join last.
//
// Error bound of the accurate pair (u = 2^-64, each + - * / rounds with relative error at most u; sums and
// products marked exact are error-free transformations):
// - r1 = x - k*step1 is exact (x and k*step1 are multiples of 2^-73, |r1| < 2^-9), so
//   are k*step1 and k*step2 (40-bit constants, |k| < 2^23). rh = fl(r1 - k*step2) and
//   its rounding error (TwoSum) minus k*step3 give r = rh + rl to 2^-122 (the
//   constants' own error, |ln2/256 - step1 - step2 - step3| < 2^-145, times |k|), with
//   |rl| <= 2^-73.5 + 2^-70 <= 2^-69.8.
// - e^r - 1 = rh + rh^2/2 + tail + rl + rl*rh + d1, tail = rh^3/6 + ... + rh^7/5040,
//   |d1| <= |rh|^8/8! * 1.002 + |rl| rh^2/2 * 1.002 + rl^2 <= 2^-91.3 + 2^-90.8.
//   rh + rh^2/2 is exact as ph + its error (TwoProduct, FastTwoSum); the tail
//   (< 2^-31.1, Estrin's form from the rounded square) has relative error <= 5u,
//   i.e. <= 2^-92.8; the other low terms (< 2^-69) lose nothing that counts.
// - 2^(j/256) = Th + Tl to 2^-128. R = Th + Th*ph (exact product and sum) + low, low
//   = the head's carry + the product's error + Tl + Tl*ph + Th*(small low terms) +
//   Th*tail, dropping Tl*(p - ph) <= 2^-95; the last two roundings of low are below
//   2^-93.9 and 2^-94.1, the others below 2^-120.
// Hence |R - e^r 2^(j/256)| <= 2 (2^-91.3 + 2^-90.8 + 2^-92.8) + 2^-93 <= 2^-88.7 with
// R >= 0.998: relative error below 2^-88.6. Rounding is decided against
// kExpFastPathBound = 2^-86, two bits to spare.

#include <cmath>

#include "model/ExtendedBits.h"
#include "stats/CorrectlyRounded.h"
#include "stats/ErrorFreeSums.h"
#include "stats/ExpLogTables.h"
#include "stats/RoundingDecision.h"

namespace {

constexpr double kShifter = 0x1.8p63;  // adding it rounds to an integer: ulp is 1 there

// Taylor coefficients 1/n!, n = 3..7. 1/6 is the nearest extended value; the others
// weigh rh^4 < 2^-38 or less, so the nearest double (loaded fast) is more than enough.
constexpr Real kC3 = 1.0L / 6;
constexpr double kC4 = 1.0 / 24;
constexpr double kC5 = 1.0 / 120;
constexpr double kC6 = 1.0 / 720;
constexpr double kC7 = 1.0 / 5040;

// rh^3/6 + ... + rh^7/5040 from the rounded square, in Estrin's form.
Real ExpTail(Real rh, Real square)
{
    const Real inner = (kC3 + kC4 * rh) + (kC5 + kC6 * rh) * square + kC7 * (square * square);
    return (square * rh) * inner;
}

// k = the integer nearest x * 256/ln 2 (within one), as an integer and as a real.
struct Steps {
    long k;
    Real kr;
};

Steps StepsOf(Real x)
{
    // The shifted sum's significand is 0xC000000000000000 + k: k read from the bits
    // (a conversion to integer would switch the x87 rounding mode twice).
    const Real shifted = x * kExpStepsPerUnit + kShifter;
    return {static_cast<long>(BitsOf(shifted).significand - 0xC000000000000000u), shifted - kShifter};
}

// The quick pair: plain roundings after the exact r1 and the exact head Th + Th p.
// Errors (u = 2^-64): r = fl(r1 - k*step2) - k*step3 to 2^-73.5; the polynomial to
// 2^-78.9 (degree 6) plus 5u of its 2^-20; p = r + q rounded (2^-73.4); Th*p and its
// sum with Tl rounded (2^-72.4 each), Tl*p dropped (2^-73.4); each weighed by Th <= 2
// where it enters through p. Total below 2^-70.2 of R >= 0.998.
FastPathPair QuickPair(Real x, const Steps& s)
{
    const ExpTableEntry& t = kExpTable[s.k & (kExpTableSize - 1)];
    const Real r = (x - s.kr * kExpStep1) - s.kr * kExpStep2;
    const Real r2 = r * r;
    const Real q = r2 * ((0.5L + kC3 * r) + r2 * ((kC4 + kC5 * r) + kC6 * r2));
    const Real p = r + (q - s.kr * kExpStep3);
    const ExtendedPair sum = FastTwoSum(t.hi, t.hi * p + t.lo);
    return {sum.hi, sum.lo, static_cast<int>(s.k >> 8)};
}

FastPathPair AccuratePair(Real x, const Steps& s)
{
    const ExpTableEntry& t = kExpTable[s.k & (kExpTableSize - 1)];
    const ExtendedPair reduced = TwoSum(x - s.kr * kExpStep1, -(s.kr * kExpStep2));
    const Real rh = reduced.hi;
    const Real rl = reduced.lo - s.kr * kExpStep3;

    const ExtendedPair square = TwoProduct(rh, rh);
    const ExtendedPair p = FastTwoSum(rh, square.hi / 2);  // rh + rh^2/2 = p.hi + p.lo + square.lo/2
    const Real tail = ExpTail(rh, square.hi);
    const Real pSmall = p.lo + (square.lo / 2 + (rl + rl * rh));

    const ExtendedPair product = TwoProduct(t.hi, p.hi);
    const ExtendedPair head = FastTwoSum(t.hi, product.hi);
    const Real lowSmall = head.lo + (product.lo + (t.lo + (t.lo * p.hi + t.hi * pSmall)));
    const ExtendedPair sum = FastTwoSum(head.hi, lowSmall + t.hi * tail);
    return {sum.hi, sum.lo, static_cast<int>(s.k >> 8)};  // k >> 8 = floor(k / 256)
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
    return AccuratePair(x, StepsOf(x));
}

FastPathPair ExpQuickPair(Real x)
{
    return QuickPair(x, StepsOf(x));
}

std::optional<Real> ExpFastPath(Real x)
{
    const Steps steps = StepsOf(x);
    const FastPathPair quick = QuickPair(x, steps);
    if (RoundingIsDecided({quick.hi, quick.lo}, kExpQuickPathBound))
        return ScaleByPowerOfTwo(quick.hi, quick.exponent);
    const FastPathPair y = AccuratePair(x, steps);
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
