// One rule call on the window the engine typically hands over: seven periods whose first
// requirement changes from call to call while the others repeat, as from one simulated
// period to the next; and, for comparison, a window that is new every call. The first
// order alone on the defaults' windows and on those of a cyclic pattern.

#include <benchmark/benchmark.h>

#include <iterator>

#include "bench/support/SideBySide.h"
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
    RuleWorkspace workspace;
    Real shift = 0;
    for (auto _ : state) {
        shift = shift < 50 ? shift + 0.37L : 0;
        for (int i = 1; i <= changing; ++i)
            requirements[i] = kWindow[i - 1] + shift;
        rule(workspace, kPeriods, requirements, orders, 100, 1, orderCost, holdingCost, totalCost);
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

namespace {

// The first order alone, as the engine asks for it in all but the last period, on the
// windows of the window's defaults: a first requirement that varies at random (in one
// call of fifty 0, the next one then taking the change, as in a run of the defaults),
// then 100 in every period, where A = 100
// and h = 1 make almost every comparison of Wagner-Whitin an exact tie.
void RunFirstOrder(benchmark::State& state, int policyCode)
{
    const LotSizingRule rule = FirstOrderRuleOf(policyCode);
    PlanArray requirements;
    for (int i = 1; i <= kPeriods; ++i)
        requirements[i] = 100;
    PlanArray orders;
    Real orderCost = 0, holdingCost = 0, totalCost = 0;
    RuleWorkspace workspace;
    unsigned seed = 12345;
    for (auto _ : state) {
        seed = seed * 1103515245u + 12345u;
        const Real draw = static_cast<Real>(seed >> 8) / (1u << 24) * 300;
        requirements[1] = draw < 6 ? 0 : draw - 6;
        requirements[2] = draw < 6 ? 100 - draw : 100;
        rule(workspace, kPeriods, requirements, orders, 100, 1, orderCost, holdingCost, totalCost);
        benchmark::DoNotOptimize(orders);
    }
}

}  // namespace

BENCHMARK_CAPTURE(RunFirstOrder, EOQ, kPolicyEOQ)->Iterations(200000);
BENCHMARK_CAPTURE(RunFirstOrder, SilverMeal, kPolicySilverMeal)->Iterations(200000);
BENCHMARK_CAPTURE(RunFirstOrder, LeastUnitCost, kPolicyLeastUnitCost)->Iterations(200000);
BENCHMARK_CAPTURE(RunFirstOrder, PartPeriod, kPolicyPartPeriod)->Iterations(200000);
BENCHMARK_CAPTURE(RunFirstOrder, WagnerWhitin, kPolicyWagnerWhitin)->Iterations(200000);

namespace {

// The first orders of the windows a run plans on a cyclic pattern (the third record of the
// run-from-input example: 12 periods, T = 30, L = 4, so windows of 26), each window's first
// requirement varying as the stock does: planned with the workspace kept at one place (each
// window following the one before, whose forecasts are a period off) and with a place per
// period of the cycle (each following the window one cycle back), alternately. Counter
// "cycle_over_one_place": the ratio of their times.
void RunCyclicWindows(benchmark::State& state, int policyCode)
{
    constexpr Real kPattern[] = {100, 130, 160, 130, 100, 70, 40, 0, 40, 70, 100, 100};
    constexpr int kCycle = static_cast<int>(std::size(kPattern));
    constexpr int kWindow = 26, kWindowsPerSide = 1200;
    const LotSizingRule rule = FirstOrderRuleOf(policyCode);
    auto plan = [&](RuleWorkspace& workspace, bool placed) {
        PlanArray requirements, orders;
        Real orderCost = 0, holdingCost = 0, totalCost = 0;
        unsigned seed = 12345;
        for (int t = 0; t < kWindowsPerSide; ++t) {
            for (int k = 1; k <= kWindow; ++k)
                requirements[k] = kPattern[(t + k) % kCycle];
            seed = seed * 1103515245u + 12345u;
            requirements[1] = static_cast<Real>(seed >> 8) / (1u << 24) * 200;
            if (placed)
                workspace.SetPlace(t % kCycle);
            rule(workspace, kWindow, requirements, orders, 200, 0.5L, orderCost, holdingCost, totalCost);
            benchmark::DoNotOptimize(orders);
        }
    };
    Timings onePlace, cycle;
    for (auto _ : state) {
        RuleWorkspace following, cycled;
        cycled.SetCycle(kCycle);
        onePlace.Time([&] { plan(following, false); });
        cycle.Time([&] { plan(cycled, true); });
    }
    SetRatios(state, "cycle_over_one_place", "best_cycle_over_one_place", cycle, onePlace);
}

}  // namespace

BENCHMARK_CAPTURE(RunCyclicWindows, EOQ, kPolicyEOQ)->Iterations(20);
BENCHMARK_CAPTURE(RunCyclicWindows, SilverMeal, kPolicySilverMeal)->Iterations(20);
BENCHMARK_CAPTURE(RunCyclicWindows, LeastUnitCost, kPolicyLeastUnitCost)->Iterations(20);
BENCHMARK_CAPTURE(RunCyclicWindows, PartPeriod, kPolicyPartPeriod)->Iterations(20);
BENCHMARK_CAPTURE(RunCyclicWindows, WagnerWhitin, kPolicyWagnerWhitin)->Iterations(20);
