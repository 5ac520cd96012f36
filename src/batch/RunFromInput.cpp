/*
 * Evaluates each record under every policy in kFromInputPolicies and writes one line with a group
 * of results per policy. The scenario is loaded into the model once per record, and the loop then
 * changes the policy code and order spread before each evaluation. The groups therefore follow the
 * order of that list.
 */
#include "batch/RunFromInput.h"

#include "batch/FileCommand.h"
#include "model/Bounds.h"
#include "optim/Fractile.h"
#include "sim/DemandSequence.h"

FromInputRecord ReadFromInputRecord(RecordReader& input)
{
    FromInputRecord r;
    r.orderCost = input.ReadReal();
    r.place = input.Place(input.TokenLine());
    r.ReadCostsAndTimes(input);
    r.forecastErrorSD = input.ReadReal();
    r.patternLength = input.ReadInteger();
    r.demand = ReadPatternValues(input, r.patternLength);
    input.SkipRestOfLine();
    return r;
}

void RunFromInputRecord(ModelState& m, const FromInputRecord& r, int runLength, ResultSink& out,
                  const RunHooks& hooks)
{
    try {
        const Scenario s = r.ScenarioOf(r.demand, runLength, m.Demand, m.Unmet);
        out.Write(CostsAndTimesFields(s) + RealField(s.forecastErrorSD, 8, 2) + IntegerField(r.patternLength, 2));
        out.Flush();
        // Checked before the pattern is written or loaded, because the demand values are read only
        // for a pattern length in range.
        CheckLongRunBounds(r.patternLength, s.horizon, s.leadTime, runLength);
        WritePattern(s.pattern, out);

        LoadScenario(m, s);
        // The policies run one pattern: they share its demand.
        DemandSequence demand;
        // The sequence is declared before these hooks, so it outlives them.
        const RunHooks runs = SharingDemand(hooks, demand);
        for (const int code : kFromInputPolicies) {
            m.PolicyCode = static_cast<std::uint8_t>(code);
            // Computed anew for each policy, after its code is set and before the evaluation that
            // runs with it.
            m.OrderSpread = EconomicSpread(m);
            FractileEvaluation(m, runs);
            WritePolicyGroup(m, code == kPolicySs ? Levels::With : Levels::Without, out);
            MeasuredGroup(m, r.place.record, runs, out);
        }
        out.Write(kLineEnd);
    } catch (...) {
        RethrowWithPlace(r.place);
    }
}

void RunFromInput(ModelState& m, const FileCommandSettings& settings, CommandProgress* progress)
{
    // Comes first, so unmet demand is checked before RunFileCommand starts on the records.
    RefuseLostSales(settings.unmet);
    RunFileCommand(m, settings, kFromInputHeader, ReadAndRun(ReadFromInputRecord, RunFromInputRecord, settings.runLength),
                   progress);
}
