#pragma once
// A journal of long runs, passed from a thread that computes a record of a file command
// ahead to the thread that replays the record on the command's own model state.
//
// A SimulateLongRun handed a journal to keep (RunHooks.h) also keeps exactly what the
// run wrote into its model state; one handed a journal to replay writes the next kept run
// into its model state instead of simulating, waiting for it if the computation has not
// got there yet. Because a run's writes do not depend on what the model held before, a
// record replayed on any state leaves that state exactly as simulating it there would.
//
// At most `capacity` runs wait between the two sides: keeping one more waits until the
// replay has taken one, so a journal's memory does not grow with the number of runs a
// record takes.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "model/ModelState.h"
#include "sim/FigureBatches.h"

// Everything one run writes: the fields it always writes and the stretches of arrays
// whose extent its horizon, lead time and policy fix. The histogram levels follow from
// its bounds and bin count; its counts are whole numbers within 32 bits.
struct RunWrites {
    std::uint8_t code = 0;
    bool byRule = false;
    std::int32_t planningPeriods = 0, binCount = 0;
    Real stream1 = 0, stream2 = 0;
    Real periodDemand = 0, histogramLower = 0, histogramUpper = 0;
    Real planOrderCost = 0, planHoldingCost = 0, planTotalCost = 0;
    Real netStock = 0;
    Real results[7] = {};  // holding, penalty, order, total, P{X>=0}, mean order quantity, fill rate
    std::vector<Real> pipeline, projected, requirements, orders;
    std::vector<std::uint32_t> counts;
    std::optional<FigureBatches> batches;  // the batches of its figures, when the run kept them
};

class RunJournal {
public:
    explicit RunJournal(std::size_t capacity) : capacity_(capacity) {}

    // Computing side. Keep waits while the journal is full; once the replay has been
    // abandoned it throws RunJournalAbandoned, ending the computation early. `batches`: the
    // run's, if it kept them.
    void Keep(const ModelState& m, const FigureBatches* batches = nullptr);
    // No more runs will come: the computation is done or has failed.
    void Finish();

    // Replaying side. Writes the next kept run into `m` (and its batches into `batches`, when
    // both sides keep them), waiting for it; false when the computation finished without it
    // (it failed there): the caller simulates it itself.
    bool ReplayNext(ModelState& m, FigureBatches* batches = nullptr);
    // Nothing more will be replayed.
    void Abandon();

private:
    const std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<RunWrites> runs_;
    bool finished_ = false;
    bool abandoned_ = false;
};

struct RunJournalAbandoned {};

// What a thread does with a record's journal: nothing, keep its runs, or replay them.
enum class JournalRole { None, Keep, Replay };
