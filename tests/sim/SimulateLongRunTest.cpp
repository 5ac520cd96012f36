/*
 * Checks the long-run simulation at three levels: small runs and projections worked out by hand,
 * recorded figures, and a literal reference run compared over the whole model. Each test fills a
 * model from the window's defaults, changes the inputs it needs, runs the engine on it in place
 * and reads the results from the same model. Starting net stock is an input that the run
 * overwrites, and results are kept per policy code, so a second run on one model needs both reset.
 * The refused and failing inputs are checked through the exceptions they raise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "model/Policies.h"
#include "LiteralLongRun.h"
#include "RecordedFigures.h"
#include "RecordedRuns.h"
#include "sim/SimulateLongRun.h"
#include "tests/support/SameModel.h"
#include "tests/support/WindowDefaults.h"


// Six periods of (s,S) without noise: orders of 250 and 300, net stock 150, 50, -50, ...
TEST(SimulateLongRun, ReorderPointRunOfSixPeriods)
{
    // Demand is 100 a period and orders arrive at once. From stock 0 the first order is 250,
    // leaving 150, then 50. A position of 50 is not below the reorder level of 50, so period 3
    // orders nothing and ends at -50. Period 4 then orders 250 + 50 = 300 and the pattern repeats.
    auto m = WindowDefaults(kPolicySs);
    m->ForecastErrorSD = 0;
    m->LeadTime = 0;
    m->SafetyStock = 0;
    m->NetStock[3] = 0;
    m->ReorderLevel = 50;
    m->OrderUpToLevel = 250;
    m->RunLength = 6;
    SimulateLongRun(*m);

    // Stock held sums to 150 + 50 + 150 + 50 = 400 and backorders to 50 + 50 = 100, charged at 1
    // and 19 a unit; two orders cost 100 each. Four of six periods end without a shortage, and the
    // mean order is (250 + 300) / 2 = 275.
    EXPECT_NEAR(m->AvgHoldingCost[3], 400.0L / 6, 1e-15);
    EXPECT_NEAR(m->AvgPenaltyCost[3], 1900.0L / 6, 1e-15);
    EXPECT_NEAR(m->AvgOrderCost[3], 200.0L / 6, 1e-15);
    EXPECT_NEAR(m->AvgTotalCost[3], 2500.0L / 6, 1e-15);
    EXPECT_NEAR(m->NonStockoutProb[3], 4.0L / 6, 1e-15);
    EXPECT_EQ(m->MeanOrderQty[3], 275);
    EXPECT_EQ(m->NetStock[3], -50);

    EXPECT_EQ(m->BinCount, 1501);
    // The bounds are the safety stock of 0 plus and minus 12 times the mean demand of 100. The
    // 1501 levels leave 1500 steps, so each is 2400 / 1500 = 1.6 wide.
    EXPECT_EQ(m->HistogramLower, -1200);
    EXPECT_EQ(m->HistogramUpper, 1200);
    EXPECT_NEAR(m->NetStockLevels[2] - m->NetStockLevels[1], 1.6L, 1e-15);
    EXPECT_EQ(m->NetStockLevels[1501], 1200);
    Real total = 0;
    for (int b = 1; b <= m->BinCount; ++b) {
        total += m->NetStockCounts[b];
        // A net stock is counted at the first level not below it. Level b is -1200 + 1.6 (b - 1),
        // so -50 lies 718.75 steps up and goes to bin 720; 50 goes to 783 and 150 to 845. Each
        // value occurs twice.
        if (b == 720 || b == 783 || b == 845) {
            EXPECT_EQ(m->NetStockCounts[b], 2) << b;
        }
    }
    EXPECT_EQ(total, 6);
}

TEST(SimulateLongRun, NetRequirementsProtectTheSafetyStock)
{
    auto m = WindowDefaults(kPolicyWagnerWhitin);
    m->LeadTime = 2;
    m->Horizon = 5;
    // The projection is called alone here, so the test sets the number of planning periods that a
    // run would take from the horizon.
    m->PlanningPeriods = 5;
    m->SafetyStock = 50;
    m->NetStock[2] = 120;
    // Forecasts count from 1, so element 0 is a filler; the pipeline counts from 0, and its first
    // element arrives in period 1.
    const Real forecast[6] = {0, 100, 100, 100, 100, 100};
    const Real pipeline[2] = {100, 0};
    // During the lead time stock goes 120 + 100 - 100 = 120, then 120 + 0 - 100 = 20. Period 3
    // would end at -80, so 130 are needed to get back to 50. From there each further period needs
    // its full forecast of 100. Requirement k belongs to period k + 2, which leaves 5 - 2 = 3 of
    // them.
    ProjectNetRequirements(*m, forecast, pipeline);
    EXPECT_EQ(m->ProjectedStock[0], 120);
    EXPECT_EQ(m->ProjectedStock[1], 120);
    EXPECT_EQ(m->ProjectedStock[2], 20);
    EXPECT_EQ(m->NetRequirements[1], 130);
    EXPECT_EQ(m->NetRequirements[2], 100);
    EXPECT_EQ(m->NetRequirements[3], 100);
}

TEST(SimulateLongRun, WithoutNoiseNoNumberIsDrawn)
{
    auto m = WindowDefaults(kPolicySilverMeal);
    m->ForecastErrorSD = 0;
    m->RunLength = 50;
    SimulateLongRun(*m);
    // Stream 1 still holds its seed, and the demand is exactly the forecast.
    EXPECT_EQ(m->RandomStreams[1], 41357879);
    EXPECT_EQ(m->PeriodDemand, 100);
}

TEST(SimulateLongRun, RepeatedRunsAreIdenticalAndTouchOnlyTheirCode)
{
    auto m = WindowDefaults(kPolicySs);
    // The 7 is a marker: it must survive in the entries of every policy but the one that runs.
    for (int c = 0; c < kPolicyCount; ++c)
        m->AvgTotalCost[c] = m->MeanOrderQty[c] = 7;
    ClearPolicyResults(*m, 3);
    SimulateLongRun(*m);
    const Real first[] = {m->AvgHoldingCost[3], m->AvgPenaltyCost[3], m->AvgOrderCost[3],
                          m->AvgTotalCost[3], m->NonStockoutProb[3], m->MeanOrderQty[3]};
    // The first run left its final net stock and its averages behind. Without both resets the
    // second would start from another stock and add its costs to the old results. The random
    // stream needs no reset, since a run seeds it itself.
    m->NetStock[3] = m->SafetyStock;
    ClearPolicyResults(*m, 3);
    SimulateLongRun(*m);
    const Real second[] = {m->AvgHoldingCost[3], m->AvgPenaltyCost[3], m->AvgOrderCost[3],
                           m->AvgTotalCost[3], m->NonStockoutProb[3], m->MeanOrderQty[3]};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(first[i], second[i]) << i;
    for (int c = 0; c < kPolicyCount; ++c)
        if (c != 3) {
            EXPECT_EQ(m->AvgTotalCost[c], 7) << c;
        }
}

TEST(SimulateLongRun, EveryRuleRunsAndChargesConsistently)
{
    for (int code : {0, 1, 2, 4, 5}) {
        auto m = WindowDefaults(code);
        SimulateLongRun(*m);
        // The sum is compared exactly, so the order of addition matters: holding plus order first,
        // then penalty. Another order may round differently in the last bit.
        EXPECT_EQ(m->AvgTotalCost[code],
                  (m->AvgHoldingCost[code] + m->AvgOrderCost[code]) + m->AvgPenaltyCost[code]);
        EXPECT_GT(m->NonStockoutProb[code], 0.5L) << code;
        EXPECT_LE(m->NonStockoutProb[code], 1) << code;
        EXPECT_GT(m->MeanOrderQty[code], 0) << code;
    }
}

// A run that never orders is complete; only its mean order quantity is undefined.
TEST(SimulateLongRun, NoOrderLeavesTheMeanOrderQuantityUndefined)
{
    auto m = WindowDefaults(kPolicyEOQ);
    // Requirements arise only when projected stock falls below the safety stock. At minus a
    // billion that does not happen, so backorders just grow and every period ends short.
    m->SafetyStock = -1e9L;
    m->NetStock[0] = 0;
    SimulateLongRun(*m);
    EXPECT_TRUE(std::isnan(m->MeanOrderQty[0]));
    EXPECT_EQ(m->AvgOrderCost[0], 0);
    EXPECT_EQ(m->NonStockoutProb[0], 0);
}

TEST(SimulateLongRun, OutOfRangeSizesAreRefusedBeforeAnythingRuns)
{
    struct Case { int N, T, L, length; const char* names; };
    // Each text must occur in the error message. The sizes include values just outside a limit,
    // such as a pattern of 101 or a horizon of 151, and a horizon equal to the lead time, which
    // would leave no period to plan. With T = 200 and L = 150 the horizon is above the lead time,
    // yet still too long.
    const Case cases[] = {
        {0, 10, 3, 100, "N = 0"}, {101, 10, 3, 100, "N = 101"}, {1, 0, 0, 100, "T = 0"},
        {1, 151, 3, 100, "T = 151"}, {1, 10, -1, 100, "L = -1"}, {1, 200, 150, 100, "T = 200"},
        {1, 3, 3, 100, "T = 3 is not above L = 3"}, {1, 10, 3, 0, "Run length = 0"},
    };
    for (const auto& c : cases) {
        auto m = WindowDefaults(kPolicyWagnerWhitin);
        m->PatternLength = c.N;
        m->Horizon = c.T;
        m->LeadTime = c.L;
        m->RunLength = c.length;
        try {
            SimulateLongRun(*m);
            ADD_FAILURE() << c.names;
        } catch (const RangeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
        // A run sets the bin count to 1501 as it starts, so 0 shows that the refusal came first.
        EXPECT_EQ(m->BinCount, 0) << c.names;
    }
}

TEST(SimulateLongRun, ZeroHoldingCostIsADivisionByZero)
{
    auto m = WindowDefaults(kPolicyWagnerWhitin);
    m->HoldingCost = 0;
    // Floating-point fault flags stay set until cleared, so one raised by earlier work could
    // otherwise be taken for this run's. The division itself is by the holding cost, in the
    // square-root order quantity 2 * A * demand / h.
    ClearFloatingPointFaults();
    try {
        SimulateLongRun(*m);
        ADD_FAILURE();
    } catch (const ArithmeticError& e) {
        EXPECT_STREQ(e.what(), "Division by zero");
    }
}

TEST(SimulateLongRun, NarrowSpanHalvesTheHistogram)
{
    auto m = WindowDefaults(kPolicySs);
    m->RunLength = 10;
    SimulateLongRun(*m, nullptr, kNarrowSpan);
    // The factor on the mean demand is 6 here instead of 12, so the range is -400 to 800 around
    // the safety stock of 200.
    EXPECT_EQ(m->HistogramUpper, 200 + 6 * 100);
    EXPECT_EQ(m->HistogramLower, 200 - 6 * 100);
}

// Six figures of 20000-period runs of every policy, recorded from the run written out
// literally (RecordFigures.cpp). The engine must give them to the last bit, on every
// processor: e^x and ln x are correctly rounded.
TEST(SimulateLongRun, MatchesTheRecordedFiguresBitForBit)
{
    // The two tables are matched by index, so adding a run without its row of figures must fail to
    // compile.
    static_assert(sizeof kRecordedFigures / sizeof kRecordedFigures[0] == kRecordedRunCount);
    for (int i = 0; i < kRecordedRunCount; ++i) {
        const RecordedRun& r = kRecordedRuns[i];
        auto m = RecordedRunModel(r);
        SimulateLongRun(*m);
        Real got[6];
        RecordedFiguresOf(*m, r.code, got);
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(got[f], kRecordedFigures[i][f]) << "N " << r.N << ", T " << r.T << ", code " << r.code
                                                       << ", figure " << f;
    }
}

// The engine's shortcuts (the first order alone in all but the last period, steps at the
// safety stock copied, the projection kept in registers, the histogram bin guessed) leave
// the whole model as the run written out literally leaves it, on patterns that take every
// branch: zero, negative and tiny forecasts, a safety stock of 0, one-period windows,
// long windows, no noise.
struct LiteralRunCase {
    // It becomes part of a gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;  // the test's name
    std::vector<Real> pattern;
    int T, L;
    // The safety stock is also the net stock the run starts from.
    Real safetyStock, sigma;
    int runLength;
    UnmetDemand unmet = UnmetDemand::Backorder;
};
// Some cases rest on their numbers: T = 4 with L = 3 leaves a single period to plan, 150 is the
// longest horizon accepted, and taking 1e-30 from a stock of 1000 leaves 1000, so a forecast that
// is not zero changes nothing.
const LiteralRunCase kLiteralRunCases[] = {
    {"Defaults", {100}, 10, 3, 200, 50, 3000},
    {"Seasonal", {50, 0, 150, 100}, 30, 0, 50, 50, 3000},
    {"NegativeForecast", {100, -40, 100}, 12, 2, 100, 30, 3000},
    {"ZerosAndNoSafetyStock", {0, 0, 300}, 6, 1, 0, 60, 3000},
    {"ForecastLostInTheSafetyStock", {1e-30L, 100}, 8, 2, 1000, 40, 3000},
    {"NoNoise", {80, 120}, 10, 3, 200, 0, 500},
    {"OnePeriodWindow", {100}, 4, 3, 150, 50, 3000},
    {"LongWindow", {90, 110, 100}, 150, 0, 100, 50, 400},
    // Lost sales: the stock stops at 0 in the run and in the projections, with a safety stock
    // of 0 (where the projected stock runs out) and below 0 (which it can never keep).
    {"LostSales", {100}, 10, 3, 200, 50, 3000, UnmetDemand::Lost},
    {"LostSalesSeasonalNoSafetyStock", {50, 0, 150, 100}, 12, 2, 0, 60, 3000, UnmetDemand::Lost},
    {"LostSalesNegativeSafetyStock", {100, -40, 100}, 12, 2, -50, 30, 3000, UnmetDemand::Lost},
    {"LostSalesNoNoise", {80, 120}, 10, 3, 20, 0, 500, UnmetDemand::Lost},
};
// gtest finds this by argument-dependent lookup and prints the name in place of the struct's raw
// bytes.
void PrintTo(const LiteralRunCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeavesTheModelAsTheLiteralRunDoes : public ::testing::TestWithParam<std::tuple<LiteralRunCase, int>> {};

TEST_P(LeavesTheModelAsTheLiteralRunDoes, EveryField)
{
    const auto& [c, code] = GetParam();
    auto engine = WindowDefaults(code, c.runLength);
    engine->PatternLength = static_cast<int>(c.pattern.size());
    for (int i = 0; i < engine->PatternLength; ++i)
        engine->DemandPattern[i] = c.pattern[i];
    engine->MeanDemand = PatternMean(*engine);
    engine->Horizon = c.T;
    engine->LeadTime = c.L;
    engine->SafetyStock = c.safetyStock;
    engine->ForecastErrorSD = c.sigma;
    engine->NetStock[code] = c.safetyStock;
    engine->Unmet = c.unmet;
    auto literal = std::make_unique<ModelState>();
    // The copy must be taken before the engine runs, because a run overwrites its starting net
    // stock and adds to the results in place.
    std::memcpy(literal.get(), engine.get(), sizeof(ModelState));

    SimulateLongRun(*engine);
    LiteralLongRun(*literal);
    EXPECT_TRUE(SameModel(*engine, *literal));
}

INSTANTIATE_TEST_SUITE_P(SimulateLongRun, LeavesTheModelAsTheLiteralRunDoes,
                         ::testing::Combine(::testing::ValuesIn(kLiteralRunCases), ::testing::Range(0, kPolicyCount)),
                         [](const auto& info) {
                             // Joins the case and the policy, giving names that start like
                             // Defaults_, so a failure shows which rule differs on which pattern.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::string(PolicyOfCode(std::get<1>(info.param))->name);
                         });
