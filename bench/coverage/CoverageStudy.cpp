// How often the 95 % intervals of a run's figures cover the value they estimate: for the
// window's default scenario under Wagner-Whitin and (s,S), 200 runs of 10^5 periods, each
// with its batch-means interval, against a reference value, the figure of one run of
// 6·10^7 periods on random numbers of its own (MRG32k3a substream 1000, so it shares no
// uniform with the runs studied). The 200 runs draw from MRG32k3a substreams 0..199, and
// again from the default stream's stretches 1..200 (2·10^7 draws, within its period).
// Also the interval of the 200 runs as independent replications of the figure.
//
// Not a test: it takes minutes. Its figures are quoted in README (Precision of the figures).
//   build/bench/coverage/coverage_study [replications [periods [reference periods]]]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/LongRun.h"
#include "core/Replications.h"
#include "model/Policies.h"
#include "sim/FigureBatches.h"

namespace {

struct Figure {
    const char* name;
    Real LongRunResult::*value;
    FigurePrecision RunPrecision::*precision;
};

constexpr Figure kFigures[] = {
    {"P{X>=0}", &LongRunResult::nonStockoutProbability, &RunPrecision::nonStockoutProbability},
    {"Total Cost", &LongRunResult::averageTotalCost, &RunPrecision::averageTotalCost},
    {"Holding Cost", &LongRunResult::averageHoldingCost, &RunPrecision::averageHoldingCost},
    {"Penalty Cost", &LongRunResult::averagePenaltyCost, &RunPrecision::averagePenaltyCost},
    {"Order cost", &LongRunResult::averageOrderCost, &RunPrecision::averageOrderCost},
    {"MOQ", &LongRunResult::meanOrderQuantity, &RunPrecision::meanOrderQuantity},
};

LongRunResult RunWithBatches(const Scenario& s)
{
    FigureBatches batches;
    RunHooks hooks;
    hooks.batches = &batches;
    return Run(s, hooks);
}

struct Tally {
    int covered = 0, runs = 0;
    Real halfWidths = 0;
};

void Study(const char* label, Scenario s, int replications, int periods, int referencePeriods)
{
    Scenario reference = s;
    reference.runLength = referencePeriods;
    reference.demand.uniforms = UniformSource::Mrg32k3a;
    reference.demand.replication = 1001;
    const LongRunResult truth = Run(reference);

    for (const UniformSource uniforms : {UniformSource::Mrg32k3a, UniformSource::Stream}) {
        Scenario studied = s;
        studied.runLength = periods;
        studied.demand.uniforms = uniforms;
        Tally tallies[std::size(kFigures)];
        for (int r = 1; r <= replications; ++r) {
            studied.demand.replication = r;
            const LongRunResult run = RunWithBatches(studied);
            for (std::size_t f = 0; f < std::size(kFigures); ++f) {
                const std::optional<Real>& w = ((*run.precision).*kFigures[f].precision).halfWidth;
                if (!w)
                    continue;
                ++tallies[f].runs;
                tallies[f].halfWidths += *w;
                tallies[f].covered += std::fabs(run.*kFigures[f].value - truth.*kFigures[f].value) <= *w;
            }
        }
        RunRepeats repeats;
        repeats.replications = replications;
        const LongRunResult pooled = RunRepeated(studied, repeats).result;
        for (std::size_t f = 0; f < std::size(kFigures); ++f) {
            const Tally& t = tallies[f];
            const Real w = *((*pooled.precision).*kFigures[f].precision).halfWidth;
            const Real mean = pooled.*kFigures[f].value, target = truth.*kFigures[f].value;
            std::printf("%s\t%s\t%s\t%.6Lf\t%d/%d\t%.3f\t%.6Lf\t%.6Lf ± %.6Lf\t%s\n", label,
                        uniforms == UniformSource::Stream ? "stream" : "mrg32k3a", kFigures[f].name, target,
                        t.covered, t.runs, t.runs ? static_cast<double>(t.covered) / t.runs : 0.0,
                        t.runs ? t.halfWidths / t.runs : 0, mean, w, std::fabs(mean - target) <= w ? "covers" : "misses");
        }
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int replications = argc > 1 ? std::atoi(argv[1]) : 200;
    const int periods = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int referencePeriods = argc > 3 ? std::atoi(argv[3]) : 60000000;
    std::printf("scenario\tuniforms\tfigure\treference\tcovered\tshare\tmean half-width\t"
                "replications' mean ± half-width\tverdict\n");
    for (const int policy : {kPolicyWagnerWhitin, kPolicySs}) {
        Scenario s = DefaultScenario();
        s.policy = policy;
        Study(std::string(PolicyOfCode(policy)->name).c_str(), s, replications, periods, referencePeriods);
    }
}
