/*
 * Runs the listed policies one after another on a single demand sequence, then makes a second pass
 * over the finished runs to set each against the cheapest. Each run fills its own batches, and
 * these must outlive the first pass because the paired half-widths need the winner's batches,
 * known only once all runs are done.
 */
#include "core/Compare.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "sim/DemandSequence.h"
#include "sim/FigureBatches.h"
#include "stats/StudentT.h"

namespace {

// The policy's run on the shared demand, its batches kept in `batches`.
ComparedPolicy RunOnShared(Scenario s, int policy, CompareAt at, RunHooks hooks, FigureBatches& batches)
{
    s.policy = policy;
    hooks.batches = &batches;
    ComparedPolicy compared;
    compared.policy = policy;
    if (at == CompareAt::FractileSafetyStock) {
        OptimizedRun optimized = Optimize(s, hooks);
        compared.safetyStock = optimized.safetyStock;
        compared.runSafetyStock = optimized.evaluations.back().safetyStock;  // Optimize's run is its last
        compared.result = std::move(optimized.result);
    } else {
        compared.safetyStock = compared.runSafetyStock = s.safetyStock;
        compared.result = Run(s, hooks);
    }
    return compared;
}

// The paired half-width of a - b at the simultaneous level of `comparisons` intervals.
std::optional<Real> PairedHalfWidth(const BatchMeans& a, const BatchMeans& b, int comparisons)
{
    const BatchMeans differences = BatchMeans::Differenced(a, b);
    const std::optional<Real> single = HalfWidth95(differences);
    if (!single)
        return std::nullopt;
    const int degrees = differences.BatchCount() - 1;
    // Dividing by the single-interval t quantile leaves the standard error, which is then widened
    // to the joint level. With 31 batches and 3 comparisons, a half-width of 2.00 becomes 2.00 /
    // 2.042 * 2.536, about 2.48.
    return *single / StudentT975(degrees) * StudentTSimultaneous95(degrees, comparisons);
}

}  // namespace

PolicyComparison ComparePolicies(const Scenario& s, const std::vector<int>& policies, CompareAt at,
                                 const RunHooks& hooks)
{
    if (policies.empty())
        throw std::invalid_argument("No policy to compare");
    for (std::size_t i = 0; i < policies.size(); ++i)
        if (std::count(policies.begin(), policies.end(), policies[i]) > 1)
            throw std::invalid_argument("A policy is listed twice");
    CheckScenarioBounds(s);

    const auto demand = std::make_unique<DemandSequence>();
    RunHooks shared = SharingDemand(hooks, *demand);
    std::vector<FigureBatches> batches(policies.size());
    PolicyComparison c;
    for (std::size_t i = 0; i < policies.size(); ++i)
        c.policies.push_back(RunOnShared(s, policies[i], at, shared, batches[i]));

    // The strict comparison keeps the first of equal costs: 12.5, 11.0, 11.0 gives index 1.
    for (std::size_t i = 1; i < c.policies.size(); ++i)
        if (c.policies[i].result.averageTotalCost < c.policies[c.best].result.averageTotalCost)
            c.best = static_cast<int>(i);
    // A lone policy gives 0 here, but the loop below skips the best, so no quantile is asked for
    // zero comparisons.
    c.comparisons = static_cast<int>(policies.size()) - 1;
    const BatchMeans bestCost = batches[c.best].TotalCost();
    const Real lowest = c.policies[c.best].result.averageTotalCost;
    for (std::size_t i = 0; i < c.policies.size(); ++i) {
        if (static_cast<int>(i) == c.best)
            continue;
        ComparedPolicy& p = c.policies[i];
        p.difference = p.result.averageTotalCost - lowest;
        p.differenceHalfWidth = PairedHalfWidth(batches[i].TotalCost(), bestCost, c.comparisons);
        // Without a half-width the policy is not called worse, however large its difference.
        p.worse = p.differenceHalfWidth && p.difference > *p.differenceHalfWidth;
    }
    return c;
}
