// The demand a long run draws under each model, as the run kept it for the runs after it:
// its mean and deviation against the ones typed in, at sigma/mu from 0.5 to 4. The chain is
// shown failing where it is known to be off, so the tolerance can tell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/LongRun.h"
#include "sim/DemandSequence.h"

namespace {

constexpr int kPeriods = 200'000;
constexpr Real kMean = 100;

struct Moments {
    Real mean = 0;
    Real sd = 0;
};

// The moments of the demand a run of `s` draws.
Moments DrawnMoments(const Scenario& s)
{
    DemandSequence demand;
    RunHooks hooks;
    hooks.demand = &demand;
    Run(s, hooks);
    EXPECT_EQ(demand.Periods(), s.runLength);
    Real sum = 0, squares = 0;
    for (int t = 1; t <= s.runLength; ++t)
        sum += demand.Take(t);
    const Real mean = sum / s.runLength;
    for (int t = 1; t <= s.runLength; ++t)
        squares += (demand.Take(t) - mean) * (demand.Take(t) - mean);
    return {mean, std::sqrt(squares / (s.runLength - 1))};
}

Scenario Long(Real ratio, DemandModel model, UniformSource uniforms = UniformSource::Mrg32k3a)
{
    Scenario s = DefaultScenario();
    s.policy = kPolicySs;
    s.pattern = {kMean};
    s.forecastErrorSD = ratio * kMean;
    s.runLength = kPeriods;
    s.demand = {uniforms, model};
    return s;
}

// Five standard errors of the mean and of the deviation of n independent gamma draws
// (the variance's standard error from the kurtosis 3 + 6/shape), as shares of the typed
// values.
Moments GammaTolerance(Real ratio)
{
    const Real n = kPeriods, shape = 1 / (ratio * ratio);
    return {5 * ratio / std::sqrt(n), 5 * 0.5L * std::sqrt((2 + 6 / shape) / n)};
}

class ExactGamma : public ::testing::TestWithParam<Real> {};

TEST_P(ExactGamma, DrawsTheMeanAndDeviationTypedIn)
{
    const Real ratio = GetParam();
    const Real sd = ratio * kMean;
    const Moments tolerance = GammaTolerance(ratio);
    for (const UniformSource uniforms : {UniformSource::Stream, UniformSource::Mrg32k3a}) {
        const Moments drawn = DrawnMoments(Long(ratio, DemandModel::Gamma, uniforms));
        EXPECT_NEAR(drawn.mean / kMean, 1, tolerance.mean);
        EXPECT_NEAR(drawn.sd / sd, 1, tolerance.sd);
        std::printf("sigma/mu %.1Lf: mean %.3Lf sd %.3Lf (tolerance %.2Lf%%, %.2Lf%%)\n", ratio, drawn.mean,
                    drawn.sd, 100 * tolerance.mean, 100 * tolerance.sd);
    }
}

INSTANTIATE_TEST_SUITE_P(DemandModels, ExactGamma, ::testing::Values(0.5L, 1.0L, 2.0L, 4.0L),
                         [](const auto& info) { return "ratio" + std::to_string(static_cast<int>(info.param * 10)); });

// The chain's mean at sigma/mu = 2 lies well outside the tolerance above.
TEST(DemandModels, TheChainMissesTheMeanAtHighNoise)
{
    const Moments drawn = DrawnMoments(Long(2, DemandModel::Chain));
    EXPECT_GT(std::fabs(drawn.mean / kMean - 1), 2 * GammaTolerance(2).mean);
}

// The normal cut at 0: its mean is m Phi(m/s) + s phi(m/s) (the documented shift).
TEST(DemandModels, TheNormalsMeanIsShiftedByTheCut)
{
    for (const Real ratio : {0.5L, 1.0L, 2.0L}) {
        const Real sd = ratio * kMean, k = kMean / sd;
        const Real phi = std::exp(-k * k / 2) / std::sqrt(2 * 3.14159265358979323846L);
        const Real Phi = 0.5L * std::erfc(-k / std::sqrt(2.0L));
        const Real expected = kMean * Phi + sd * phi;
        const Moments drawn = DrawnMoments(Long(ratio, DemandModel::Normal));
        EXPECT_NEAR(drawn.mean, expected, 5 * sd / std::sqrt(static_cast<Real>(kPeriods))) << ratio;
    }
}

}  // namespace
