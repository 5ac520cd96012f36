#include "cli/CompareCommand.h"

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "cli/CommandMonitor.h"
#include "core/ComparisonTable.h"
#include "core/DemandWarnings.h"

int RunCompare(const WindowSession& session, const CompareRequest& request, ModelState& model,
               std::ostream& out, std::ostream& err)
{
    return RunWatched(
        [&](CommandProgress& progress) {
            MemoryControls controls;
            MainForm form(model, controls);
            PrepareWindow(session, controls, form);
            const Scenario scenario = form.LongRunScenario();
            const PolicyComparison comparison = ComparePolicies(scenario, request.policies, request.at, &progress);
            out << ComparisonText(comparison);
            for (const std::string& note : DemandWarningTexts(scenario))
                err << note << '\n';
            if (!request.tableFile.empty())
                WriteTable(request.tableFile, ComparisonTsv(comparison));
        },
        err);
}
