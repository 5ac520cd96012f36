// The (s,S) runs against renewal theory (tests/support/RenewalSs.h): with independent uniforms
// and the exact gamma draws, on a flat pattern, each figure lies within two of its 95 %
// half-widths of the theory's value (the runs' seeds are fixed, so this is one check, not
// a chance), the penalty at high service included. The lines printed are README's figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/LongRun.h"
#include "model/Policies.h"
#include "sim/FigureBatches.h"
#include "tests/support/RenewalSs.h"

namespace {

struct Case {
    double sd;
    int leadTime;
    double safetyStock, spread;
};

TEST(RenewalTheory, SsRunsAgreeWithinTheirHalfWidths)
{
    const Case cases[] = {{25, 0, 50, 100}, {50, 1, 100, 300}, {50, 3, 250, 150}, {25, 3, 150, 300}, {25, 1, 180, 100}};
    for (const Case& c : cases) {
        Scenario s = DefaultScenario();
        s.policy = kPolicySs;
        s.pattern = {100};
        s.forecastErrorSD = c.sd;
        s.leadTime = c.leadTime;
        s.horizon = c.leadTime + 1;
        s.safetyStock = c.safetyStock;
        s.spread = c.spread;
        s.runLength = 400000;
        s.demand = {UniformSource::Mrg32k3a, DemandModel::Gamma};
        FigureBatches batches;
        RunHooks hooks;
        hooks.batches = &batches;
        const LongRunResult r = ::Run(s, hooks);
        const RunPrecision& p = *r.precision;
        const SsTheory t = SsRenewalTheory(100, c.sd, c.leadTime, static_cast<double>(*r.reorderLevel),
                                           static_cast<double>(*r.orderUpToLevel), static_cast<double>(s.orderCost),
                                           static_cast<double>(s.holdingCost), static_cast<double>(s.penaltyCost));
        const struct {
            const char* name;
            Real simulated;
            const FigurePrecision& precision;
            double theory;
        } figures[] = {
            {"P{X>=0}", r.nonStockoutProbability, p.nonStockoutProbability, t.nonStockoutProbability},
            {"Total Cost", r.averageTotalCost, p.averageTotalCost, t.totalCost},
            {"Holding Cost", r.averageHoldingCost, p.averageHoldingCost, t.holdingCost},
            {"Penalty Cost", r.averagePenaltyCost, p.averagePenaltyCost, t.penaltyCost},
            {"Order cost", r.averageOrderCost, p.averageOrderCost, t.orderCost},
            {"MOQ", r.meanOrderQuantity, p.meanOrderQuantity, t.meanOrderQuantity},
        };
        for (const auto& f : figures) {
            const double simulated = static_cast<double>(f.simulated), halfWidth = static_cast<double>(*f.precision.halfWidth);
            std::printf("sigma %g L %d s %g S %g\t%s\tsimulated %.5f ± %.5f\ttheory %.5f\t(%+.2f half-widths)\n", c.sd,
                        c.leadTime, static_cast<double>(*r.reorderLevel), static_cast<double>(*r.orderUpToLevel),
                        f.name, simulated, halfWidth, f.theory, (simulated - f.theory) / halfWidth);
            EXPECT_LE(std::fabs(simulated - f.theory), 2 * halfWidth)
                << f.name << " at sigma " << c.sd << ", L " << c.leadTime;
        }
    }
}

}  // namespace
