#include "batch/RecordFields.h"

#include "model/Bounds.h"
#include "model/InventoryFormulas.h"

void RecordParameters::ApplyTo(ModelState& m, int runLength) const
{
    m.OrderCost = orderCost;
    m.HoldingCost = holdingCost;
    m.PenaltyCost = penaltyCost;
    m.LeadTime = leadTime;
    m.Horizon = horizon;
    m.ForecastErrorSD = forecastErrorSD;
    m.PatternLength = patternLength;
    m.RunLength = runLength;
}

void RecordParameters::ReadCostsAndTimes(RecordReader& input)
{
    holdingCost = input.ReadReal();
    penaltyCost = input.ReadReal();
    leadTime = input.ReadInteger();
    horizon = input.ReadInteger();
}

void ReadPatternValues(RecordReader& input, int n, Real* demand)
{
    if (PatternLengthInRange(n))
        for (int i = 0; i < n; ++i)
            demand[i] = input.ReadReal();
}

void RethrowWithPlace(const RecordPlace& place)
{
    try {
        throw;
    } catch (const RecordArithmeticError&) {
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
    out.Flush();
    if (levels == Levels::With) {
        out.Write(RealField(m.ReorderLevel, 8, 2) + RealField(m.OrderUpToLevel, 8, 2));
        out.Flush();
    }
}

void WritePattern(const ModelState& m, ResultSink& out)
{
    for (int i = 0; i < m.PatternLength; ++i) {
        out.Write(RealField(m.DemandPattern[i], 8, 2));
        out.Flush();
    }
}
