#include "core/FileCommands.h"

#include <memory>

#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"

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

int RunFileCommand(FileCommandKind kind, const FileCommandSettings& settings, CommandProgress* progress)
{
    const auto m = std::make_unique<ModelState>();
    CommandProgress own;
    CommandProgress& counted = progress ? *progress : own;
    const int before = counted.Read().recordsDone;
    RunFileCommandOn(*m, kind, settings, &counted);
    return counted.Read().recordsDone - before;
}
