// sin x = +-sin r or +-cos r by the quadrant k mod 4, with k the integer nearest
// x * 2/pi and r = x - k pi/2, |r| <= pi/4 + 2^-30. The rest r is carried as a high +
// low pair; sin r and cos r are their Taylor series, the leading terms in pair
// arithmetic and the tail in plain extended arithmetic.
//
// Error bound (u = 2^-64, each + - * / rounds with relative error at most u; the
// domain is 2^-32 <= |x| <= 2^23, so |k| < 2^22.4 and y = r^2 <= 0.62):
// - The reduction. If k != 0, |x| > 1/2, so x and k*piece1 (exact) are multiples of
//   2^-64 and t1 = x - k*piece1 (|t1| < 1) is exact. k*piece2..4 are exact (63 bits)
//   and TwoSum leaves t1 - k*piece2 - k*piece3 - k*piece4 = c + a' + b' + c' exactly,
//   with |a'|, |b'|, |c'| <= u (|r| + 2^-58.9). Adding them with k*piece5 costs at
//   most 2^-124.4 |r| + 2^-184.6; the pieces miss pi/2 by 2^-229 (|k| times that is
//   below 2^-206). So r = rh + rl to E <= 2^-124.4 |r| + 2^-184. The fast path
//   declines |rh| < 2^-80, which leaves E/|r| < 2^-103.9.
// - Pair arithmetic on normalized pairs (|lo| <= ulp(hi)/2): a product's error is
//   below 2^-124.8 of it (lo*lo dropped, three roundings of the low terms); a sum
//   a + b with |b| <= 0.3 |a| (every sum here: 1 - cos r <= 0.3) errs below
//   3 (1.3/0.7) 2^-128 < 2^-125 of it. The coefficient pairs are good to 2^-117,
//   y = r^2 to 2^-125.
// - The tails (c15..c27 of sine, c14..c26 of cosine; Horner in yh) carry at most 4u
//   relative error. Each pair step c + y*acc damps the error of acc by
//   y |c_next| / |c| <= 0.62/((n+1)(n+2)): the tail's error reaches sin r below 2^-106.9
//   (through the series' weight 0.103/0.9 in it) and cos r below 2^-102.8 (weight 0.42);
//   the steps' own errors stay below 2^-117.
// - Truncation: the first term left out weighs y^14/29! < 2^-112 of sin r (|sin r|
//   >= 0.9 |r|) and y^14/28! < 2^-107 of cos r (cos r >= 0.7).
// - An error E of r moves sin r by at most 1.12 E/|r| relative (below 2^-103.7), cos r
//   by 1.42 E.
// Hence the pair is within 2^-102.5 of sin x, relative; rounding is decided against
// kSinFastPathBound = 2^-100, two bits to spare.

#include <cmath>
#include <cstddef>

#include "model/ExtendedBits.h"
#include "stats/CorrectlyRoundedSin.h"
#include "stats/ErrorFreeSums.h"
#include "stats/RoundingDecision.h"
#include "stats/SinConstants.h"

namespace {

constexpr double kShifter = 0x1.8p63;  // adding it rounds to an integer: ulp is 1 there
constexpr Real kSmallestRest = 0x1p-80L;

// a * b of normalized pairs.
ExtendedPair Times(const ExtendedPair& a, const ExtendedPair& b)
{
    const ExtendedPair p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a + b of normalized pairs with |b.hi| <= |a.hi|.
ExtendedPair Plus(const ExtendedPair& a, const ExtendedPair& b)
{
    const ExtendedPair s = FastTwoSum(a.hi, b.hi);
    return FastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

// The series in y: pair steps from the last pair coefficient to the first over the tail
// evaluated in plain extended arithmetic.
template <std::size_t Pairs, std::size_t Tail>
ExtendedPair Series(const SeriesCoefficient (&pairs)[Pairs], const Real (&tail)[Tail], const ExtendedPair& y)
{
    Real t = tail[Tail - 1];
    for (std::size_t i = Tail - 1; i-- > 0;)
        t = tail[i] + y.hi * t;
    ExtendedPair acc{t, 0};
    for (std::size_t i = Pairs; i-- > 0;)
        acc = Plus({pairs[i].hi, pairs[i].lo}, Times(y, acc));
    return acc;
}

struct Reduced {
    ExtendedPair r;
    long k;
};

// r = x - k pi/2 as a normalized pair (error bound above).
Reduced Reduce(Real x)
{
    // The shifted sum's significand is 0xC000000000000000 + k: k read from the bits.
    const Real shifted = x * kTwoOverPi + kShifter;
    const long k = static_cast<long>(BitsOf(shifted).significand - 0xC000000000000000u);
    const Real kr = shifted - kShifter;
    const ExtendedPair a = TwoSum(x - kr * kHalfPiPiece1, -(kr * kHalfPiPiece2));
    const ExtendedPair b = TwoSum(a.hi, -(kr * kHalfPiPiece3));
    const ExtendedPair c = TwoSum(b.hi, -(kr * kHalfPiPiece4));
    const Real low = ((a.lo + b.lo) + c.lo) - kr * kHalfPiPiece5;
    return {TwoSum(c.hi, low), k};
}

ExtendedPair SinOfRest(const ExtendedPair& r, const ExtendedPair& y)
{
    return Plus(r, Times(Times(r, y), Series(kSinPairCoefficients, kSinTailCoefficients, y)));
}

ExtendedPair CosOfRest(const ExtendedPair& y)
{
    return Plus({1, 0}, Times(y, Series(kCosPairCoefficients, kCosTailCoefficients, y)));
}

FastPathPair PairOf(const Reduced& reduced)
{
    const ExtendedPair& r = reduced.r;
    const ExtendedPair square = TwoProduct(r.hi, r.hi);
    const ExtendedPair y = FastTwoSum(square.hi, square.lo + 2 * r.hi * r.lo);
    const ExtendedPair s = (reduced.k & 1) ? CosOfRest(y) : SinOfRest(r, y);
    return (reduced.k & 2) ? FastPathPair{-s.hi, -s.lo, 0} : FastPathPair{s.hi, s.lo, 0};
}

}  // namespace

FastPathPair SinFastPair(Real x)
{
    return PairOf(Reduce(x));
}

std::optional<Real> SinFastPath(Real x)
{
    const Reduced reduced = Reduce(x);
    if (std::fabs(reduced.r.hi) < kSmallestRest)
        return std::nullopt;
    const FastPathPair y = PairOf(reduced);
    if (!RoundingIsDecided({y.hi, y.lo}, kSinFastPathBound))
        return std::nullopt;
    return y.hi;
}

Real CorrectlyRoundedSin(Real x)
{
    if (std::isnan(x))
        return x + x;  // quiet: ordered comparisons would raise invalid on NaN
    if (std::isinf(x))
        return x - x;  // invalid operation
    const Real magnitude = std::fabs(x);
    if (magnitude < kSinFastPathMin)
        return x;  // |x - sin x| < |x|^3/6 is below half an ulp of x
    if (magnitude <= kSinFastPathMax)
        if (const std::optional<Real> y = SinFastPath(x))
            return *y;
    return SinSlowPath(x);
}
