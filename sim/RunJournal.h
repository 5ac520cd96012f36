#pragma once
// A journal of long runs, for computing records of a file command on other threads and
// then replaying them on the command's own model state without simulating again.
//
// While a journal records on a thread, every SimulateLongRun there also keeps exactly
// what the run wrote into the model state. While it replays, SimulateLongRun writes the
// next kept run into the model state instead of simulating. Because a run's writes do not
// depend on what the model held before, a record replayed on any state leaves that state
// exactly as simulating it there would.

#include <cstddef>
#include <vector>

#include "model/ModelState.h"

// Everything one run writes: the fields it always writes and the stretches of arrays
// whose extent its horizon, lead time and policy fix.
struct RunWrites {
    std::uint8_t code = 0;
    std::int32_t horizon = 0, leadTime = 0;
    bool byRule = false;
    std::int32_t planningPeriods = 0, binCount = 0;
    Real stream1 = 0, stream2 = 0;
    Real periodDemand = 0, histogramLower = 0, histogramUpper = 0;
    Real planOrderCost = 0, planHoldingCost = 0, planTotalCost = 0;
    Real netStock = 0;
    Real results[6] = {};  // holding, penalty, order, total, P{X>=0}, mean order quantity
    std::vector<Real> pipeline, projected, requirements, orders, levels, counts;
};

class RunJournal {
public:
    enum class Mode { Record, Replay };
    explicit RunJournal(Mode mode) : mode_(mode) {}

    Mode mode() const { return mode_; }
    void Keep(const ModelState& m);           // after a run, in Record mode
    void ReplayNext(ModelState& m);           // instead of a run, in Replay mode
    void Rewind() { next_ = 0; mode_ = Mode::Replay; }

private:
    Mode mode_;
    std::vector<RunWrites> runs_;
    std::size_t next_ = 0;
};

// The journal of the calling thread, or nullptr; set for the duration of one record.
RunJournal* CurrentRunJournal();
class RunJournalScope {
public:
    explicit RunJournalScope(RunJournal* journal);
    ~RunJournalScope();
    RunJournalScope(const RunJournalScope&) = delete;
    RunJournalScope& operator=(const RunJournalScope&) = delete;

private:
    RunJournal* previous_;
};
