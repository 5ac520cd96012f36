/*
 * Turns each tagged input record into one long run and one result line. ReadAndRun joins
 * ReadBatchRecord and RunBatchRecord into the reading step that RunFileCommand receives, so a
 * record is read in full before its run. The tag becomes a policy code while reading, and the
 * model's code later selects the entries to write from its result arrays.
 */
#include "batch/RunBatch.h"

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
    // Thrown after the parameters are read, so a malformed number is reported first; the demand
    // values stay unread.
    if (code < 0)
        throw FileError(FileFault::UnknownPolicyTag, " " + Quoted(r.tag) + r.place.Text());
    r.policyCode = static_cast<std::uint8_t>(code);

    r.demand = ReadPatternValues(input, r.patternLength);
    input.SkipRestOfLine();
    return r;
}

void RunBatchRecord(ModelState& m, const BatchRecord& r, int runLength, ResultSink& out,
                  const RunHooks& hooks)
{
    try {
        Scenario s = r.ScenarioOf(r.demand, runLength, m.Demand, m.Unmet);
        s.policy = r.policyCode;
        s.safetyStock = r.safetyStock;

        out.Write(TextField(r.tag) + RealField(s.safetyStock, 8, 2) + CostsAndTimesFields(s) +
                  RealField(s.forecastErrorSD, 8, 2) + IntegerField(r.patternLength, 2));
        out.Flush();
        // Checked before LoadScenario, so an out-of-range record is not loaded into the model.
        CheckLongRunBounds(r.patternLength, s.horizon, s.leadTime, runLength);

        LoadScenario(m, s);
        m.OrderSpread = EconomicSpread(m);
        RunAtSafetyStock(m, hooks);
        // Checked before the measures are written, so a failure here leaves only the parameter
        // echo.
        CheckFloatingPoint(m.ReorderLevel, m.OrderUpToLevel);
        const int c = m.PolicyCode;
        MeasuredGroup(m, r.place.record, hooks, out);

        out.Write(RealField(m.NonStockoutProb[c], 8, 3) + OrderQuantityField(m.MeanOrderQty[c]) +
                  RealField(m.AvgTotalCost[c], 8, 2) + RealField(m.AvgHoldingCost[c], 8, 2) +
                  RealField(m.AvgPenaltyCost[c], 8, 2) + RealField(m.AvgOrderCost[c], 8, 2));
        out.Flush();
        // Other policies fill both level columns with NA, which keeps the demand pattern in its
        // own column.
        if (c == kPolicySs)
            out.Write(RealField(m.ReorderLevel, 8, 2) + RealField(m.OrderUpToLevel, 8, 2));
        else
            out.Write(TextField("NA") + TextField("NA"));
        out.Flush();
        WritePattern(s.pattern, out);
        // This ending moves the mark that ResultFile::KeepWholeLines cuts back to, so the line now
        // counts as whole.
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
