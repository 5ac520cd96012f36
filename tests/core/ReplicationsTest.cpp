// Replications and the precision target: replication 1 is the plain Run; R replications are
// the means of R Runs each told its replication, with the textbook t interval over them; the
// stream's period bounds them; a target doubles the run length until it is met, and no
// sooner.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/LongRun.h"
#include "core/Replications.h"
#include "model/Bounds.h"
#include "model/Policies.h"
#include "sim/FigureBatches.h"
#include "stats/StudentT.h"
#include "tests/core/SameResult.h"

namespace {

Scenario Short(int policy, int runLength, UniformSource uniforms = UniformSource::Stream)
{
    Scenario s = DefaultScenario();
    s.policy = policy;
    s.pattern = {80, 120, 150, 90};
    s.runLength = runLength;
    s.demand.uniforms = uniforms;
    return s;
}

TEST(Replications, OneIsThePlainRun)
{
    const Scenario s = Short(kPolicyWagnerWhitin, 3000);
    RunRepeats one;
    const RepeatedRun repeated = RunRepeated(s, one);
    ExpectSameResult(repeated.result, ::Run(s));
    ASSERT_TRUE(repeated.result.precision);
    EXPECT_EQ(repeated.result.precision->replications, 0);  // batch means
    EXPECT_GE(repeated.result.precision->batches, 20);
    EXPECT_EQ(repeated.runLength, 3000);
    EXPECT_FALSE(repeated.targetMet);
}

// The mean of R Runs, each at its replication, and t(0.975; R - 1) S / sqrt(R) around it.
TEST(Replications, AreTheMeansOfRunsOnTheirOwnStretches)
{
    for (const UniformSource uniforms : {UniformSource::Stream, UniformSource::Mrg32k3a}) {
        for (const int policy : {kPolicyWagnerWhitin, kPolicySs}) {
            Scenario s = Short(policy, 2000, uniforms);
            const int r = 4;
            std::vector<Real> totals;
            for (int k = 1; k <= r; ++k) {
                Scenario own = s;
                own.demand.replication = k;
                totals.push_back(::Run(own).averageTotalCost);
            }
            RunRepeats repeats;
            repeats.replications = r;
            const RepeatedRun got = RunRepeated(s, repeats);

            Real mean = 0, squares = 0;
            for (Real x : totals)
                mean += x;
            mean /= r;
            for (Real x : totals)
                squares += (x - mean) * (x - mean);
            EXPECT_EQ(got.result.averageTotalCost, mean);
            ASSERT_TRUE(got.result.precision);
            EXPECT_EQ(got.result.precision->replications, r);
            EXPECT_EQ(got.result.precision->replicationPeriods, 2000);
            EXPECT_NEAR(static_cast<double>(*got.result.precision->averageTotalCost.halfWidth),
                        static_cast<double>(StudentT975(r - 1) * std::sqrt(squares / (r - 1) / r)), 1e-9);
            // Different stretches: different figures.
            EXPECT_NE(totals[0], totals[1]);
            EXPECT_EQ(got.result.distribution.Recorded(), std::int64_t{r} * 2000);
            EXPECT_EQ(got.result.reorderLevel.has_value(), policy == kPolicySs);
        }
    }
}

TEST(Replications, TheStreamsPeriodBoundsThem)
{
    Scenario s = Short(kPolicyWagnerWhitin, 22366516);  // 3 of them: 2 draws beyond the period
    RunRepeats three;
    three.replications = 3;
    try {
        RunRepeated(s, three);
        FAIL() << "three replications ran beyond the stream's period";
    } catch (const RangeError& e) {
        EXPECT_NE(std::string(e.what()).find("67099546"), std::string::npos) << e.what();
    }
    RunRepeats none;
    none.replications = 0;
    EXPECT_THROW(RunRepeated(Short(kPolicyWagnerWhitin, 100), none), RangeError);
}

// The Total Cost half-width of a Run, by batch means.
Real HalfWidthAt(const Scenario& s)
{
    FigureBatches batches;
    RunHooks hooks;
    hooks.batches = &batches;
    return *::Run(s, hooks).precision->averageTotalCost.halfWidth;
}

TEST(Replications, ATargetDoublesTheRunUntilMet)
{
    const Scenario s = Short(kPolicySilverMeal, 2000);
    RunRepeats repeats;
    repeats.precisionTarget = 0.004;
    const RepeatedRun got = RunRepeated(s, repeats);
    ASSERT_TRUE(got.targetMet);
    EXPECT_TRUE(*got.targetMet);
    EXPECT_GT(got.runLength, 2000);
    EXPECT_EQ(got.runLength % 2000, 0);
    EXPECT_EQ((got.runLength / 2000) & (got.runLength / 2000 - 1), 0) << "a power of two times the run length";
    EXPECT_LE(*got.result.precision->averageTotalCost.halfWidth, 0.004L * got.result.averageTotalCost);
    Scenario last = s;
    last.runLength = got.runLength;
    ExpectSameFigures(got.result, ::Run(last));
    // Half as long, it was not met.
    Scenario half = s;
    half.runLength = got.runLength / 2;
    EXPECT_GT(HalfWidthAt(half), 0.004L * ::Run(half).averageTotalCost);
}

TEST(Replications, AnUnreachableTargetStopsAtTheLongestRun)
{
    Scenario s = Short(kPolicyWagnerWhitin, 100);
    RunRepeats repeats;
    repeats.replications = 2;
    repeats.precisionTarget = 1e-9L;
    EXPECT_EQ(LongestRunForTarget(s, 2), 100 * 1024);
    const RepeatedRun got = RunRepeated(s, repeats);
    EXPECT_FALSE(*got.targetMet);
    EXPECT_EQ(got.runLength, 100 * 1024);

    // With the stream, the period shared by the replications is the limit.
    s.runLength = 40000000;
    EXPECT_EQ(LongestRunForTarget(s, 1), 67099546);
    s.demand.uniforms = UniformSource::Mrg32k3a;
    EXPECT_EQ(LongestRunForTarget(s, 1), 2147483647);
}

TEST(Replications, TargetsAsTyped)
{
    const struct {
        const char* text;
        std::optional<Real> target;
    } cases[] = {{"1%", 0.01L}, {"0.01", 0.01L}, {"100%", 1}, {"1", 1}, {"0.5%", 0.005L}, {"0", {}},
                 {"-1%", {}}, {"101%", {}}, {"1.5", {}}, {"%", {}}, {"abc", {}}, {"nan", {}}, {"", {}}};
    for (const auto& c : cases) {
        const std::optional<Real> got = PrecisionTargetOf(c.text);
        ASSERT_EQ(got.has_value(), c.target.has_value()) << c.text;
        if (got) {
            EXPECT_NEAR(static_cast<double>(*got), static_cast<double>(*c.target), 1e-18) << c.text;
        }
    }
}

}  // namespace
