/*
 * Carries a record's parameters from a RecordReader into a Scenario for the model, and figures
 * held in a ModelState out as text fields to a ResultSink. The reading functions consume tokens in
 * file order, so the order of their statements is the order of the fields. RethrowWithPlace is for
 * the catch blocks around such work.
 */
#include "batch/RecordFields.h"

#include "model/Bounds.h"
#include "model/InventoryFormulas.h"

Scenario RecordParameters::ScenarioOf(std::vector<Real> pattern, int runLength, const DemandSource& demand,
                                      UnmetDemand unmet) const
{
    Scenario s;
    s.orderCost = orderCost;
    s.holdingCost = holdingCost;
    s.penaltyCost = penaltyCost;
    s.pattern = std::move(pattern);
    s.forecastErrorSD = forecastErrorSD;
    s.leadTime = leadTime;
    s.horizon = horizon;
    s.runLength = runLength;
    s.demand = demand;
    s.unmet = unmet;
    return s;
}

void RecordParameters::ReadCostsAndTimes(RecordReader& input)
{
    holdingCost = input.ReadReal();
    penaltyCost = input.ReadReal();
    leadTime = input.ReadInteger();
    horizon = input.ReadInteger();
}

std::vector<Real> ReadPatternValues(RecordReader& input, int n)
{
    std::vector<Real> demand;
    // An n out of range consumes no token and gives an empty pattern, so the reader stays where it
    // was.
    if (PatternLengthInRange(n))
        for (int i = 0; i < n; ++i)
            demand.push_back(input.ReadReal());
    return demand;
}

std::string CostsAndTimesFields(const Scenario& s)
{
    return RealField(s.orderCost, 8, 2) + RealField(s.holdingCost, 8, 2) + RealField(s.penaltyCost, 8, 2) +
           IntegerField(s.leadTime, 2) + IntegerField(s.horizon, 2);
}

void RethrowWithPlace(const RecordPlace& place)
{
    try {
        throw;
    } catch (const RecordArithmeticError&) {
        // Caught ahead of its base class ArithmeticError, so that an error already carrying its
        // place does not get it added twice.
        throw;
    } catch (const ArithmeticError& e) {
        throw RecordArithmeticError(e.fault(), e.what() + place.Text());
    } catch (const RangeError& e) {
        throw RangeError(e.what() + place.Text());
    }
}

void WritePolicyGroup(const ModelState& m, Levels levels, ResultSink& out)
{
    CheckFloatingPoint();
    const int c = m.PolicyCode;
    out.Write(RealField(m.NonStockoutProb[c], 8, 3) + RealField(m.AvgTotalCost[c], 8, 2) +
              OrderQuantityField(m.MeanOrderQty[c]) + RealField(m.SafetyStock, 8, 2));
    // The first four fields are passed on before the levels are formatted.
    out.Flush();
    if (levels == Levels::With) {
        out.Write(RealField(m.ReorderLevel, 8, 2) + RealField(m.OrderUpToLevel, 8, 2));
        out.Flush();
    }
}

void WritePattern(const std::vector<Real>& pattern, ResultSink& out)
{
    for (const Real value : pattern) {
        out.Write(RealField(value, 8, 2));
        out.Flush();
    }
}

void MeasuredGroup(const ModelState& m, int record, const RunHooks& hooks, ResultSink& out)
{
    // The policy reported is the model's current one, so this call belongs before another policy
    // is run on it.
    if (hooks.batches)
        out.Measured(record, m.PolicyCode, *hooks.batches);
}
