// One rule call on the window the engine typically hands over: seven periods whose first
// requirement changes from call to call while the others repeat, as from one simulated
// period to the next; and, for comparison, a window that is new every call.

#include <benchmark/benchmark.h>

#include "lotsizing/LotSizingRule.h"

namespace {

constexpr int kPeriods = 7;
constexpr Real kWindow[kPeriods] = {104, 97, 112, 88, 101, 95, 108};

void Run(benchmark::State& state, LotSizingRule rule, int changing)
{
    PlanArray requirements;
    for (int i = 1; i <= kPeriods; ++i)
        requirements[i] = kWindow[i - 1];
    PlanArray orders;
    Real orderCost = 0, holdingCost = 0, totalCost = 0;
    Real shift = 0;
    for (auto _ : state) {
        shift = shift < 50 ? shift + 0.37L : 0;
        for (int i = 1; i <= changing; ++i)
            requirements[i] = kWindow[i - 1] + shift;
        rule(kPeriods, requirements, orders, 100, 1, orderCost, holdingCost, totalCost);
        benchmark::DoNotOptimize(orders);
        benchmark::DoNotOptimize(totalCost);
    }
}

void RunRule(benchmark::State& state, LotSizingRule rule)
{
    Run(state, rule, 1);
}

void RunRuleOnNewWindows(benchmark::State& state, LotSizingRule rule)
{
    Run(state, rule, kPeriods);
}

}  // namespace

BENCHMARK_CAPTURE(RunRule, EOQ, &LotSizeEOQ)->Iterations(100000);
BENCHMARK_CAPTURE(RunRule, SilverMeal, &LotSizeSilverMeal)->Iterations(100000);
BENCHMARK_CAPTURE(RunRule, LeastUnitCost, &LotSizeLeastUnitCost)->Iterations(100000);
BENCHMARK_CAPTURE(RunRule, PartPeriod, &LotSizePartPeriod)->Iterations(100000);
BENCHMARK_CAPTURE(RunRule, WagnerWhitin, &LotSizeWagnerWhitin)->Iterations(100000);

BENCHMARK_CAPTURE(RunRuleOnNewWindows, EOQ, &LotSizeEOQ)->Iterations(100000);
BENCHMARK_CAPTURE(RunRuleOnNewWindows, SilverMeal, &LotSizeSilverMeal)->Iterations(100000);
BENCHMARK_CAPTURE(RunRuleOnNewWindows, LeastUnitCost, &LotSizeLeastUnitCost)->Iterations(100000);
BENCHMARK_CAPTURE(RunRuleOnNewWindows, PartPeriod, &LotSizePartPeriod)->Iterations(100000);
BENCHMARK_CAPTURE(RunRuleOnNewWindows, WagnerWhitin, &LotSizeWagnerWhitin)->Iterations(100000);
