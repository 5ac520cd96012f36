#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "LiteralLongRun.h"
#include "sim/SimulateLongRun.h"
#include "tests/support/SameModelState.h"
#include "tests/support/WindowDefaults.h"


// Six periods of (s,S) without noise: orders of 250 and 300, net stock 150, 50, -50, ...
TEST(SimulateLongRun, ReorderPointRunOfSixPeriods)
{
    auto m = WindowDefaults(kPolicySs);
    m->ForecastErrorSD = 0;
    m->LeadTime = 0;
    m->SafetyStock = 0;
    m->NetStock[3] = 0;
    m->ReorderLevel = 50;
    m->OrderUpToLevel = 250;
    m->RunLength = 6;
    SimulateLongRun(*m);

    EXPECT_NEAR(m->AvgHoldingCost[3], 400.0L / 6, 1e-15);
    EXPECT_NEAR(m->AvgPenaltyCost[3], 1900.0L / 6, 1e-15);
    EXPECT_NEAR(m->AvgOrderCost[3], 200.0L / 6, 1e-15);
    EXPECT_NEAR(m->AvgTotalCost[3], 2500.0L / 6, 1e-15);
    EXPECT_NEAR(m->NonStockoutProb[3], 4.0L / 6, 1e-15);
    EXPECT_EQ(m->MeanOrderQty[3], 275);
    EXPECT_EQ(m->NetStock[3], -50);

    EXPECT_EQ(m->BinCount, 1501);
    EXPECT_EQ(m->HistogramLower, -1200);
    EXPECT_EQ(m->HistogramUpper, 1200);
    EXPECT_NEAR(m->NetStockLevels[2] - m->NetStockLevels[1], 1.6L, 1e-15);
    EXPECT_EQ(m->NetStockLevels[1501], 1200);
    Real total = 0;
    for (int b = 1; b <= m->BinCount; ++b) {
        total += m->NetStockCounts[b];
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
    m->PlanningPeriods = 5;
    m->SafetyStock = 50;
    m->NetStock[2] = 120;
    const Real forecast[6] = {0, 100, 100, 100, 100, 100};
    const Real pipeline[2] = {100, 0};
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
    EXPECT_EQ(m->RandomStreams[1], 41357879);
    EXPECT_EQ(m->PeriodDemand, 100);
}

TEST(SimulateLongRun, RepeatedRunsAreIdenticalAndTouchOnlyTheirCode)
{
    auto m = WindowDefaults(kPolicySs);
    for (int c = 0; c < kPolicyCount; ++c)
        m->AvgTotalCost[c] = m->MeanOrderQty[c] = 7;
    ClearPolicyResults(*m, 3);
    SimulateLongRun(*m);
    const Real first[] = {m->AvgHoldingCost[3], m->AvgPenaltyCost[3], m->AvgOrderCost[3],
                          m->AvgTotalCost[3], m->NonStockoutProb[3], m->MeanOrderQty[3]};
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
        EXPECT_EQ(m->BinCount, 0) << c.names;
    }
}

TEST(SimulateLongRun, ZeroHoldingCostIsADivisionByZero)
{
    auto m = WindowDefaults(kPolicyWagnerWhitin);
    m->HoldingCost = 0;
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
    SimulateLongRun(*m, kNarrowSpan);
    EXPECT_EQ(m->HistogramUpper, 200 + 6 * 100);
    EXPECT_EQ(m->HistogramLower, 200 - 6 * 100);
}

// Six figures of 20000-period runs of every policy, recorded from the code path that
// scans the histogram level by level, enumerates Wagner-Whitin's plans and recomputes
// every heuristic criterion from the start. The engine must give them to the last bit.
TEST(SimulateLongRun, MatchesTheLiteralCodePathBitForBit)
{
    struct Case {
        int N, T, L, code;
        Real results[6];  // holding, penalty, order, total, P{X>=0}, mean order quantity
    };
    const Case cases[] = {
        {1, 10, 3, 0, {0x8.155dfb5fa197754p+5L, 0x8.6e0da17153c1decp+1L, 0x8.cdeb851eb851eb8p+3L, 0xa.cfb9b6be64e80e1p+5L, 0xf.b95810624dd2f1bp-4L, 0x8.dbcd4d3a78e0a9fp+4L}},
        {1, 10, 3, 1, {0xc.a91e05194ed1ef3p+4L, 0x8.d5c48fe3a80142ep+2L, 0xc.8p+3L, 0xa.8f4794891c692p+5L, 0xf.72474538ef34d6ap-4L, 0xc.7a7e1c61ce7a8b8p+3L}},
        {1, 10, 3, 2, {0xc.c8609a519d4d161p+4L, 0x8.aef388d8ffa4801p+2L, 0xc.5f851eb851eb852p+3L, 0xa.91f005f20315fc5p+5L, 0xf.741f212d77318fcp-4L, 0xc.9b3fcb917a75fb5p+3L}},
        {1, 10, 3, 3, {0xc.7a5f4145246d098p+4L, 0xe.08ebdd9157ee92ap+2L, 0xc.40f5c28f5c28f5cp+2L, 0x9.866bd4a6a8b975dp+5L, 0xf.318fc504816f007p-4L, 0xc.baac32981bb51bp+4L}},
        {1, 10, 3, 4, {0x8.37dcf083b86fee5p+5L, 0xf.ea349cb57971f21p+0L, 0x8.86e147ae147ae14p+3L, 0xa.d8e6e754e95a363p+5L, 0xf.c1205bc01a36e2fp-4L, 0x9.259b0d6dd669184p+4L}},
        {1, 10, 3, 5, {0x8.9c3dfbb72f511b4p+5L, 0xa.b44bd8674d5d939p+0L, 0xf.6428f5c28f5c28fp+2L, 0xa.de657932bba78dp+5L, 0xf.d495182a9930be1p-4L, 0xa.22786114e8b6cc1p+4L}},
        {4, 30, 0, 0, {0xd.cce8990aedad1ep+3L, 0xc.d5ec0b36f33b45bp+2L, 0x8.6d47ae147ae147bp+3L, 0xe.5293265d7116045p+4L, 0xe.e94467381d7dbf4p-4L, 0x9.404255781ff52b4p+4L}},
        {4, 30, 0, 1, {0x9.039c2c6c9ec8836p+3L, 0xa.83c82faaaee95bbp+3L, 0xa.9b851eb851eb852p+3L, 0xf.1174bd67cfceb22p+4L, 0xe.4083126e978d4fep-4L, 0xe.b2d0535dfe48eedp+3L}},
        {4, 30, 0, 2, {0x9.039c2c6c9ec8836p+3L, 0xa.83c82faaaee95bbp+3L, 0xa.9b851eb851eb852p+3L, 0xf.1174bd67cfceb22p+4L, 0xe.4083126e978d4fep-4L, 0xe.b2d0535dfe48eedp+3L}},
        {4, 30, 0, 3, {0xf.6fb10ab482de488p+2L, 0x8.82a664a80bb3914p+5L, 0xb.ecccccccccccccdp+2L, 0xb.ee361f9835a8f3ep+5L, 0xb.d94af4f0d844d01p-4L, 0xd.131326a0bb1100cp+4L}},
        {4, 30, 0, 4, {0xe.4cedf47a55f5d1bp+3L, 0xb.4eb9f45da0dff0fp+2L, 0x8.3e3d70a3d70a3d7p+3L, 0xe.19442fa67eb803dp+4L, 0xf.05f06f694467382p-4L, 0x9.751cc8995525909p+4L}},
        {4, 30, 0, 5, {0xf.af75a12e164a913p+3L, 0xe.fd6c4b70a6b4ce7p+1L, 0xe.e47ae147ae147aep+2L, 0xd.708712570b81012p+4L, 0xf.5cc63f141205bcp-4L, 0xa.7824e87b5fdbae8p+4L}},
    };
    const Real patterns[][4] = {{100}, {50, 100, 150, 100}};
    for (const Case& c : cases) {
        auto m = WindowDefaults(c.code, 20000);
        m->PatternLength = c.N;
        for (int i = 0; i < c.N; ++i)
            m->DemandPattern[i] = patterns[c.N == 1 ? 0 : 1][i];
        m->MeanDemand = PatternMean(*m);
        m->SafetyStock = c.N == 1 ? 200 : 50;
        m->Horizon = c.T;
        m->LeadTime = c.L;
        m->ReorderLevel = c.L * m->MeanDemand + m->SafetyStock;
        m->OrderUpToLevel = m->ReorderLevel + 141;
        m->NetStock[c.code] = m->SafetyStock;
        SimulateLongRun(*m);
        const Real got[] = {m->AvgHoldingCost[c.code], m->AvgPenaltyCost[c.code], m->AvgOrderCost[c.code],
                            m->AvgTotalCost[c.code], m->NonStockoutProb[c.code], m->MeanOrderQty[c.code]};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(got[i], c.results[i]) << "N " << c.N << ", T " << c.T << ", code " << c.code << ", figure " << i;
    }
}

// The engine's shortcuts (the first order alone in all but the last period, steps at the
// safety stock copied, the projection kept in registers, the histogram bin guessed) leave
// the whole model as the run written out literally leaves it, on patterns that take every
// branch: zero, negative and tiny forecasts, a safety stock of 0, one-period windows,
// long windows, no noise.
TEST(SimulateLongRun, LeavesTheModelAsTheLiteralRunDoes)
{
    struct Case {
        const char* name;
        std::vector<Real> pattern;
        int T, L;
        Real safetyStock, sigma;
        int runLength;
    };
    const Case cases[] = {
        {"defaults", {100}, 10, 3, 200, 50, 3000},
        {"seasonal", {50, 0, 150, 100}, 30, 0, 50, 50, 3000},
        {"negative forecast", {100, -40, 100}, 12, 2, 100, 30, 3000},
        {"zeros and no safety stock", {0, 0, 300}, 6, 1, 0, 60, 3000},
        {"forecast lost in the safety stock", {1e-30L, 100}, 8, 2, 1000, 40, 3000},
        {"no noise", {80, 120}, 10, 3, 200, 0, 500},
        {"one-period window", {100}, 4, 3, 150, 50, 3000},
        {"long window", {90, 110, 100}, 150, 0, 100, 50, 400},
    };
    for (const Case& c : cases) {
        for (int code = 0; code < kPolicyCount; ++code) {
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
            auto literal = std::make_unique<ModelState>();
            std::memcpy(literal.get(), engine.get(), sizeof(ModelState));

            SimulateLongRun(*engine);
            LiteralLongRun(*literal);
            EXPECT_EQ(FirstDifference(*engine, *literal), "") << c.name << ", code " << code;
        }
    }
}
