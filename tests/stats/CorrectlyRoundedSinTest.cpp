// sin x against MPFR's correctly rounded result: every argument a generated demand
// pattern gives it, samples over the fast path's range and beyond, arguments next to a
// multiple of pi/2 and next to a rounding boundary, the faults of the mathematical
// function, and the constants the fast path rests on.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "model/ModelState.h"
#include "stats/CorrectlyRoundedSin.h"
#include "stats/SinConstants.h"
#include "tests/support/ExtendedArguments.h"
#include "tests/support/MpfrOracle.h"

namespace {

bool SameBits(Real a, Real b)
{
    return a == b ? std::signbit(a) == std::signbit(b) : (a != a && b != b);
}

// The fast pair's error in ulps may not exceed its relative bound times 2^64 (the
// value over its ulp is below 2^64).
constexpr Real kWorstUlps = kSinFastPathBound * 0x1p64L;

// Counts wrong results of CorrectlyRoundedSin over `xs` (reporting the first three) and
// raises `worstUlps` to the largest fast-pair error among them in the fast domain.
int CountMismatches(const char* name, const std::function<Real(long)>& xs, long count, MpfrOracle& oracle,
                    Real& worstUlps)
{
    int wrong = 0;
    for (long i = 0; i < count; ++i) {
        const Real x = xs(i);
        const Real want = oracle.Sin(x);
        if (!SameBits(CorrectlyRoundedSin(x), want) && ++wrong <= 3)
            ADD_FAILURE() << name << ": x = " << std::hexfloat << x << " gives " << CorrectlyRoundedSin(x)
                          << ", MPFR " << want;
        const Real magnitude = std::fabs(x);
        if (magnitude >= kSinFastPathMin && magnitude <= kSinFastPathMax) {
            const FastPathPair p = SinFastPair(x);
            worstUlps = std::max(worstUlps, oracle.SinErrorInUlps(x, p.hi, p.lo, p.exponent));
        }
    }
    return wrong;
}

// The extended number nearest m pi/2, from pi to 256 bits.
Real NearestToMultipleOfHalfPi(long m)
{
    mpfr_t v;
    mpfr_init2(v, 256);
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_mul_si(v, v, m, MPFR_RNDN);
    mpfr_div_2ui(v, v, 1, MPFR_RNDN);
    const Real x = mpfr_get_ld(v, MPFR_RNDN);
    mpfr_clear(v);
    return x;
}

// (x - sin x) / ulp(x) to 256 bits, for 0 < x < 1 (ulp(x) = 2^(e-63), x in [2^e, 2^(e+1))).
Real DeficitInUlps(Real x)
{
    mpfr_t v, s;
    mpfr_inits2(256, v, s, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ld(v, x, MPFR_RNDN);
    mpfr_sin(s, v, MPFR_RNDN);
    mpfr_sub(s, v, s, MPFR_RNDN);
    int e = 0;
    std::frexp(x, &e);  // x in [2^(e-1), 2^e)
    mpfr_mul_2si(s, s, 64 - e, MPFR_RNDN);
    const Real ulps = mpfr_get_ld(s, MPFR_RNDN);
    mpfr_clears(v, s, static_cast<mpfr_ptr>(nullptr));
    return ulps;
}

}  // namespace

// The demand pattern takes sin of 2 pi i / n as the extended arithmetic evaluates it,
// for every pattern length n and every i up to the longest horizon (the instance row
// repeats the pattern). All of them are decided by the fast path.
TEST(CorrectlyRoundedSin, AgreesWithMpfrOnEveryArgumentOfAGeneratedPattern)
{
    constexpr Real twoPi = 2 * std::numbers::pi_v<Real>;
    MpfrOracle oracle;
    int wrong = 0, declined = 0;
    Real worst = 0;
    for (int n = 1; n <= kMaxPatternLength; ++n) {
        const auto x = [&](long i) { return twoPi * static_cast<int>(i) / n; };
        wrong += CountMismatches("pattern", x, kMaxHorizon + 1, oracle, worst);
        for (int i = 1; i <= kMaxHorizon; ++i)
            declined += !SinFastPath(x(i)).has_value();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(declined, 0);
    EXPECT_LT(worst, kWorstUlps);
}

TEST(CorrectlyRoundedSin, AgreesWithMpfrOverTheRanges)
{
    struct Family {
        const char* name;
        std::function<Real(ExtendedArguments&)> draw;
        long count;
    };
    const Family families[] = {
        {"uniform on [-1000, 1000]", [](ExtendedArguments& a) { return a.Uniform(-1000, 1000); }, 40000},
        {"magnitudes 2^-34 to 2^23", [](ExtendedArguments& a) { return a.Sign() * a.LogUniform(-34, 22); }, 40000},
        {"beyond the fast path", [](ExtendedArguments& a) { return a.Sign() * a.LogUniform(23, 16383); }, 2000},
        {"tiny and subnormal",
         [](ExtendedArguments& a) { return a.Sign() * (a.Sign() > 0 ? a.LogUniform(-16382, -32) : a.Subnormal()); },
         4000},
    };
    MpfrOracle oracle;
    Real worst = 0;
    for (const Family& family : families) {
        ExtendedArguments args(0x5111e000u);
        EXPECT_EQ(CountMismatches(family.name, [&](long) { return family.draw(args); }, family.count, oracle, worst), 0)
            << family.name;
    }
    EXPECT_LT(worst, kWorstUlps);
}

// Next to a multiple of pi/2 the rest of the reduction is tiny (sin) or the cosine's
// quadrant begins: the nearest extended numbers and their neighbours, up to the end of
// the fast path's range.
TEST(CorrectlyRoundedSin, AgreesWithMpfrNextToMultiplesOfHalfPi)
{
    std::vector<long> multiples;
    for (long m = 1; m <= 4000; ++m)
        multiples.push_back(m);
    for (long m = 4001; m < 5340353; m = m * 5 / 4 + 1)
        multiples.push_back(m);
    multiples.push_back(5340353);  // the last multiple below 2^23
    MpfrOracle oracle;
    Real worst = 0;
    int wrong = 0;
    for (const long m : multiples) {
        const Real x = NearestToMultipleOfHalfPi(m);
        const Real near[] = {x, std::nextafter(x, 0.0L), std::nextafter(x, 2 * x), -x};
        wrong += CountMismatches("near m pi/2", [&](long i) { return near[i]; }, 4, oracle, worst);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_LT(worst, kWorstUlps);
    EXPECT_LT(NearestToMultipleOfHalfPi(5340353), kSinFastPathMax);
    EXPECT_GT(NearestToMultipleOfHalfPi(5340354), kSinFastPathMax);
}

// For small x, sin x = x - x^3/6 + ... lies below x by a deficit that grows by about
// x^2/2 ulp from one argument to the next; where it crosses m + 1/2 ulps, sin x lies
// next to the midpoint of two extended numbers, closer than the fast pair can tell.
// Each x is moved to the crossing by Newton steps on the deficit.
TEST(CorrectlyRoundedSin, ArgumentsNextToARoundingBoundaryTakeTheSlowPathAndRoundRight)
{
    MpfrOracle oracle;
    for (const Real start : {0x1.3p-31L, 0x1.8p-29L, 0x1.1p-24L, 0x1.7p-20L, 0x1.5p-18L}) {
        Real x = start;
        const Real target = std::floor(DeficitInUlps(x)) + 0.5L;
        for (int step = 0; step < 3; ++step) {
            int e = 0;
            std::frexp(x, &e);
            const Real ulp = std::ldexp(1.0L, e - 64);
            x += std::nearbyint((target - DeficitInUlps(x)) / (x * x / 2)) * ulp;
        }
        ASSERT_LT(std::fabs(DeficitInUlps(x) - target), 0x1p-36L) << std::hexfloat << start;
        for (const Real arg : {x, -x}) {
            EXPECT_FALSE(SinFastPath(arg).has_value()) << std::hexfloat << arg;
            EXPECT_TRUE(SameBits(CorrectlyRoundedSin(arg), oracle.Sin(arg))) << std::hexfloat << arg;
        }
    }
}

TEST(CorrectlyRoundedSin, FaultsAreThoseOfTheMathematicalFunction)
{
    constexpr Real inf = std::numeric_limits<Real>::infinity();
    constexpr Real nan = std::numeric_limits<Real>::quiet_NaN();
    constexpr Real max = std::numeric_limits<Real>::max();
    constexpr Real least = std::numeric_limits<Real>::denorm_min();
    MpfrOracle oracle;
    struct Case {
        const char* name;
        Real x;
        Real want;
        int raised;  // FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW
    };
    const Case cases[] = {
        {"+inf", inf, nan, FE_INVALID},
        {"-inf", -inf, nan, FE_INVALID},
        {"NaN", nan, nan, 0},
        {"0", 0, 0, 0},
        {"-0", -0.0L, -0.0L, 0},
        {"least subnormal", -least, -least, 0},
        {"below 2^-32", std::nextafter(0x1p-32L, 0.0L), std::nextafter(0x1p-32L, 0.0L), 0},
        {"largest", max, oracle.Sin(max), 0},
        {"-largest", -max, -oracle.Sin(max), 0},
    };
    for (const Case& c : cases) {
        std::feclearexcept(FE_ALL_EXCEPT);
        const Real got = CorrectlyRoundedSin(c.x);
        const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
        EXPECT_TRUE(SameBits(got, c.want)) << c.name << ": " << got;
        EXPECT_EQ(raised, c.raised) << c.name;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

// Each constant is its exact value rounded once, from MPFR at 512 bits; the pieces of
// pi/2 have the widths that keep k * piece exact.
TEST(SinConstants, AreTheExactValuesRoundedOnce)
{
    mpfr_t exact, rounded;
    mpfr_inits2(512, exact, rounded, static_cast<mpfr_ptr>(nullptr));
    // The exact value rounded to `bits`, as a long double (exact for bits <= 64).
    const auto roundTo = [&](int bits) {
        mpfr_t r;
        mpfr_init2(r, bits);
        mpfr_set(r, exact, MPFR_RNDN);
        const Real v = mpfr_get_ld(r, MPFR_RNDN);
        mpfr_clear(r);
        return v;
    };

    mpfr_const_pi(exact, MPFR_RNDN);
    mpfr_ui_div(exact, 2, exact, MPFR_RNDN);
    EXPECT_EQ(kTwoOverPi, roundTo(53));

    mpfr_const_pi(exact, MPFR_RNDN);
    mpfr_div_2ui(exact, exact, 1, MPFR_RNDN);
    const Real pieces[] = {kHalfPiPiece1, kHalfPiPiece2, kHalfPiPiece3, kHalfPiPiece4, kHalfPiPiece5};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(pieces[j], roundTo(j < 4 ? 40 : 64)) << "piece " << j + 1;
        mpfr_set_ld(rounded, pieces[j], MPFR_RNDN);
        mpfr_sub(exact, exact, rounded, MPFR_RNDN);
    }
    EXPECT_LT(std::fabs(mpfr_get_ld(exact, MPFR_RNDN)), 0x1p-229L);

    // (-1)^(n/2) / n! for cosine (n even), (-1)^((n-1)/2) / n! for sine (n odd).
    const auto coefficient = [&](int n) {
        mpfr_fac_ui(exact, n, MPFR_RNDN);
        mpfr_ui_div(exact, 1, exact, MPFR_RNDN);
        if ((n / 2) % 2 == 1)
            mpfr_neg(exact, exact, MPFR_RNDN);
    };
    const auto checkPair = [&](int n, const SeriesCoefficient& c) {
        coefficient(n);
        EXPECT_EQ(c.hi, roundTo(64)) << "1/" << n << "!";
        mpfr_set_ld(rounded, c.hi, MPFR_RNDN);
        mpfr_sub(exact, exact, rounded, MPFR_RNDN);
        EXPECT_EQ(c.lo, static_cast<double>(roundTo(53))) << "1/" << n << "!, low part";
    };
    const auto checkTail = [&](int n, Real c) {
        coefficient(n);
        EXPECT_EQ(c, roundTo(64)) << "1/" << n << "!";
    };
    int n = 3;
    for (const SeriesCoefficient& c : kSinPairCoefficients)
        checkPair(n, c), n += 2;
    for (const Real c : kSinTailCoefficients)
        checkTail(n, c), n += 2;
    EXPECT_EQ(n, 29);
    n = 2;
    for (const SeriesCoefficient& c : kCosPairCoefficients)
        checkPair(n, c), n += 2;
    for (const Real c : kCosTailCoefficients)
        checkTail(n, c), n += 2;
    EXPECT_EQ(n, 28);
    mpfr_clears(exact, rounded, static_cast<mpfr_ptr>(nullptr));
}
