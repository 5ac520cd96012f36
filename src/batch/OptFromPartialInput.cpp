#include "batch/OptFromPartialInput.h"

#include "batch/FileCommand.h"
#include "model/Bounds.h"
#include "optim/Fractile.h"
#include "optim/SpreadSearch.h"
#include "sim/DemandSequence.h"
#include "stats/SinePattern.h"

PartialInputRecord ReadPartialInputRecord(RecordReader& input)
{
    PartialInputRecord r;
    r.orderCost = input.ReadReal();
    r.place = input.Place(input.TokenLine());
    r.ReadCostsAndTimes(input);
    r.meanLevel = input.ReadReal();
    r.forecastErrorSD = input.ReadReal();
    r.patternLength = input.ReadInteger();
    r.amplitude = input.ReadReal();
    input.SkipRestOfLine();
    return r;
}

std::vector<Real> GenerateSinePattern(Real meanLevel, Real amplitude, int n)
{
    std::vector<Real> pattern;
    for (int i = 1; i <= n; ++i)
        pattern.push_back(RelativeSineDemand(meanLevel, amplitude, i, n));
    CheckFloatingPoint();
    return pattern;
}

void RunPartialInputRecord(ModelState& m, const PartialInputRecord& r, int runLength, ResultSink& out,
                  const RunHooks& hooks)
{
    try {
        const int n = r.patternLength;
        const Scenario s = r.ScenarioOf(
            PatternLengthInRange(n) ? GenerateSinePattern(r.meanLevel, r.amplitude, n) : std::vector<Real>{},
            runLength, m.Demand, m.Unmet);

        out.Write(CostsAndTimesFields(s) + RealField(r.meanLevel, 8, 2) + RealField(s.forecastErrorSD, 8, 2) +
                  IntegerField(n, 2) + RealField(r.amplitude, 6, 2));
        out.Flush();
        CheckLongRunBounds(n, s.horizon, s.leadTime, runLength);

        // Every run of the record shares one demand sequence: the cyclic pattern's is drawn
        // in stage 1 and serves stage 2; stage 3's constant pattern replaces it and stage 4
        // draws it again (one sequence held at a time).
        DemandSequence demand;
        const RunHooks runs = SharingDemand(hooks, demand);

        // Stage 1: five policies on the cyclic pattern.
        LoadScenario(m, s);
        for (const int code : kPartialInputPolicies) {
            m.PolicyCode = static_cast<std::uint8_t>(code);
            m.OrderSpread = EconomicSpread(m);
            FractileEvaluation(m, runs);
            WritePolicyGroup(m, code == kPolicySs ? Levels::With : Levels::Without, out);
            MeasuredGroup(m, r.place.record, runs, out);
        }

        // Stage 2: the spread searched on the cyclic pattern.
        SearchSpreadFromEconomic(m, runs);
        WritePolicyGroup(m, Levels::With, out);
        MeasuredGroup(m, r.place.record, runs, out);

        // Stage 3: the spread searched on a constant pattern that knows only the mean.
        m.PatternLength = 1;
        m.DemandPattern[0] = m.MeanDemand;
        SearchSpreadFromEconomic(m, runs);
        WritePolicyGroup(m, Levels::With, out);
        MeasuredGroup(m, r.place.record, runs, out);

        // Stage 4: that spread, unchanged, on the cyclic pattern.
        LoadPattern(m, s.pattern);
        FractileEvaluation(m, runs);
        WritePolicyGroup(m, Levels::With, out);
        MeasuredGroup(m, r.place.record, runs, out);
        out.Write(kLineEnd);
    } catch (...) {
        RethrowWithPlace(r.place);
    }
}

void OptFromPartialInput(ModelState& m, const FileCommandSettings& settings, CommandProgress* progress)
{
    RefuseLostSales(settings.unmet);
    RunFileCommand(m, settings, kPartialInputHeader, ReadAndRun(ReadPartialInputRecord, RunPartialInputRecord, settings.runLength),
                   progress);
}
