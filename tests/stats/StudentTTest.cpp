// The 0.975 quantiles of Student's t, checked against an independent computation: the
// density integrated numerically (composite Simpson rule, log-gamma normalisation) up to
// the quantile must give 0.475 = 0.975 - 1/2; and against the three-decimal values
// printed in statistical tables.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "stats/StudentT.h"

namespace {

// P(0 <= T <= t) for n degrees of freedom by Simpson's rule on `intervals` (even) steps.
long double IntegratedDensity(long double t, int n, int intervals)
{
    const long double nu = n;
    const long double logNorm = std::lgamma((nu + 1) / 2) - std::lgamma(nu / 2) -
                                0.5L * std::log(nu * 3.14159265358979323846264338L);
    auto density = [&](long double x) { return std::exp(logNorm - (nu + 1) / 2 * std::log1p(x * x / nu)); };
    const long double h = t / intervals;
    long double sum = density(0) + density(t);
    for (int i = 1; i < intervals; ++i)
        sum += (i % 2 == 1 ? 4 : 2) * density(i * h);
    return sum * h / 3;
}

}  // namespace

TEST(StudentT975, LeavesTwoAndAHalfPercentInTheUpperTail)
{
    // The table's range, its two ends and the expansion beyond it.
    const int degrees[] = {1, 2, 3, 4, 5, 7, 10, 19, 20, 31, 38, 39, 64, 99, 100, 101, 150, 400, 1000, 100000};
    for (int n : degrees) {
        const long double t = StudentT975(n);
        // 1e-11 in probability is about 2e-10 in t at the density there (>= 0.03).
        EXPECT_NEAR(static_cast<double>(IntegratedDensity(t, n, 40000)), 0.475, 1e-11) << n << " degrees";
    }
}

TEST(StudentT975, MatchesPrintedTables)
{
    const struct {
        int degrees;
        double printed;
    } cases[] = {{1, 12.706}, {2, 4.303}, {3, 3.182}, {5, 2.571}, {10, 2.228}, {19, 2.093},
                 {20, 2.086}, {30, 2.042}, {38, 2.024}, {60, 2.000}, {120, 1.980}};
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(StudentT975(c.degrees)), c.printed, 0.0005) << c.degrees << " degrees";
}

TEST(StudentT975, DecreasesTowardsTheNormalQuantile)
{
    // Across the seam between the table and the expansion too.
    const long double z = 1.959963984540054L;
    for (int n = 1; n < 300; ++n) {
        EXPECT_GT(StudentT975(n), StudentT975(n + 1)) << n << " degrees";
        EXPECT_GT(StudentT975(n), z);
    }
    // t - z = (z^3 + z) / (4 n) + O(n^-2)
    EXPECT_NEAR(static_cast<double>(StudentT975(1000000000)), static_cast<double>(z + (z * z * z + z) / 4e9L), 1e-15);
}

TEST(StudentT975, RefusesFewerThanOneDegree)
{
    EXPECT_THROW(StudentT975(0), std::invalid_argument);
    EXPECT_THROW(StudentT975(-3), std::invalid_argument);
}

// Each of m intervals made at once leaves 0.025/m in the upper tail: P(0 <= T <= t) is
// 0.5 - 0.025/m by the integrated density.
TEST(StudentTSimultaneous95, LeavesTheShareOfEachComparisonInTheUpperTail)
{
    for (int m = 1; m <= 5; ++m)
        for (int n : {1, 2, 5, 19, 20, 38, 100}) {
            const long double t = StudentTSimultaneous95(n, m);
            EXPECT_NEAR(static_cast<double>(IntegratedDensity(t, n, 40000)), 0.5 - 0.025 / m, 1e-11)
                << m << " comparisons, " << n << " degrees";
        }
    EXPECT_EQ(StudentTSimultaneous95(19, 1), StudentT975(19));
    // Printed: t(0.995; 19) = 2.861, t(0.995; 30) = 2.750 (the 0.995 column of t tables).
    EXPECT_NEAR(static_cast<double>(StudentTSimultaneous95(19, 5)), 2.861, 0.0005);
    EXPECT_NEAR(static_cast<double>(StudentTSimultaneous95(30, 5)), 2.750, 0.0005);
}

TEST(StudentTSimultaneous95, RefusesWhatItHasNoFactorFor)
{
    EXPECT_THROW(StudentTSimultaneous95(19, 0), std::invalid_argument);
    EXPECT_THROW(StudentTSimultaneous95(19, 6), std::invalid_argument);
    EXPECT_THROW(StudentTSimultaneous95(101, 2), std::invalid_argument);
    EXPECT_THROW(StudentTSimultaneous95(0, 2), std::invalid_argument);
}
