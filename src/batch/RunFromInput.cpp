#include "batch/RunFromInput.h"

#include <algorithm>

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
    ReadPatternValues(input, r.patternLength, r.demand);
    input.SkipRestOfLine();
    return r;
}

void RunFromInputRecord(ModelState& m, const FromInputRecord& r, int runLength, ResultSink& out,
                  const RunHooks& hooks)
{
    try {
        r.ApplyTo(m, runLength);
        if (PatternLengthInRange(r.patternLength))
            std::copy_n(r.demand, r.patternLength, m.DemandPattern);

        out.Write(RealField(m.OrderCost, 8, 2) + RealField(m.HoldingCost, 8, 2) +
                  RealField(m.PenaltyCost, 8, 2) + IntegerField(m.LeadTime, 2) +
                  IntegerField(m.Horizon, 2) + RealField(m.ForecastErrorSD, 8, 2) +
                  IntegerField(m.PatternLength, 2));
        out.Flush();
        CheckRunBounds(m);
        WritePattern(m, out);

        // The policies run one pattern: they share its demand.
        DemandSequence demand;
        const RunHooks runs = SharingDemand(hooks, demand);
        for (const int code : kFromInputPolicies) {
            m.PolicyCode = static_cast<std::uint8_t>(code);
            m.MeanDemand = PatternMean(m);
            m.OrderSpread = EconomicSpread(m);
            FractileEvaluation(m, runs);
            WritePolicyGroup(m, code == kPolicySs ? Levels::With : Levels::Without, out);
        }
        out.Write(kLineEnd);
    } catch (...) {
        RethrowWithPlace(r.place);
    }
}

void RunFromInput(ModelState& m, const FileCommandSettings& settings, CommandProgress* progress)
{
    RunFileCommand(m, settings, kFromInputHeader, ReadAndRun(ReadFromInputRecord, RunFromInputRecord, settings.runLength),
                   progress);
}
