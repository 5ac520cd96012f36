// One rule call on the window the engine typically hands over: seven periods.

#include <benchmark/benchmark.h>

#include "lotsizing/LotSizingRule.h"

namespace {

constexpr int kPeriods = 7;
constexpr Real kWindow[kPeriods] = {104, 97, 112, 88, 101, 95, 108};

void RunRule(benchmark::State& state, LotSizingRule rule)
{
    PlanArray requirements;
    for (int i = 1; i <= kPeriods; ++i)
        requirements[i] = kWindow[i - 1];
    PlanArray orders;
    Real orderCost = 0, holdingCost = 0, totalCost = 0;
    for (auto _ : state) {
        rule(kPeriods, requirements, orders, 100, 1, orderCost, holdingCost, totalCost);
        benchmark::DoNotOptimize(orders);
        benchmark::DoNotOptimize(totalCost);
    }
}

}  // namespace

BENCHMARK_CAPTURE(RunRule, EOQ, &LotSizeEOQ)->Iterations(100000);
BENCHMARK_CAPTURE(RunRule, SilverMeal, &LotSizeSilverMeal)->Iterations(100000);
BENCHMARK_CAPTURE(RunRule, LeastUnitCost, &LotSizeLeastUnitCost)->Iterations(100000);
BENCHMARK_CAPTURE(RunRule, PartPeriod, &LotSizePartPeriod)->Iterations(100000);
BENCHMARK_CAPTURE(RunRule, WagnerWhitin, &LotSizeWagnerWhitin)->Iterations(100000);
