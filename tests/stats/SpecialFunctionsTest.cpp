// Expected values are the project's reference values for these approximations,
// given as printed (rounded); a computed value must round to the printed digits.
// NormalUpperQuantile(0.5) and InverseErfc(1) are cancelling sums: the figures here
// are their extended-precision values, which the reference list carries to fewer
// correct digits (-1.01006675e-7 and 8.86681883e-10).

#include <gtest/gtest.h>

#include "tests/support/MpfrOracle.h"
#include "PrintedValue.h"
#include "stats/SpecialFunctions.h"

namespace {

// The expected value stays text because its digits set the tolerance: "0.15729931" allows 5e-9,
// "2.20904971e-5" allows 5e-14.
struct OneArgCase {
    Real x;
    const char* expected;
};

}  // namespace

TEST(SpecialFunctions, SafeExpGuards)
{
    // Past 10000 in magnitude the result is a fixed 0 or 1e4000. At exactly -10000 and 10000 the
    // guards do not apply yet, and the result must equal the correctly rounded exponential.
    EXPECT_EQ(SafeExp(-10000.5L), 0.0L);
    EXPECT_EQ(SafeExp(10000.5L), 1e4000L);
    EXPECT_EQ(SafeExp(0), 1.0L);
    MpfrOracle exact;
    EXPECT_EQ(SafeExp(-10000), exact.Exp(-10000));
    EXPECT_EQ(SafeExp(10000), exact.Exp(10000));
}

TEST(SpecialFunctions, Erfc)
{
    // These figures include the approximation's own error. Erfc(0) must be 0.999999999 within
    // 5e-10, so an exact 1 would fail.
    const OneArgCase cases[] = {
        {-1, "1.84270069"},     {0, "0.999999999"},        {0.5L, "0.479499984"},
        {1, "0.15729931"},      {1.999L, "0.00469856857"}, {2, "0.00467774036"},
        {3, "2.20904971e-5"},
    };
    for (const OneArgCase& c : cases)
        EXPECT_TRUE(MatchesPrinted(Erfc(c.x), c.expected)) << "x = " << static_cast<double>(c.x);
}

TEST(SpecialFunctions, NormalUpperQuantile)
{
    // The results are not mirror images about p = 0.5: 0.25 gives 0.67418914 but 0.75 gives
    // -0.666813127. Computing one half by reflecting the other would break these cases.
    const OneArgCase cases[] = {
        {0.01L, "2.32678533"},  {0.05L, "1.64521144"},        {0.25L, "0.67418914"},
        {0.5L, "-1.0100667559e-7"}, {0.75L, "-0.666813127"},
    };
    for (const OneArgCase& c : cases)
        EXPECT_TRUE(MatchesPrinted(NormalUpperQuantile(c.x), c.expected)) << "p = " << static_cast<double>(c.x);
}

TEST(SpecialFunctions, InverseErfc)
{
    const OneArgCase cases[] = {
        {0.1L, "1.16308706"},   {0.5L, "0.476936128"},   {1, "8.866820887e-10"},
        {1.5L, "-0.476936065"}, {1.9L, "-1.16290173"},   {1.9998L, "-2.18362"},
    };
    for (const OneArgCase& c : cases)
        EXPECT_TRUE(MatchesPrinted(InverseErfc(c.x), c.expected)) << "y = " << static_cast<double>(c.x);
}

TEST(SpecialFunctions, SolveLambda)
{
    struct Case {
        Real z;
        const char* lambda;
        const char* lm1;
    };
    // A text without decimals, such as "0" or "-1", is matched only to within 0.5. The rows for z
    // = -10.5 and z = 0 are therefore loose here, and SolveLambdaGuardsAreExact compares them
    // exactly.
    const Case cases[] = {
        {-10.5L, "0", "-1"},
        {-2, "0.00678381135", "-0.993216189"},
        {-0.5L, "0.448782026", "-0.551217974"},
        {0, "1", "0"},
        {0.5L, "1.88271475", "0.882714753"},
        {1, "3.14619322", "2.14619322"},
        {2, "6.93684741", "5.93684741"},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a call that leaves lm1 unwritten fails.
        Real lm1 = 99;
        const Real lambda = SolveLambda(c.z, lm1);
        EXPECT_TRUE(MatchesPrinted(lambda, c.lambda)) << "z = " << static_cast<double>(c.z);
        EXPECT_TRUE(MatchesPrinted(lm1, c.lm1)) << "z = " << static_cast<double>(c.z);
    }
}

TEST(SpecialFunctions, SolveLambdaGuardsAreExact)
{
    Real lm1 = 99;
    EXPECT_EQ(SolveLambda(-10.5L, lm1), 0.0L);
    EXPECT_EQ(lm1, -1.0L);
    EXPECT_EQ(SolveLambda(0, lm1), 1.0L);
    EXPECT_EQ(lm1, 0.0L);
}

TEST(SpecialFunctions, GammaUpperQuantile)
{
    // The row lists a before q, but GammaUpperQuantile takes q first. As q is an upper tail
    // probability, the expected value falls as q grows.
    struct Case {
        Real a;
        Real q;
        const char* expected;
    };
    const Case cases[] = {
        {0.5L, 0.01L, "3.3011879"},  {0.5L, 0.1L, "1.3358707"},     {0.5L, 0.5L, "0.23501862"},
        {0.5L, 0.9L, "0.0070701275"}, {0.5L, 0.99L, "8.299331e-5"},
        {4, 0.01L, "10.044862"},     {4, 0.1L, "6.6805121"},        {4, 0.5L, "3.6720557"},
        {4, 0.9L, "1.7445483"},      {4, 0.99L, "0.83117855"},
        {25, 0.01L, "38.076934"},    {25, 0.1L, "31.583556"},       {25, 0.5L, "24.667468"},
        {25, 0.9L, "18.844397"},     {25, 0.99L, "14.896793"},
        {4, 0.500001L, "3.6720557"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(MatchesPrinted(GammaUpperQuantile(c.q, c.a), c.expected))
            << "q = " << static_cast<double>(c.q) << ", a = " << static_cast<double>(c.a);
}

TEST(SpecialFunctions, GammaUpperQuantileMedianBandIsOneValue)
{
    EXPECT_EQ(GammaUpperQuantile(0.500001L, 4), GammaUpperQuantile(0.5L, 4));
    // The median is the series a - 1/3 + 8/(405 a) + 184/(25515 a^2), nested in 1/a. For a = 4 it
    // is 3.6666667 + 0.0053890 = 3.6720557. The comparison is exact, so regrouping the terms on
    // one side may change the last bit and fail.
    EXPECT_EQ(GammaUpperQuantile(0.5L, 4), (4 - 1.0L / 3) + (8.0L / 405 + (184.0L / 25515) / 4) / 4);
}
