/*
 * Dispatches a file command to its batch routine, on the caller's model or on a temporary one. The
 * number of records comes from the progress object, so the counting form supplies one when the
 * caller passes none.
 */
#include "core/FileCommands.h"

#include <memory>

#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "optim/Fractile.h"

void RunFileCommandOn(ModelState& m, FileCommandKind kind, const FileCommandSettings& settings,
                      CommandProgress* progress)
{
    switch (kind) {
    case FileCommandKind::RunBatch:
        return RunBatch(m, settings, progress);
    case FileCommandKind::RunFromInput:
        return RunFromInput(m, settings, progress);
    case FileCommandKind::OptFromPartialInput:
        return OptFromPartialInput(m, settings, progress);
    }
}

void RefuseUnrunnable(FileCommandKind kind, const FileCommandSettings& settings)
{
    if (kind != FileCommandKind::RunBatch)
        RefuseLostSales(settings.unmet);
}

int RunFileCommand(FileCommandKind kind, const FileCommandSettings& settings, CommandProgress* progress)
{
    const auto m = std::make_unique<ModelState>();
    CommandProgress own;
    CommandProgress& counted = progress ? *progress : own;
    // Taken at entry so that records the caller's progress object already counts are left out: 5
    // before and 12 after return 7.
    const int before = counted.Read().recordsDone;
    RunFileCommandOn(*m, kind, settings, &counted);
    return counted.Read().recordsDone - before;
}
