/*
 * Carries a long run's inputs between the plain Scenario and the ModelState, checking them on the
 * way in. LoadScenario checks before its first write, so a refused scenario leaves the model as it
 * was.
 */
#include "model/Scenario.h"

#include <algorithm>
#include <limits>

#include "model/Bounds.h"
#include "model/InventoryFormulas.h"
#include "model/Policies.h"

void CheckScenarioBounds(const Scenario& s)
{
    // Capped before the cast to int, so an enormous pattern stays a large N instead of wrapping to
    // a small or negative one.
    const std::size_t n = std::min<std::size_t>(s.pattern.size(), std::numeric_limits<int>::max());
    CheckLongRunBounds(static_cast<int>(n), s.horizon, s.leadTime, s.runLength);
    if (PolicyOfCode(s.policy) == nullptr) {
        std::string message = "Policy code ";
        message.append(std::to_string(s.policy)).append(" names no policy");
        throw RangeError(message);
    }
    CheckEconomicOrderQuantity(s.orderCost, PatternMeanOf(s.pattern.data(), static_cast<int>(n)), s.holdingCost);
}

void LoadScenario(ModelState& m, const Scenario& s)
{
    CheckScenarioBounds(s);
    m.OrderCost = s.orderCost;
    m.HoldingCost = s.holdingCost;
    m.PenaltyCost = s.penaltyCost;
    LoadPattern(m, s.pattern);
    m.ForecastErrorSD = s.forecastErrorSD;
    m.LeadTime = s.leadTime;
    m.OrderSpread = s.spread;
    // The narrowing loses nothing: the check above matched the code to a table row.
    m.PolicyCode = static_cast<std::uint8_t>(s.policy);
    m.Horizon = s.horizon;
    m.SafetyStock = s.safetyStock;
    m.RunLength = s.runLength;
    m.Demand = s.demand;
    m.Unmet = s.unmet;
}

void LoadPattern(ModelState& m, const std::vector<Real>& pattern)
{
    m.PatternLength = static_cast<int>(pattern.size());
    std::copy(pattern.begin(), pattern.end(), m.DemandPattern);
    // Comes last because the mean is taken from the model's own pattern.
    m.MeanDemand = PatternMean(m);
}

Scenario ScenarioOf(const ModelState& m)
{
    Scenario s;
    s.orderCost = m.OrderCost;
    s.holdingCost = m.HoldingCost;
    s.penaltyCost = m.PenaltyCost;
    // Clamped so the copy stays inside DemandPattern; a negative length gives an empty pattern.
    const int n = std::clamp(m.PatternLength, 0, kMaxPatternLength);
    s.pattern.assign(m.DemandPattern, m.DemandPattern + n);
    s.forecastErrorSD = m.ForecastErrorSD;
    s.leadTime = m.LeadTime;
    s.horizon = m.Horizon;
    s.policy = m.PolicyCode;
    s.safetyStock = m.SafetyStock;
    s.spread = m.OrderSpread;
    s.runLength = m.RunLength;
    s.demand = m.Demand;
    s.unmet = m.Unmet;
    return s;
}
