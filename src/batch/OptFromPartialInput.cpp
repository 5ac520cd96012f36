#include "batch/OptFromPartialInput.h"

#include <cmath>
#include <numbers>

#include "batch/FileCommand.h"
#include "model/Bounds.h"
#include "optim/Fractile.h"
#include "optim/SpreadSearch.h"
#include "sim/DemandSequence.h"
#include "stats/CorrectlyRoundedSin.h"

namespace {

constexpr Real kTwoPi = 2 * std::numbers::pi_v<Real>;

// The spread search from the bracket 0.75 to 1.25 times the economic spread.
void SearchSpread(ModelState& m, const RunHooks& hooks)
{
    m.PolicyCode = kPolicySs;
    m.OrderSpread = EconomicSpread(m);
    OptimizeSpread(m, 0.75L * m.OrderSpread, 1.25L * m.OrderSpread, m.OrderSpread, hooks);
}

}  // namespace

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

void GenerateSinePattern(ModelState& m, Real meanLevel, Real amplitude, int n)
{
    for (int i = 1; i <= n; ++i)
        m.DemandPattern[i - 1] = meanLevel * (1 + amplitude * CorrectlyRoundedSin(kTwoPi * i / n));
    CheckFloatingPoint();
}

void RunPartialInputRecord(ModelState& m, const PartialInputRecord& r, int runLength, ResultSink& out,
                  const RunHooks& hooks)
{
    try {
        r.ApplyTo(m, runLength);
        const int n = r.patternLength;
        if (PatternLengthInRange(n))
            GenerateSinePattern(m, r.meanLevel, r.amplitude, n);

        out.Write(RealField(m.OrderCost, 8, 2) + RealField(m.HoldingCost, 8, 2) +
                  RealField(m.PenaltyCost, 8, 2) + IntegerField(m.LeadTime, 2) +
                  IntegerField(m.Horizon, 2) + RealField(r.meanLevel, 8, 2) +
                  RealField(m.ForecastErrorSD, 8, 2) + IntegerField(n, 2) + RealField(r.amplitude, 6, 2));
        out.Flush();
        CheckRunBounds(m);

        // Every run of the record shares one demand sequence: the cyclic pattern's is drawn
        // in stage 1 and serves stage 2; stage 3's constant pattern replaces it and stage 4
        // draws it again (one sequence held at a time).
        DemandSequence demand;
        const RunHooks runs = SharingDemand(hooks, demand);

        // Stage 1: five policies on the cyclic pattern.
        for (const int code : kPartialInputPolicies) {
            m.PolicyCode = static_cast<std::uint8_t>(code);
            m.MeanDemand = PatternMean(m);
            m.OrderSpread = EconomicSpread(m);
            FractileEvaluation(m, runs);
            WritePolicyGroup(m, code == kPolicySs ? Levels::With : Levels::Without, out);
        }

        // Stage 2: the spread searched on the cyclic pattern.
        SearchSpread(m, runs);
        WritePolicyGroup(m, Levels::With, out);

        // Stage 3: the spread searched on a constant pattern that knows only the mean.
        m.PatternLength = 1;
        m.DemandPattern[0] = m.MeanDemand;
        SearchSpread(m, runs);
        WritePolicyGroup(m, Levels::With, out);

        // Stage 4: that spread, unchanged, on the cyclic pattern.
        m.PatternLength = n;
        GenerateSinePattern(m, r.meanLevel, r.amplitude, n);
        m.MeanDemand = PatternMean(m);
        FractileEvaluation(m, runs);
        WritePolicyGroup(m, Levels::With, out);
        out.Write(kLineEnd);
    } catch (...) {
        RethrowWithPlace(r.place);
    }
}

void OptFromPartialInput(ModelState& m, const FileCommandSettings& settings, CommandProgress* progress)
{
    RunFileCommand(m, settings, kPartialInputHeader, ReadAndRun(ReadPartialInputRecord, RunPartialInputRecord, settings.runLength),
                   progress);
}
