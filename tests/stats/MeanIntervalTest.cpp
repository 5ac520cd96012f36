// The mean of independent values with its t interval: small cases worked by hand, and the
// coverage of the interval on normal samples whose mean is known.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/GammaQuantile.h"
#include "stats/MeanInterval.h"
#include "stats/Mrg32k3a.h"

namespace {

TEST(MeanInterval, SmallSamplesByHand)
{
    // {1, 2, 3, 4}: mean 2.5, S^2 = 5/3, t(0.975; 3) = 3.182446305284263.
    const std::vector<Real> four = {1, 2, 3, 4};
    const MeanInterval a = MeanWithHalfWidth95(four);
    EXPECT_EQ(a.mean, 2.5L);
    ASSERT_TRUE(a.halfWidth);
    EXPECT_NEAR(static_cast<double>(*a.halfWidth), 3.182446305284263 * std::sqrt(5.0 / 3.0 / 4.0), 1e-12);

    // Equal values: no spread, a zero half-width.
    const std::vector<Real> equal = {7, 7, 7};
    EXPECT_EQ(*MeanWithHalfWidth95(equal).halfWidth, 0);

    // One value: its mean, no interval; none: NaN.
    const std::vector<Real> one = {3};
    EXPECT_EQ(MeanWithHalfWidth95(one).mean, 3);
    EXPECT_FALSE(MeanWithHalfWidth95(one).halfWidth);
    EXPECT_TRUE(std::isnan(MeanWithHalfWidth95({}).mean));

    // A NaN among them (a run without any order): NaN, no interval.
    const std::vector<Real> withNaN = {1, std::nanl(""), 2};
    EXPECT_TRUE(std::isnan(MeanWithHalfWidth95(withNaN).mean));
    EXPECT_FALSE(MeanWithHalfWidth95(withNaN).halfWidth);
}

// Samples of 5 normal values of mean 10 and deviation 3: the 95 % interval covers 10 in
// 95 % of 4000 samples (the share's standard error is 0.0034; the bounds are 4 of them).
TEST(MeanInterval, CoversTheMeanOfNormalSamples)
{
    Mrg32k3aState generator = kMrgDefaultSeed;
    const int samples = 4000;
    int covered = 0;
    for (int k = 0; k < samples; ++k) {
        std::vector<Real> x;
        for (int i = 0; i < 5; ++i)
            x.push_back(10 + 3 * NormalUpperQuantileExact(NextMrgUniform(generator)));
        const MeanInterval interval = MeanWithHalfWidth95(x);
        covered += std::fabs(interval.mean - 10) <= *interval.halfWidth;
    }
    const double share = static_cast<double>(covered) / samples;
    EXPECT_GT(share, 0.95 - 4 * 0.0034);
    EXPECT_LT(share, 0.95 + 4 * 0.0034);
}

}  // namespace
