#include "stats/GammaQuantile.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "stats/CorrectlyRounded.h"
#include "stats/ErrorFreeSums.h"
#include "stats/SpecialFunctions.h"

namespace {

using Pair = ExtendedPair;

constexpr Real kNoUpperBound = std::numeric_limits<Real>::max();

// Pair arithmetic: about 2^-120 relative error per operation, enough that the few hundred
// operations of an evaluation stay far below the last bit of the extended result.
Pair Of(Real v) { return {v, 0}; }
Pair Negated(Pair x) { return {-x.hi, -x.lo}; }
Pair Add(Pair x, Pair y)
{
    const Pair s = TwoSum(x.hi, y.hi);
    return FastTwoSum(s.hi, s.lo + (x.lo + y.lo));
}
Pair Multiply(Pair x, Pair y)
{
    const Pair p = TwoProduct(x.hi, y.hi);
    return FastTwoSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}
Pair Divide(Pair x, Pair y)
{
    const Real q = x.hi / y.hi;
    const Pair r = Add(x, Negated(Multiply(Of(q), y)));
    return FastTwoSum(q, r.hi / y.hi);
}
Real Value(Pair x) { return x.hi + x.lo; }

// The same operations on single extended numbers, for the first, rough steps.
Real Negated(Real x) { return -x; }
Real Add(Real x, Real y) { return x + y; }
Real Multiply(Real x, Real y) { return x * y; }
Real Divide(Real x, Real y) { return x / y; }
Real Value(Real x) { return x; }
Real Log(Real x) { return CorrectlyRoundedLog(x); }
Real Exp(Real y) { return y < -11355 ? 0 : CorrectlyRoundedExp(y); }

// A number of either kind from an extended value.
template <class Number>
Number Make(Real v)
{
    if constexpr (std::is_same_v<Number, Pair>)
        return Of(v);
    else
        return v;
}
// Where a sum stops: its terms below this share of it.
template <class Number>
constexpr Real kNegligible = std::is_same_v<Number, Pair> ? 0x1p-72L : 0x1p-66L;

// ln x (x > 0 a pair): the fast path's unrounded pair (relative error below 2^-79) plus
// the first-order term of the low half.
Pair Log(Pair x)
{
    const FastPathPair l = LogFastPair(x.hi);
    return Add({l.hi, l.lo}, Of(x.lo / x.hi));
}

// e^y as a pair; 0 below the extended range.
Pair Exp(Pair y)
{
    if (y.hi < -11355)
        return {0, 0};
    if (std::fabs(y.hi) <= 0x1p-65L)
        return FastTwoSum(1, y.hi + y.lo);
    const FastPathPair e = ExpFastPair(y.hi);
    // e^(hi + lo) = e^hi (1 + lo), lo below half a unit of hi.
    const Pair mantissa = Multiply({e.hi, e.lo}, FastTwoSum(1, y.lo));
    return {std::ldexp(mantissa.hi, e.exponent), std::ldexp(mantissa.lo, e.exponent)};
}

// ln Gamma(a), a > 0: Stirling's series from z >= 16, reached by Gamma(a) = Gamma(a + n) /
// (a (a + 1) ... (a + n - 1)). Nine terms leave an error below 10^-23 at z = 16.
constexpr Pair kHalfLogTwoPi{0xeb3f8e4325f5a535p-64L, -0xd686dffd77cdbfb8p-129L};
constexpr Real kStirling[] = {1.0L / 12,         -1.0L / 360,       1.0L / 1260,
                              -1.0L / 1680,      1.0L / 1188,       -691.0L / 360360,
                              1.0L / 156,        -3617.0L / 122400, 43867.0L / 244188};

Pair LogGamma(Real a)
{
    Pair z = Of(a), product = Of(1);
    for (; z.hi < 16; z = Add(z, Of(1)))
        product = Multiply(product, z);
    const Real w = 1 / z.hi, w2 = w * w;
    Real series = 0;
    for (int k = 8; k >= 0; --k)
        series = kStirling[k] + w2 * series;
    Pair lg = Multiply(Add(z, Of(-0.5L)), Log(z));
    lg = Add(Add(lg, Negated(z)), kHalfLogTwoPi);
    lg = Add(lg, Of(w * series));
    return product.hi == 1 && product.lo == 0 ? lg : Add(lg, Negated(Log(product)));
}

// P(a, x) or Q(a, x), whichever the caller wants, with the density's numerator.
struct Evaluation {
    Real residual;   // P - p or Q - q
    Real prefactor;  // x^a e^-x / Gamma(a) = x times the density
};

// x^a e^-x / Gamma(a) from ln Gamma(a).
template <class Number>
Number Prefactor(Real a, Real x, Number logGammaA)
{
    const Number exponent =
        Add(Add(Multiply(Make<Number>(a), Log(Make<Number>(x))), Make<Number>(-x)), Negated(logGammaA));
    return Exp(exponent);
}

// P = prefactor / a * sum x^n / ((a+1)...(a+n)).
template <class Number>
Number LowerSeries(Real a, Real x, Number prefactor)
{
    Number term = Make<Number>(1), sum = Make<Number>(1);
    Number denominator = Make<Number>(a);
    for (int n = 1; n < 1000000; ++n) {
        denominator = Add(denominator, Make<Number>(1));
        term = Divide(Multiply(term, Make<Number>(x)), denominator);
        sum = Add(sum, term);
        if (Value(term) < Value(sum) * kNegligible<Number>)
            break;
    }
    return Divide(Multiply(prefactor, sum), Make<Number>(a));
}

// Q = prefactor / (x + 1 - a - 1 (1 - a) / (x + 3 - a - 2 (2 - a) / ...)), by Lentz's
// method.
template <class Number>
Number UpperFraction(Real a, Real x, Number prefactor)
{
    constexpr Real kTiny = 0x1p-8000L;
    Number b = Add(Make<Number>(x + 1), Make<Number>(-a));
    Number c = Make<Number>(1 / kTiny), d = Divide(Make<Number>(1), b), h = d;
    for (int i = 1; i < 1000000; ++i) {
        const Number an = Multiply(Make<Number>(-i), Add(Make<Number>(i), Make<Number>(-a)));
        b = Add(b, Make<Number>(2));
        d = Add(Multiply(an, d), b);
        if (std::fabs(Value(d)) < kTiny)
            d = Make<Number>(kTiny);
        c = Add(b, Divide(an, c));
        if (std::fabs(Value(c)) < kTiny)
            c = Make<Number>(kTiny);
        d = Divide(Make<Number>(1), d);
        const Number step = Multiply(d, c);
        h = Multiply(h, step);
        if (std::fabs(Value(Add(step, Make<Number>(-1)))) < kNegligible<Number>)
            break;
    }
    return Multiply(prefactor, h);
}

// P (lower) or Q at x against its target: the series below a + 1, the fraction above, the
// other by 1 - it.
template <class Number>
Evaluation Evaluate(Real a, Real x, Number logGammaA, bool lower, Real target)
{
    const Number prefactor = Prefactor(a, x, logGammaA);
    const bool series = x < a + 1;
    Number value = series ? LowerSeries(a, x, prefactor) : UpperFraction(a, x, prefactor);
    if (series != lower)
        value = Add(Make<Number>(1), Negated(value));
    return {Value(Add(value, Make<Number>(-target))), Value(prefactor)};
}

// A start within a few per cent: a power of the lower-tail probability for small shapes
// and in the far lower tail, Wilson and Hilferty's cube otherwise.
Real Start(Real q, Real p, Real a, Pair logGammaA)
{
    const Real logGammaA1 = Value(Add(logGammaA, Log(Of(a))));  // ln Gamma(a + 1)
    if (a <= 1) {
        const Real t = 1 - a * (0.253L + a * 0.12L);
        if (p < t)
            return CorrectlyRoundedExp(CorrectlyRoundedLog(p / t) / a);
        return 1 - CorrectlyRoundedLog(q / (1 - t));
    }
    const Real z = NormalUpperQuantile(q);
    const Real base = 1 - 1 / (9 * a) + z / (3 * std::sqrt(a));
    if (base <= 0.1L)
        return CorrectlyRoundedExp((CorrectlyRoundedLog(p) + logGammaA1) / a);
    return a * base * base * base;
}

// The bracket's middle: geometric while it spans more than a factor 4, and doubling or
// halving while one side is open.
Real Bisect(Real below, Real above)
{
    if (above == kNoUpperBound)
        return below * 2;
    if (below == 0)
        return above / 2;
    return above / below > 4 ? std::sqrt(above) * std::sqrt(below) : below + (above - below) / 2;
}

// Halley's step from x on P (lower) or Q, Newton's where the curvature term is large; a
// halving or doubling where the density underflows.
Real HalleyStep(Real a, Real x, const Evaluation& e, bool lower)
{
    const Real density = e.prefactor / x;
    if (!(density > 0)) {
        const bool tooHigh = lower ? e.residual > 0 : e.residual < 0;
        return tooHigh ? x / 2 : x * 2;
    }
    const Real newton = (lower ? e.residual : -e.residual) / density;
    const Real halley = 1 - newton * ((a - 1) / x - 1) / 2;
    return x - (halley > 0.5L && halley < 2 ? newton / halley : newton);
}

}  // namespace

Real GammaUpperQuantileExact(Real q, Real a)
{
    if (q >= 1)
        return 0;
    // Aim at whichever of P and Q is below 1/2: 1 - q is exact for q >= 1/2.
    const bool lower = q > 0.5L;
    const Real target = lower ? 1 - q : q;
    const Pair logGammaA = LogGamma(a);
    // Quantiles below the extended range.
    if (lower && (CorrectlyRoundedLog(target) + Value(Add(logGammaA, Log(Of(a))))) / a < -11340)
        return 0;
    Real x = Start(q, 1 - q, a, logGammaA);
    if (!(x > 0))
        return 0;

    // Rough steps in single extended numbers until x holds about 30 bits, then steps in
    // pairs; Halley's steps about triple the bits, so a step this small leaves only the
    // residual's own error.
    bool rough = true;
    Real below = 0, above = kNoUpperBound;
    for (int step = 0; step < 200; ++step) {
        const Evaluation e = rough ? Evaluate(a, x, Value(logGammaA), lower, target)
                                   : Evaluate(a, x, logGammaA, lower, target);
        if (e.residual == 0 && !rough)
            return x;
        // P grows with x, Q falls: which side of the quantile x lies on.
        ((lower ? e.residual > 0 : e.residual < 0) ? above : below) = x;
        Real next = HalleyStep(a, x, e, lower);
        if (rough && std::fabs(next - x) <= x * 0x1p-30L)
            rough = false;
        else if (!rough && std::fabs(next - x) <= x * 0x1p-44L)
            return next;
        if (!(next > below && next < above))
            next = Bisect(below, above);
        x = next;
    }
    return x;
}

Real NormalUpperQuantileExact(Real u)
{
    if (u < 0.5L)
        return std::sqrt(2 * GammaUpperQuantileExact(2 * u, 0.5L));
    return -std::sqrt(2 * GammaUpperQuantileExact(2 * (1 - u), 0.5L));
}
