#pragma once
// Where a run's demand comes from, period by period: from the demand sequence the runs of one
// scenario share when it holds this run's demand; otherwise drawn — on a thread of its own,
// ahead of the run, when the hooks ask for it and the system gives one, else here — and kept
// in the shared sequence for the runs after this one when it fits (sim/DemandSequence.h).
// Every source gives the same numbers and leaves stream 1 as drawing it here would.

#include <memory>

#include "model/ModelState.h"
#include "sim/DemandAhead.h"
#include "sim/DemandSequence.h"
#include "sim/RunHooks.h"
#include "stats/DemandDraws.h"

class DemandFeed {
public:
    // For a run of `m` whose streams were just seeded.
    DemandFeed(ModelState& m, const RunHooks& hooks);
    DemandFeed(const DemandFeed&) = delete;
    DemandFeed& operator=(const DemandFeed&) = delete;

    // The demand of period t (1, 2, ... in order) around the pattern's value at `position`.
    Real Next(int t, int position)
    {
        if (taking_)
            return shared_->Take(t);
        const Real demand = ahead_ ? ahead_->Take(t)
                                   : draws_.Next(m_.RandomStreams[1], m_.DemandPattern[position], m_.ForecastErrorSD);
        if (keeping_)
            shared_->Keep(t, demand);
        return demand;
    }

    // The run stopped in period t: stream 1 as drawing would have left it there.
    void Stopped(int t);
    // The run's periods are done: stream 1 as after the last draw, the helper thread ended.
    void Drawn();
    // The run is complete: the shared sequence holds its demand from now on, when it kept it.
    void Completed();

private:
    ModelState& m_;
    DemandSequence* shared_;
    bool taking_, keeping_;
    std::unique_ptr<DemandAhead> ahead_;
    DemandDraws draws_;
};
