// e^x and ln x against MPFR's correctly rounded results: samples over the ranges that
// occur, powers of two and their neighbours, arguments constructed to lie next to a
// rounding boundary, and the faults of the mathematical functions.

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>

#include "tests/support/ExtendedArguments.h"
#include "tests/support/MpfrOracle.h"
#include "stats/CorrectlyRounded.h"

namespace {

using Family = std::function<Real(ExtendedArguments&)>;

struct SampleFamily {
    const char* name;
    Family draw;
};

// Equality alone would accept +0 for -0 and reject NaN for NaN. The sign test separates the zeros,
// and a != a holds for NaN only, so two NaNs match whatever their payload or sign.
bool SameBits(Real a, Real b)
{
    return a == b ? std::signbit(a) == std::signbit(b) : (a != a && b != b);
}

// The accurate and the quick pair of an argument in the fast paths' domain.
using Pairs = std::array<FastPathPair, 2>;

// Checks `count` arguments of each family; returns the number of wrong results and
// the largest errors of the accurate and the quick pair in ulps.
template <typename Fast, typename Reference, typename ErrorOf>
int CountMismatches(const SampleFamily& family, int count, Real (*f)(Real), Reference reference,
                    Fast fastPairs, ErrorOf errorOf, Real worstUlps[2])
{
    // The seed depends on count alone, so a reported failure can be reproduced, and families run
    // with the same count start from the same seed.
    ExtendedArguments args(0x5eed0000u + count);
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        const Real x = family.draw(args);
        const Real want = reference(x);
        // The counter moves only on a mismatch, because && stops before ++wrong otherwise. Past
        // the third mismatch the messages stop but the counting goes on, so the returned total is
        // complete.
        if (!SameBits(f(x), want) && ++wrong <= 3)
            ADD_FAILURE() << family.name << ": x = " << std::hexfloat << x << " gives " << f(x) << ", MPFR " << want;
        // An argument without pairs has still had its final result compared above; it is left out
        // of the error measurement only. The maxima are raised and never reset here, so the
        // caller's array accumulates over several families.
        if (const std::optional<Pairs> pairs = fastPairs(x))
            for (int k = 0; k < 2; ++k)
                worstUlps[k] = std::max(worstUlps[k], errorOf(x, (*pairs)[k]));
    }
    return wrong;
}

}  // namespace

TEST(CorrectlyRounded, ExpAgreesWithMpfrOverTheRangesThatOccur)
{
    // The last two ranges straddle the ends of the format: ln(max) is about 11356.523, the
    // smallest normal number is e^-11355.14, and results round to 0 below about e^-11399.5.
    const SampleFamily families[] = {
        {"uniform on [-10000, 10000]", [](ExtendedArguments& a) { return a.Uniform(-10000, 10000); }},
        {"magnitudes 2^-70 to 2^13", [](ExtendedArguments& a) { return a.Sign() * a.LogUniform(-70, 13); }},
        {"near overflow", [](ExtendedArguments& a) { return a.Uniform(11356, 11357); }},
        {"subnormal results", [](ExtendedArguments& a) { return a.Uniform(-11401, -11354); }},
    };
    MpfrOracle oracle;
    Real worst[2] = {0, 0};
    for (const SampleFamily& family : families) {
        const int wrong = CountMismatches(
            family, 30000, CorrectlyRoundedExp, [&](Real x) { return oracle.Exp(x); },
            [](Real x) -> std::optional<Pairs> {
                // Writing the test as !(... > ...) turns NaN away too. At or below 2^-65 in
                // magnitude e^x rounds to 1, and the other two bounds keep the result normal and
                // finite, so that an ulp has its usual relative size.
                if (!(std::fabs(x) > 0x1p-65L) || x < -11355 || x > 11356.5L)
                    return std::nullopt;
                return Pairs{ExpFastPair(x), ExpQuickPair(x)};
            },
            [&](Real x, const FastPathPair& p) { return oracle.ExpErrorInUlps(x, p.hi, p.lo, p.exponent); }, worst);
        EXPECT_EQ(wrong, 0) << family.name;
    }
    // With 64-bit significands an ulp is more than 2^-64 of the value, so a relative error of
    // 2^-86 is less than 2^-86 * 2^64 = 2^-22 ulp.
    EXPECT_LT(worst[0], 0x1p-22L) << "the accurate pair must stay within 2^-86 relative (2^-22 ulp)";
    EXPECT_LT(worst[1], 0x1p-6L) << "the quick pair must stay within 2^-70 relative (2^-6 ulp)";
}

TEST(CorrectlyRounded, LogAgreesWithMpfrOverTheRangesThatOccur)
{
    // Next to 1, ln x is close to x - 1 and itself tiny, so an absolute error that would be
    // harmless elsewhere becomes a large relative one.
    const SampleFamily families[] = {
        {"every exponent", [](ExtendedArguments& a) { return a.LogUniform(-16382, 16383); }},
        {"[0.25, 4]", [](ExtendedArguments& a) { return a.LogUniform(-2, 1); }},
        {"next to 1", [](ExtendedArguments& a) { return 1 + a.Sign() * a.LogUniform(-64, -8); }},
        {"subnormals", [](ExtendedArguments& a) { return a.Subnormal(); }},
    };
    MpfrOracle oracle;
    Real worst[2] = {0, 0};
    for (const SampleFamily& family : families) {
        const int wrong = CountMismatches(
            family, 30000, CorrectlyRoundedLog, [&](Real x) { return oracle.Log(x); },
            [](Real x) -> std::optional<Pairs> { return Pairs{LogFastPair(x), LogQuickPair(x)}; },
            [&](Real x, const FastPathPair& p) { return oracle.LogErrorInUlps(x, p.hi, p.lo, p.exponent); }, worst);
        EXPECT_EQ(wrong, 0) << family.name;
    }
    EXPECT_LT(worst[0], 0x1p-15L) << "the accurate pair must stay within 2^-79 relative (2^-15 ulp)";
    EXPECT_LT(worst[1], 0x1p-8L) << "the quick pair must stay within 2^-72 relative (2^-8 ulp)";
}

TEST(CorrectlyRounded, PowersOfTwoAndTheirNeighbours)
{
    MpfrOracle oracle;
    int wrong = 0;
    for (int e = -16445; e <= 16383; ++e) {
        const Real p = std::ldexp(1.0L, e);
        // At e = -16445 the neighbour below is 0, which x > 0 drops. At e = 16383, 2 * p overflows
        // to infinity, but it serves only as a direction and the neighbour above stays finite.
        for (const Real x : {p, std::nextafter(p, 0.0L), std::nextafter(p, 2 * p)})
            if (x > 0 && !std::isinf(x) && !SameBits(CorrectlyRoundedLog(x), oracle.Log(x)) && ++wrong <= 3)
                ADD_FAILURE() << "ln " << std::hexfloat << x;
    }
    // The exp loop shares the counter with the ln loop, so three ln failures silence its messages,
    // though its mismatches still fail the final check.
    for (int e = -80; e <= 13; ++e) {
        for (const Real s : {1.0L, -1.0L}) {
            const Real p = s * std::ldexp(1.0L, e);
            for (const Real x : {p, std::nextafter(p, 0.0L), std::nextafter(p, 2 * p)})
                if (!SameBits(CorrectlyRoundedExp(x), oracle.Exp(x)) && ++wrong <= 3)
                    ADD_FAILURE() << "exp " << std::hexfloat << x;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// e^x for x = (2k+1) 2^-64 is 1 + x + x^2/2 + ..., within (2k+1)^2 2^-129 above the
// midpoint 1 + x; for x = -(2k+1) 2^-65 likewise above the midpoint 1 + x below 1.
// ln(1 - 2^-63) = -(2^-63 + 2^-127 + 2^-190/3 ...) lies 2^-190/3 beyond a midpoint.
TEST(CorrectlyRounded, ArgumentsNextToARoundingBoundaryTakeTheSlowPathAndRoundRight)
{
    MpfrOracle oracle;
    for (int k = 0; k < 8; ++k) {
        const Real up = (2 * k + 1) * 0x1p-64L;
        // The factor starts at 3, leaving out -2^-65, where the domain used for the pairs ends.
        // For k = 0, 1 + x lies halfway between 1 - 2^-64 and 1 - 2^-63.
        const Real down = -(2 * k + 3) * 0x1p-65L;
        for (const Real x : {up, down}) {
            // Without this check a right answer from the fast path would pass, and the slow path
            // might go untested.
            EXPECT_FALSE(ExpFastPath(x).has_value()) << std::hexfloat << x;
            EXPECT_TRUE(SameBits(CorrectlyRoundedExp(x), oracle.Exp(x))) << std::hexfloat << x;
        }
    }
    // A tie at 1 + 2^-64 would go to the even neighbour, 1. The term x^2/2 = 2^-129 lifts the
    // value past the tie, so the result must be the next number up.
    EXPECT_EQ(CorrectlyRoundedExp(0x1p-64L), 1 + 0x1p-63L);
    const Real belowOne = 1 - 0x1p-63L;
    EXPECT_FALSE(LogFastPath(belowOne).has_value());
    // The spacing of results at 2^-63 is 2^-126, so the term 2^-127 is exactly half a step, and
    // the cubic term decides the rounding away from zero.
    EXPECT_EQ(CorrectlyRoundedLog(belowOne), -(0x1p-63L + 0x1p-126L));
}

// Arguments whose fast pair exp_log_sweep found too close to a rounding boundary to
// decide (from its run over 10^7 arguments per function).
TEST(CorrectlyRounded, ArgumentsTheSweepFoundUndecidedRoundRight)
{
    // Hexadecimal literals fix every bit of the 64-bit significand; a change in the last digit
    // would give another argument, probably not a hard one.
    const Real expArguments[] = {-0xd.7ba0b3139f44526p+9L, 0x9.96075ee6920fe5cp+10L, -0x8.2fdc6000020afb3p-46L,
                                 0xb.1588edd151062f5p+10L};
    const Real logArguments[] = {0xc.9b74c674c33bc0fp+9765L, 0xc.d4b9dbaf09e2187p-4932L, 0xc.0c37effb0361e3ap+9676L,
                                 0x8.53e586c0cabf3a8p-6115L, 0xb.f93013c2e5a043p+597L,   0xb.0ffa1c32dd7efd8p-15664L};
    MpfrOracle oracle;
    for (const Real x : expArguments) {
        // This pins the fast path's refusal as well as the value: if its error bound is tightened,
        // an argument may become decidable and fail here although its result is right.
        EXPECT_FALSE(ExpFastPath(x).has_value()) << std::hexfloat << x;
        EXPECT_TRUE(SameBits(CorrectlyRoundedExp(x), oracle.Exp(x))) << std::hexfloat << x;
    }
    for (const Real x : logArguments) {
        EXPECT_FALSE(LogFastPath(x).has_value()) << std::hexfloat << x;
        EXPECT_TRUE(SameBits(CorrectlyRoundedLog(x), oracle.Log(x))) << std::hexfloat << x;
    }
}

TEST(CorrectlyRounded, FaultsAreThoseOfTheMathematicalFunctions)
{
    constexpr Real inf = std::numeric_limits<Real>::infinity();
    constexpr Real nan = std::numeric_limits<Real>::quiet_NaN();
    struct Case {
        const char* name;
        Real (*f)(Real);
        Real x;
        Real want;
        int raised;  // FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW
    };
    // -11400.5 lies below the logarithm of half the smallest subnormal, so the result rounds to 0.
    // An infinite argument gives an exact infinity and hence no overflow flag, unlike 1e300.
    const Case cases[] = {
        {"exp above ln(max)", CorrectlyRoundedExp, 11356.53L, inf, FE_OVERFLOW},
        {"exp far above", CorrectlyRoundedExp, 1e300L, inf, FE_OVERFLOW},
        {"exp +inf", CorrectlyRoundedExp, inf, inf, 0},
        {"exp -inf", CorrectlyRoundedExp, -inf, 0, 0},
        {"exp NaN", CorrectlyRoundedExp, nan, nan, 0},
        {"exp below the subnormals", CorrectlyRoundedExp, -11400.5L, 0, 0},
        {"exp of 0", CorrectlyRoundedExp, 0, 1, 0},
        {"exp of a tiny negative", CorrectlyRoundedExp, -1e-30L, 1, 0},
        {"ln 0", CorrectlyRoundedLog, 0, -inf, FE_DIVBYZERO},
        {"ln -0", CorrectlyRoundedLog, -0.0L, -inf, FE_DIVBYZERO},
        {"ln -1", CorrectlyRoundedLog, -1, nan, FE_INVALID},
        {"ln -inf", CorrectlyRoundedLog, -inf, nan, FE_INVALID},
        {"ln +inf", CorrectlyRoundedLog, inf, inf, 0},
        {"ln NaN", CorrectlyRoundedLog, nan, nan, 0},
        {"ln 1", CorrectlyRoundedLog, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The exception flags are sticky, so one left by an earlier case would be charged to this
        // one.
        std::feclearexcept(FE_ALL_EXCEPT);
        const Real got = c.f(c.x);
        // The flags are read before the assertions run, whose own arithmetic and formatting could
        // raise some. Underflow and inexact are masked out, so the cases that round to 0 or 1
        // expect no flag.
        const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
        EXPECT_TRUE(SameBits(got, c.want)) << c.name << ": " << got;
        EXPECT_EQ(raised, c.raised) << c.name;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

// Slow paths may run on several worker threads at once: MPFR must keep its exponent
// range and caches per thread.
TEST(CorrectlyRounded, MpfrIsThreadSafe)
{
    // This asks how the linked MPFR library was built and starts no threads itself.
    EXPECT_TRUE(mpfr_buildopt_tls_p());
}
