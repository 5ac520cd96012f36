#include "batch/RunBatch.h"

#include <algorithm>

#include "batch/FileCommand.h"
#include "model/Bounds.h"
#include "model/Policies.h"
#include "sim/SimulateLongRun.h"

int PolicyCodeOfTag(std::string_view tag)
{
    const Policy* p = PolicyTagged(tag);
    return p ? p->code : -1;
}

BatchRecord ReadBatchRecord(RecordReader& input)
{
    BatchRecord r;
    r.place = input.Place(input.Line());
    r.tag = input.ReadTag();
    r.safetyStock = input.ReadReal();
    r.orderCost = input.ReadReal();
    r.ReadCostsAndTimes(input);
    r.forecastErrorSD = input.ReadReal();
    r.patternLength = input.ReadInteger();

    const int code = PolicyCodeOfTag(r.tag);
    if (code < 0)
        throw FileError(FileFault::UnknownPolicyTag, " " + Quoted(r.tag) + r.place.Text());
    r.policyCode = static_cast<std::uint8_t>(code);

    ReadPatternValues(input, r.patternLength, r.demand);
    input.SkipRestOfLine();
    return r;
}

void RunBatchRecord(ModelState& m, const BatchRecord& r, int runLength, ResultSink& out,
                  const RunHooks& hooks)
{
    try {
        m.PolicyCode = r.policyCode;
        m.SafetyStock = r.safetyStock;
        r.ApplyTo(m, runLength);
        if (PatternLengthInRange(r.patternLength))
            std::copy_n(r.demand, r.patternLength, m.DemandPattern);

        out.Write(TextField(r.tag) + RealField(m.SafetyStock, 8, 2) + RealField(m.OrderCost, 8, 2) +
                  RealField(m.HoldingCost, 8, 2) + RealField(m.PenaltyCost, 8, 2) +
                  IntegerField(m.LeadTime, 2) + IntegerField(m.Horizon, 2) +
                  RealField(m.ForecastErrorSD, 8, 2) + IntegerField(m.PatternLength, 2));
        out.Flush();
        CheckRunBounds(m);

        m.MeanDemand = PatternMean(m);
        m.OrderSpread = EconomicSpread(m);
        RunAtSafetyStock(m, hooks);
        CheckFloatingPoint(m.ReorderLevel, m.OrderUpToLevel);
        const int c = m.PolicyCode;

        out.Write(RealField(m.NonStockoutProb[c], 8, 3) + OrderQuantityField(m.MeanOrderQty[c]) +
                  RealField(m.AvgTotalCost[c], 8, 2) + RealField(m.AvgHoldingCost[c], 8, 2) +
                  RealField(m.AvgPenaltyCost[c], 8, 2) + RealField(m.AvgOrderCost[c], 8, 2));
        out.Flush();
        if (c == kPolicySs)
            out.Write(RealField(m.ReorderLevel, 8, 2) + RealField(m.OrderUpToLevel, 8, 2));
        else
            out.Write(TextField("NA") + TextField("NA"));
        out.Flush();
        WritePattern(m, out);
        out.Write(kLineEnd);
    } catch (...) {
        RethrowWithPlace(r.place);
    }
}

void RunBatch(ModelState& m, const FileCommandSettings& settings, CommandProgress* progress)
{
    RunFileCommand(m, settings, kBatchHeader, ReadAndRun(ReadBatchRecord, RunBatchRecord, settings.runLength),
                   progress);
}
