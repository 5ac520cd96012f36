#pragma once
// What a long run is handed besides its model: the progress object it reports to, and,
// for a record of a file command computed on several threads, the run journal it keeps
// its writes in (on the worker) or takes them from (on the command's thread). The caller
// owns both; a run given neither reports nothing and simulates.

#include "model/CommandProgress.h"
#include "sim/RunJournal.h"

struct RunHooks {
    RunHooks(CommandProgress* progress = nullptr) : progress(progress) {}  // implicit: most runs only report
    RunHooks(CommandProgress* progress, RunJournal& journal, JournalRole role)
        : progress(progress), journal(&journal), role(role)
    {
    }

    CommandProgress* progress = nullptr;
    RunJournal* journal = nullptr;
    JournalRole role = JournalRole::None;
};
