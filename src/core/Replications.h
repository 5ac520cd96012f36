#pragma once
// A Run made several times on random numbers that do not overlap, and a Run lengthened until
// its Total Cost is as precise as asked.
//
// Replications: the scenario is run R times, replication r drawing its uniforms as
// DemandSource::replication = r says: with the stream, the r-th stretch of one run length
// from the seed every run starts from; with the generator, substream r - 1. Replication 1 is
// the Run of every other command, so its figures are Run's. The figures reported are the means
// of the R runs' figures, each with the 95 % half-width of independent replications
// (stats/MeanInterval.h, Student t with R - 1 degrees of freedom); the mean order quantity is
// the mean of the runs' own (a ratio per run: unbiased as the runs grow), and so is the fill
// rate. The net-stock
// distribution adds the runs' counts (their bins are laid alike). R = 1 is one Run, its
// precision by batch means within the run (core/Precision.h).
//
// Precision target: the run length is doubled, starting from the scenario's, until the Total
// Cost half-width is at most the target times the Total Cost (a relative half-width: 0.01
// for 1 %), at most kMaxDoublings times and never beyond the run length's bound or, with
// the stream, its period shared by the replications. Each length is run anew (the runs are
// not resumable), so the whole takes at most twice the last length's time.
//
// Errors: as Run's (RangeError, ArithmeticError, CommandCancelled), and RangeError when
// R > 1 and R × run length exceeds the stream's period (67 099 546 draws: later replications
// would draw the first's uniforms again) or R is below 1. One run longer than the period is
// Run's, which then draws its first uniforms again.

#include <optional>
#include <string_view>

#include "core/Results.h"
#include "model/Scenario.h"
#include "sim/RunHooks.h"

struct RunRepeats {
    int replications = 1;
    std::optional<Real> precisionTarget;  // relative half-width of the Total Cost sought

    static constexpr int kMaxDoublings = 10;  // a target lengthens the run 1024 times at most
    bool Plain() const { return replications == 1 && !precisionTarget; }
};

struct RepeatedRun {
    LongRunResult result;  // with its precision (over the replications when R > 1)
    int runLength = 0;     // of each replication, the last one run
    // With a target: whether the last length met it.
    std::optional<bool> targetMet;
};

// The model keeps the last run made (replication R at the last length). The hooks' batches
// and demand sequence are used for R = 1 only.
RepeatedRun RunRepeatedOn(ModelState& m, const Scenario& s, const RunRepeats& repeats, const RunHooks& hooks = {});
RepeatedRun RunRepeated(const Scenario& s, const RunRepeats& repeats, const RunHooks& hooks = {});

// A precision target as typed: a share ("0.01") or a percentage ("1%"), above 0 and at most
// 1 (100 %); none for any other text.
std::optional<Real> PrecisionTargetOf(std::string_view text);

// The longest run a target may reach from `s` with `replications` replications.
int LongestRunForTarget(const Scenario& s, int replications);
