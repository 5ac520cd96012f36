/*
 * Picks a run's demand source once, at its start, and moves stream 1 to where drawing would have
 * left it when the periods came from the sequence or the helper.
 */
#include "sim/DemandFeed.h"

// Holds has to be asked before BeginKeeping, which drops what the sequence held.
DemandFeed::DemandFeed(ModelState& m, const RunHooks& hooks)
    : m_(m), shared_(hooks.drawEveryRun ? nullptr : hooks.demand), taking_(shared_ && shared_->Holds(m)),
      keeping_(shared_ && !taking_ && shared_->BeginKeeping(m)), draws_(m.Demand)
{
    if (hooks.drawAhead && !taking_) {
        ahead_ = std::make_unique<DemandAhead>(m);
        if (!ahead_->Started())
            ahead_.reset();
    }
}

void DemandFeed::Stopped(int t)
{
    if (taking_)
        m_.RandomStreams[1] = shared_->StreamAfter(t);
    else if (ahead_)
        m_.RandomStreams[1] = ahead_->StreamAfter(t);
}

void DemandFeed::Drawn()
{
    if (taking_)
        m_.RandomStreams[1] = shared_->StreamAfter();
    else if (ahead_)
        m_.RandomStreams[1] = ahead_->StreamAfter(m_.RunLength);
    ahead_.reset();
}

void DemandFeed::Completed()
{
    if (keeping_)
        shared_->FinishKeeping(m_.RandomStreams[1]);
}
