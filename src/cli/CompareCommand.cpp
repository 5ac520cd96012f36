#include "cli/CompareCommand.h"

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "cli/CommandMonitor.h"
#include "core/ComparisonTable.h"

int RunCompare(const WindowSession& session, const CompareRequest& request, ModelState& model,
               std::ostream& out, std::ostream& err)
{
    return RunWatched(
        [&](CommandProgress& progress) {
            MemoryControls controls;
            MainForm form(model, controls);
            PrepareWindow(session, controls, form);
            const PolicyComparison comparison =
                ComparePolicies(form.LongRunScenario(), request.policies, request.at, &progress);
            out << ComparisonText(comparison);
            if (!request.tableFile.empty())
                WriteTable(request.tableFile, ComparisonTsv(comparison));
        },
        err);
}
