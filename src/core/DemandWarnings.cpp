#include "core/DemandWarnings.h"

#include <cmath>


#include "model/NumberText.h"
#include "stats/GammaVariate.h"
#include "stats/RandomStreams.h"

namespace {

std::string Option(const auto& option, auto value)
{
    return std::string(option.option) + " " + std::string(option.NameOf(value));
}

}  // namespace

std::vector<DemandNote> DemandWarnings(const Scenario& s)
{
    std::vector<DemandNote> notes;
    if (s.forecastErrorSD == 0)
        return notes;
    // The chain draws a negative mean's demand as the mirror image of its magnitude's, and a
    // negative sigma as its magnitude; a mean of 0 is drawn as 0 exactly.
    const Real sigma = std::fabs(s.forecastErrorSD);
    Real lowest = 0;  // the smallest magnitude of a pattern value other than 0
    for (const Real m : s.pattern)
        if (m != 0 && (lowest == 0 || std::fabs(m) < lowest))
            lowest = std::fabs(m);
    if (s.demand.model == DemandModel::Chain && lowest > 0 && sigma > kChainMeanWithinOnePercentUpTo * lowest)
        notes.push_back({DemandNoteKind::ChainMean,
                         "Note: sigma / mean reaches " + FormatFixed(sigma / lowest, 0, 2) +
                        " in the pattern; above " + FormatFixed(kChainMeanWithinOnePercentUpTo, 0, 2) +
                        " the default demand chain draws a mean more than 1 % low (" +
                        Option(kDemandOption, DemandModel::Gamma) + " draws the gamma distribution exactly)"});
    if (s.demand.uniforms == UniformSource::Stream && s.runLength > kStreamPeriod)
        notes.push_back({DemandNoteKind::StreamPeriod, "Note: a run of " + std::to_string(s.runLength) +
                        " periods repeats its demand after the default stream's period of " +
                        std::to_string(kStreamPeriod) + " draws (" +
                        Option(kUniformOption, UniformSource::Mrg32k3a) + " does not)"});
    return notes;
}

std::vector<std::string> DemandWarningTexts(const Scenario& s)
{
    std::vector<std::string> texts;
    for (DemandNote& note : DemandWarnings(s))
        texts.push_back(std::move(note.text));
    return texts;
}
