#pragma once
// Where the default demand sources draw other demand than a scenario asks for, as notes for
// the user, each naming the option that avoids it; the runs are left as they are.
//
// - The chain (DemandModel::Chain) at a pattern value m != 0 with |sigma / m| above
//   kChainMeanWithinOnePercentUpTo (stats/GammaVariate.h): its mean is more than 1 % low.
// - The stream (UniformSource::Stream) in a run with noise longer than its period
//   (kStreamPeriod, stats/RandomStreams.h): the run repeats its demand.

#include <string>
#include <vector>

#include "model/Scenario.h"

enum class DemandNoteKind { ChainMean, StreamPeriod };

struct DemandNote {
    DemandNoteKind kind;
    std::string text;  // one line
};

// The notes in the order above, none when the scenario's demand is drawn as asked.
std::vector<DemandNote> DemandWarnings(const Scenario& s);

// Their texts.
std::vector<std::string> DemandWarningTexts(const Scenario& s);
