// The fill rate and the costs of backorders and of lost sales, on runs without noise worked
// out by hand period by period: each prefix of a run is a run of its own, so the figures after
// every period are checked.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/FigureBatches.h"
#include "sim/SimulateLongRun.h"
#include "tests/support/WindowDefaults.h"

namespace {

// An (s,S) run without noise from net stock 0 and nothing on order, and what each of its
// periods does: the demand, the part of it met from stock on hand, the net stock after it.
struct HandRun {
    const char* name;
    std::vector<Real> pattern;  // element t mod N is period t's demand
    int leadTime;
    Real s, S;
    std::vector<Real> demand, met, netStock;
    UnmetDemand unmet = UnmetDemand::Backorder;
};

std::unique_ptr<ModelState> ModelOf(const HandRun& run, int periods)
{
    auto m = WindowDefaults(kPolicySs, periods);
    m->ForecastErrorSD = 0;
    m->PatternLength = static_cast<int>(run.pattern.size());
    std::copy(run.pattern.begin(), run.pattern.end(), m->DemandPattern);
    m->LeadTime = run.leadTime;
    m->SafetyStock = 0;
    m->NetStock[kPolicySs] = 0;
    m->ReorderLevel = run.s;
    m->OrderUpToLevel = run.S;
    m->Unmet = run.unmet;
    return m;
}

const HandRun kHandRuns[] = {
    // Orders of 250 arriving at once in periods 1 and 4: the stock lasts two periods and
    // half of the third.
    {"OneLevelAtOnce", {100}, 0, 50, 250,
     {100, 100, 100, 100, 100, 100}, {100, 100, 50, 100, 100, 50}, {150, 50, -50, 150, 50, -50}},
    // Demand 50 then 150; an order of 200 a period late: period 1 meets nothing and leaves a
    // backorder of 50, which takes the first 50 of the arrival in period 2, so 150 are met.
    {"TwoPeriodsOneLate", {150, 50}, 1, 100, 200,
     {50, 150, 50, 150, 50, 150}, {0, 150, 0, 150, 0, 150}, {-50, 0, -50, 0, -50, 0}},
    // Lost sales, the same runs: the stock stops at 0, so the position is 0 after a shortage
    // and the next order is 250 (backordered: 300).
    {"OneLevelAtOnceLost", {100}, 0, 50, 250,
     {100, 100, 100, 100, 100, 100}, {100, 100, 50, 100, 100, 50}, {150, 50, 0, 150, 50, 0}, UnmetDemand::Lost},
    // Period 1 loses its 50; period 2 meets 150 of the 200 arrived and keeps 50, so period 3
    // orders 150 and meets its 50 from stock; period 4 meets 150 from that order; then again.
    {"TwoPeriodsOneLateLost", {150, 50}, 1, 100, 200,
     {50, 150, 50, 150, 50, 150}, {0, 150, 50, 150, 0, 150}, {0, 50, 0, 0, 0, 50}, UnmetDemand::Lost},
};

// The figures of periods 1..t by the rules: h per unit on hand at the end of a period; p per
// unit backordered at the end of a period, or per unit lost; a stockout a period that ends
// short (backorders) or loses demand (lost sales).
struct Figures {
    Real holding = 0, penalty = 0, stockouts = 0;
};
Figures ByHand(const HandRun& run, std::size_t t, Real h, Real p)
{
    Figures f;
    for (std::size_t i = 0; i < t; ++i) {
        const Real x = run.netStock[i];
        const Real shortBy = run.unmet == UnmetDemand::Lost ? run.demand[i] - run.met[i] : (x < 0 ? -x : 0);
        f.holding += h * (x > 0 ? x : 0);
        f.penalty += p * shortBy;
        f.stockouts += shortBy > 0 ? 1 : 0;
    }
    return f;
}

class ServiceByHand : public ::testing::TestWithParam<HandRun> {};

TEST_P(ServiceByHand, AfterEveryPeriod)
{
    const HandRun& run = GetParam();
    Real met = 0, demanded = 0;
    for (std::size_t t = 1; t <= run.demand.size(); ++t) {
        met += run.met[t - 1];
        demanded += run.demand[t - 1];
        auto m = ModelOf(run, static_cast<int>(t));
        SimulateLongRun(*m);
        EXPECT_EQ(m->NetStock[kPolicySs], run.netStock[t - 1]) << "period " << t;
        EXPECT_EQ(m->FillRate[kPolicySs], met / demanded) << "period " << t;
        const Figures f = ByHand(run, t, m->HoldingCost, m->PenaltyCost);
        const Real periods = static_cast<Real>(t);
        EXPECT_EQ(m->AvgHoldingCost[kPolicySs], f.holding / periods) << "period " << t;
        EXPECT_EQ(m->AvgPenaltyCost[kPolicySs], f.penalty / periods) << "period " << t;
        EXPECT_EQ(m->NonStockoutProb[kPolicySs], 1 - f.stockouts / periods) << "period " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(SimulateLongRun, ServiceByHand, ::testing::ValuesIn(kHandRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// The fill rate is a ratio of two random sums, and its half-width the ratio estimator's on
// the batch sums: here six batches of one period, met 100, 100, 50, 100, 100, 50 of 100.
TEST(FillRate, HalfWidthIsTheRatioEstimatorsOnTheBatchSums)
{
    auto m = ModelOf(kHandRuns[0], 6);
    RunHooks hooks;
    FigureBatches batches;
    hooks.batches = &batches;
    SimulateLongRun(*m, hooks);
    ASSERT_EQ(batches.Met().BatchCount(), 6);
    // Residuals met_i - R demand_i with R = 5/6: 50/3 four times, -100/3 twice; S^2 their
    // sum of squares over 5; half-width t(0.975; 5) S / (mean demand sqrt(6)).
    const Real s2 = (4 * (2500.0L / 9) + 2 * (10000.0L / 9)) / 5;
    const Real t5 = 2.57058183563631547L;  // by mpmath, from the incomplete beta function
    const auto halfWidth = RatioHalfWidth95(batches.Met(), batches.Demanded());
    ASSERT_TRUE(halfWidth);
    EXPECT_NEAR(*halfWidth, t5 * std::sqrt(s2) / (100 * std::sqrt(6.0L)), 1e-14L);

    // Every batch of the two-period run meets 150 of 200: no spread at all.
    auto two = ModelOf(kHandRuns[1], 6);
    SimulateLongRun(*two, hooks);
    EXPECT_EQ(RatioHalfWidth95(batches.Met(), batches.Demanded()), 0);
}

// A run that never orders meets nothing; one without any demand has no fill rate.
TEST(FillRate, NothingMetIsZeroAndNoDemandUndefined)
{
    auto never = WindowDefaults(kPolicyEOQ);
    never->SafetyStock = -1e9L;
    never->NetStock[0] = 0;
    SimulateLongRun(*never);
    EXPECT_EQ(never->FillRate[0], 0);

    auto none = WindowDefaults(kPolicyWagnerWhitin, 10);
    none->ForecastErrorSD = 0;
    none->DemandPattern[0] = 0;
    none->MeanDemand = 0;
    SimulateLongRun(*none);
    EXPECT_TRUE(std::isnan(none->FillRate[kPolicyWagnerWhitin]));
}

}  // namespace
