#pragma once
// What a long run is handed besides its model: the progress object it reports to; for a
// record of a file command computed on several threads, the run journal it keeps its
// writes in (on the worker) or takes them from (on the command's thread); and the demand
// sequence that the runs of one scenario share (DemandSequence.h); the batches the run
// keeps of its figures (FigureBatches.h). The caller owns them all; a run given none reports nothing and simulates, drawing its demand.

#include "model/CommandProgress.h"
#include "sim/RunJournal.h"

class DemandSequence;
class FigureBatches;

struct RunHooks {
    RunHooks(CommandProgress* progress = nullptr) : progress(progress) {}  // implicit: most runs only report
    RunHooks(CommandProgress* progress, RunJournal& journal, JournalRole role)
        : progress(progress), journal(&journal), role(role)
    {
    }

    CommandProgress* progress = nullptr;
    RunJournal* journal = nullptr;
    JournalRole role = JournalRole::None;
    // The sequence the runs of one scenario share. Routines of several runs (a fractile
    // evaluation, a spread search) given none keep one of their own for their runs.
    DemandSequence* demand = nullptr;
    // Every run draws its own demand: no sequence is used, given or kept (for comparing
    // with sharing, in tests and benchmarks).
    bool drawEveryRun = false;
    // A second core is free for the run: a thread of its own draws the demand ahead
    // (DemandAhead.h). A run that takes its demand from a sequence starts none.
    bool drawAhead = false;
    // Where the run keeps the batches of its figures (FigureBatches.h), for their precision;
    // none: the run keeps none. A run replayed from a journal takes those the run that kept
    // it kept (RunJournal.h), or leaves them empty.
    FigureBatches* batches = nullptr;
};

// The hooks for the runs of one routine: `hooks` when they name a sequence or want none,
// otherwise the same with `own`.
inline RunHooks SharingDemand(const RunHooks& hooks, DemandSequence& own)
{
    RunHooks shared = hooks;
    if (!shared.demand && !shared.drawEveryRun)
        shared.demand = &own;
    return shared;
}
