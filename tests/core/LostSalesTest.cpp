// Lost sales beside backorders on the typed core.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/LongRun.h"
#include "optim/Fractile.h"

namespace {

// The relative difference of the Total Costs of lost sales and backorders, both run at the
// safety stock that Optimize finds for backorders at penalty p.
Real LostOverBackorderGap(Real p)
{
    Scenario s = DefaultScenario();
    s.penaltyCost = p;
    s.runLength = 20000;
    s.safetyStock = Optimize(s).safetyStock;
    const LongRunResult backorder = ::Run(s);
    s.unmet = UnmetDemand::Lost;
    const LongRunResult lost = ::Run(s);
    EXPECT_GE(lost.fillRate, backorder.fillRate) << static_cast<double>(p);  // no backlog to serve first
    return std::fabs(lost.averageTotalCost - backorder.averageTotalCost) / backorder.averageTotalCost;
}

// With p large the fractile safety stock leaves hardly any stockout, and the two ways of
// charging a shortage hardly differ; with the default p = 19 they do.
TEST(LostSales, CostApproachesBackordersAsStockoutsVanish)
{
    const Real atDefault = LostOverBackorderGap(19), atLarge = LostOverBackorderGap(10000);
    EXPECT_LT(atLarge, atDefault / 5);
    EXPECT_LT(atLarge, 0.002L);
}

// The fractile rule reads a backordering net stock: Optimize and everything built on it
// refuse lost sales before running, and name them.
TEST(LostSales, OptimizeRefusesThem)
{
    Scenario s = DefaultScenario();
    s.runLength = 1000;
    s.unmet = UnmetDemand::Lost;
    EXPECT_THROW(
        {
            try {
                Optimize(s);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), kFractileNeedsBackorders);
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(SearchSpread(s), std::invalid_argument);
    EXPECT_NO_THROW(::Run(s));
}

}  // namespace
