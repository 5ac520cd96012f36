// The precision of a run's figures: keeping the batches changes no figure; the batches are
// the run's figures over consecutive whole pattern cycles, as runs of fewer periods (the
// same first periods, the same draws) give them; the half-widths are the batch-means
// intervals of those batches, written out here from the formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/LongRun.h"
#include "core/Precision.h"
#include "model/ArithmeticError.h"
#include "model/Policies.h"
#include "sim/FigureBatches.h"
#include "stats/StudentT.h"
#include "tests/core/SameResult.h"

namespace {

Scenario Short(int policy, int runLength)
{
    Scenario s = DefaultScenario();
    s.policy = policy;
    s.pattern = {80, 120, 150, 90};
    s.runLength = runLength;
    return s;
}

LongRunResult RunKeepingBatches(const Scenario& s)
{
    FigureBatches batches;
    RunHooks hooks;
    hooks.batches = &batches;
    return ::Run(s, hooks);
}

// The textbook interval of the means y: t(0.975; k-1) S / sqrt(k).
Real HalfWidthOf(const std::vector<Real>& y)
{
    const int k = static_cast<int>(y.size());
    Real mean = 0, squares = 0;
    for (Real v : y)
        mean += v / k;
    for (Real v : y)
        squares += (v - mean) * (v - mean);
    return StudentT975(k - 1) * std::sqrt(squares / (k - 1) / k);
}

// The ratio estimator's interval of sum a / sum b over the batches.
Real RatioHalfWidthOf(const std::vector<Real>& a, const std::vector<Real>& b)
{
    const int k = static_cast<int>(a.size());
    Real sa = 0, sb = 0;
    for (int i = 0; i < k; ++i)
        sa += a[i], sb += b[i];
    const Real r = sa / sb;
    std::vector<Real> residual;
    for (int i = 0; i < k; ++i)
        residual.push_back(a[i] - r * b[i]);
    return HalfWidthOf(residual) / (sb / k);
}

void ExpectNear(const std::optional<Real>& actual, Real expected)
{
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(static_cast<double>(*actual / expected), 1.0, 1e-9)
        << static_cast<double>(*actual) << " against " << static_cast<double>(expected);
}

}  // namespace

TEST(RunPrecision, KeepingTheBatchesChangesNoFigure)
{
    for (const Policy& p : kPolicies) {
        SCOPED_TRACE(std::string(p.name));
        const Scenario s = Short(p.code, 3001);
        const LongRunResult kept = RunKeepingBatches(s);
        ExpectSameResult(kept, ::Run(s));
        EXPECT_FALSE(::Run(s).precision.has_value());
        ASSERT_TRUE(kept.precision.has_value());
    }
    Scenario s = Short(kPolicySs, 3001);
    FigureBatches batches;
    RunHooks hooks;
    hooks.batches = &batches;
    const OptimizedRun kept = Optimize(s, hooks);
    const OptimizedRun plain = Optimize(s);
    EXPECT_EQ(kept.safetyStock, plain.safetyStock);
    ExpectSameResult(kept.result, plain.result);
    ASSERT_TRUE(kept.result.precision.has_value());
}

// 181 periods of a pattern of 4: 40 batches of one cycle merge into 20 of two cycles, two
// more follow, and 5 periods are left over: 22 batches of 8 periods. Each batch's figures are
// the difference of two shorter runs' totals (figure x periods).
TEST(RunPrecision, BatchesAreTheFiguresOfConsecutiveCycles)
{
    for (const int policy : {kPolicyWagnerWhitin, kPolicySs, kPolicySilverMeal}) {
        SCOPED_TRACE(policy);
        const LongRunResult whole = RunKeepingBatches(Short(policy, 181));
        ASSERT_TRUE(whole.precision.has_value());
        const RunPrecision& p = *whole.precision;
        EXPECT_EQ(p.batches, 22);
        EXPECT_EQ(p.batchPeriods, 8);

        struct Totals {
            Real total, holding, stockouts, orders, ordered;
        };
        const Real orderCost = DefaultScenario().orderCost;
        std::vector<Totals> upTo{{0, 0, 0, 0, 0}};
        for (int b = 1; b <= 22; ++b) {
            const LongRunResult r = ::Run(Short(policy, 8 * b));
            const Real t = 8 * b;
            const Real orders = std::round(r.averageOrderCost * t / orderCost);
            upTo.push_back({r.averageTotalCost * t, r.averageHoldingCost * t,
                            std::round((1 - r.nonStockoutProbability) * t), orders,
                            orders > 0 ? r.meanOrderQuantity * orders : 0});
        }
        std::vector<Real> total, holding, stockouts, orders, ordered;
        for (int b = 1; b <= 22; ++b) {
            total.push_back((upTo[b].total - upTo[b - 1].total) / 8);
            holding.push_back((upTo[b].holding - upTo[b - 1].holding) / 8);
            stockouts.push_back((upTo[b].stockouts - upTo[b - 1].stockouts) / 8);
            orders.push_back(upTo[b].orders - upTo[b - 1].orders);
            ordered.push_back(upTo[b].ordered - upTo[b - 1].ordered);
        }
        ExpectNear(p.averageTotalCost.halfWidth, HalfWidthOf(total));
        ExpectNear(p.averageHoldingCost.halfWidth, HalfWidthOf(holding));
        if (HalfWidthOf(stockouts) > 0)
            ExpectNear(p.nonStockoutProbability.halfWidth, HalfWidthOf(stockouts));
        ExpectNear(p.meanOrderQuantity.halfWidth, RatioHalfWidthOf(ordered, orders));
        EXPECT_TRUE(p.averageTotalCost.vonNeumann.has_value());
        EXPECT_TRUE(p.averageTotalCost.lag1Autocorrelation.has_value());
        EXPECT_FALSE(p.meanOrderQuantity.vonNeumann.has_value());
    }
}

// A run of a single batch gives no interval; one of fewer than a cycle, no batch at all.
TEST(RunPrecision, ShortRunsGiveNoInterval)
{
    for (const int runLength : {3, 4, 7}) {
        const LongRunResult r = RunKeepingBatches(Short(kPolicyWagnerWhitin, runLength));
        ASSERT_TRUE(r.precision.has_value());
        EXPECT_EQ(r.precision->batches, runLength / 4);
        EXPECT_FALSE(r.precision->averageTotalCost.halfWidth.has_value());
        EXPECT_FALSE(r.precision->meanOrderQuantity.halfWidth.has_value());
    }
}

// A half-width or check that overflowed or is undefined ends the command naming the figure; the
// ratios that are undefined without an order or without demand may stay undefined.
TEST(Precision, NonFiniteSpreadsAreArithmeticFaultsNamingTheFigure)
{
    static constexpr Real inf = std::numeric_limits<Real>::infinity(), nan = std::numeric_limits<Real>::quiet_NaN();
    struct Case {
        void (*spoil)(RunPrecision&);
        ArithmeticFault fault;
        std::string message;
    } cases[] = {
        {[](RunPrecision& p) { p.averageTotalCost.halfWidth = inf; }, ArithmeticFault::Overflow,
         "Floating point overflow in the half-width of Total Cost"},
        {[](RunPrecision& p) { p.averageHoldingCost.lag1Autocorrelation = nan; }, ArithmeticFault::InvalidOperation,
         "Invalid floating point operation in the lag-1 autocorrelation of Holding Cost"},
        {[](RunPrecision& p) { p.nonStockoutProbability.vonNeumann = VonNeumannResult{-inf, 1.3L, true}; },
         ArithmeticFault::Overflow, "Floating point overflow in the von Neumann ratio of P{X>=0}"},
        {[](RunPrecision& p) { p.fillRate.halfWidth = nan; }, ArithmeticFault::InvalidOperation,
         "Invalid floating point operation in the half-width of the fill rate"},
    };
    for (const Case& c : cases) {
        RunPrecision p;
        p.averageTotalCost.halfWidth = 1;
        CheckFinitePrecision(p);
        c.spoil(p);
        try {
            CheckFinitePrecision(p);
            ADD_FAILURE() << c.message;
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(e.fault(), c.fault);
            EXPECT_EQ(e.what(), c.message);
        }
    }

    LongRunResult r;
    r.meanOrderQuantity = nan;  // no order
    r.fillRate = nan;           // no demand
    CheckFiniteFigures(r);
    r.averagePenaltyCost = inf;
    EXPECT_THROW(CheckFiniteFigures(r), ArithmeticError);
    r.averagePenaltyCost = 0;
    r.meanOrderQuantity = inf;
    EXPECT_THROW(CheckFiniteFigures(r), ArithmeticError);
}
