// ln x = (e + shift) ln 2 - ln c + ln(1 + u) for x = 2^e m, m in [1, 2), where the
// table entry of m's interval (9 bits after the leading one) gives scale = c / 2^shift
// and u = m scale - 1, |u| <= 2^-9 (2^-10 off the interval that starts at 1). The work
// is arranged for a short chain of dependent operations: the tail joins last.
//
// Error bound (u0 = 2^-64 the unit roundoff):
// - m = mh + ml with 32-bit halves; mh*scale and ml*scale are exact (24-bit scale),
//   mh*scale - 1 is exact (Sterbenz), and TwoSum leaves u = a + b exactly.
// - ln(1 + u) = a - a^2/2 + T(a) + b - ab + a^2 b + d1, T(a) = sum over n = 3..10 of
//   (-1)^(n+1) a^n / n, |d1| <= |a|^11/11 + |ab^2| <= 2^-93.4 |a|. a - a^2/2 is exact
//   (TwoProduct, FastTwoSum). |T| <= 2^-19.5 |a|; Estrin's form from the rounded square
//   carries at most 5 u0 relative error (the terms after 1/3 are scaled by |a|), and T
//   joins the low sum in one rounding of at most u0 2^-19.5 |a|: ln(1 + u) is known to
//   2^-80.4 |a|.
// - e' ln 2 and -ln c are hi + lo pairs good to 2^-98 and 2^-117 absolute; e' * hi is
//   exact (48-bit hi) and the heads are added by TwoSum; the other low terms are below
//   2^-62 of the result and lose below 2^-120 of it.
// Relative to the result: with c = 1 and e' = 0, |ln x| >= |a| (1 - 2^-10); with c != 1
// and e' = 0, |ln x| >= 2|u| by the choice of intervals; with e' != 0, |ln x| > 0.34.
// In every case the relative error is below 2^-80.2; rounding is decided against
// kLogFastPathBound = 2^-79.

#include <cmath>
#include <cstdint>
#include <limits>

#include "model/ExtendedBits.h"
#include "stats/CorrectlyRounded.h"
#include "stats/ErrorFreeSums.h"
#include "stats/ExpLogTables.h"
#include "stats/RoundingDecision.h"

namespace {

// T(a) = a^3/3 - a^4/4 + ... - a^10/10 from the rounded square s of a, in Estrin's
// form: a s ((1/3 - a/4) + s (1/5 - a/6) + s^2 ((1/7 - a/8) + s (1/9 - a/10))).
Real SeriesTail(Real a, Real s)
{
    const Real s2 = s * s;
    // 1/3 is the nearest extended value; the later coefficients weigh a^4 < 2^-36 or
    // less, so doubles (loaded fast) are more than enough.
    const Real inner = ((1.0L / 3 - a * 0.25) + s * (1.0 / 5 - a * (1.0 / 6))) +
                       s2 * ((1.0 / 7 - a * 0.125) + s * (1.0 / 9 - a * 0.1));
    return (a * s) * inner;
}

// x = 2^e m reduced to u = m scale - 1 = a + b exactly, with e the exponent including
// the table entry's shift.
struct Reduced {
    Real a;
    Real b;
    Real e;
    const LogTableEntry* t;
};

Reduced Reduce(Real x)
{
    int exponentOffset = 0;
    if (x < std::numeric_limits<Real>::min()) {  // subnormal: scaling by 2^64 is exact
        x *= 0x1p64L;
        exponentOffset = -64;
    }
    const ExtendedBits bits = BitsOf(x);
    const LogTableEntry& t = kLogTable[(bits.significand >> 54) & (kLogTableSize - 1)];
    const Real mLow = static_cast<Real>(static_cast<std::int64_t>(bits.significand & 0xFFFFFFFFu)) * 0x1p-63L;
    const Real mHigh = static_cast<Real>(static_cast<std::int64_t>(bits.significand >> 32)) * 0x1p-31L;
    const Real scale = t.scale;
    const ExtendedPair u = TwoSum(mHigh * scale - 1, mLow * scale);
    return {u.hi, u.lo, static_cast<Real>(bits.signAndExponent - kExtendedBias + exponentOffset + t.exponentShift), &t};
}

// ln x from ln(1 + u) = logHead + T(a) + small: the heads of e ln 2 - ln c join exactly.
FastPathPair Assemble(const Reduced& r, const ExtendedPair& logHead, Real tail, Real small)
{
    const ExtendedPair constant = TwoSum(r.e * kLn2Hi, r.t->minusLnHi);
    const ExtendedPair head = TwoSum(constant.hi, logHead.hi);
    const Real low = (head.lo + (constant.lo + (logHead.lo + (small + (r.e * kLn2Lo + r.t->minusLnLo))))) + tail;
    const ExtendedPair sum = FastTwoSum(head.hi, low);
    return {sum.hi, sum.lo, 0};
}

// The quick pair takes a^2 rounded: its error, at most u0 a^2/2 <= 2^-74 |a|, and the
// dropped -ab + a^2 b (<= 2^-73 |a|) bound it to 2^-72.4 of the result (see above for
// the rest), checked against kLogQuickPathBound = 2^-72.
FastPathPair QuickPair(const Reduced& r)
{
    const Real square = r.a * r.a;
    return Assemble(r, FastTwoSum(r.a, -(square / 2)), SeriesTail(r.a, square), r.b);
}

FastPathPair AccuratePair(const Reduced& r)
{
    const ExtendedPair square = TwoProduct(r.a, r.a);
    const Real small = r.b - (square.lo / 2 + r.b * (r.a - square.hi));
    return Assemble(r, FastTwoSum(r.a, -(square.hi / 2)), SeriesTail(r.a, square.hi), small);
}

}  // namespace

FastPathPair LogFastPair(Real x)
{
    return AccuratePair(Reduce(x));
}

FastPathPair LogQuickPair(Real x)
{
    return QuickPair(Reduce(x));
}

std::optional<Real> LogFastPath(Real x)
{
    const Reduced r = Reduce(x);
    const FastPathPair quick = QuickPair(r);
    if (RoundingIsDecided({quick.hi, quick.lo}, kLogQuickPathBound))
        return quick.hi;
    const FastPathPair y = AccuratePair(r);
    if (!RoundingIsDecided({y.hi, y.lo}, kLogFastPathBound))
        return std::nullopt;
    return y.hi;
}

Real CorrectlyRoundedLog(Real x)
{
    if (std::isnan(x))
        return x + x;  // quiet: ordered comparisons would raise invalid on NaN
    if (x == 0)
        return -1 / std::fabs(x);  // -inf, raising division by zero
    if (x < 0)
        return (x - x) / (x - x);  // NaN, raising invalid (-inf included)
    if (x > std::numeric_limits<Real>::max())
        return x;
    if (const std::optional<Real> y = LogFastPath(x))
        return *y;
    return LogSlowPath(x);
}
