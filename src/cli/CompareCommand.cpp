#include "cli/CompareCommand.h"

#include <exception>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "cli/CommandMonitor.h"
#include "core/ComparisonTable.h"

int RunCompare(const WindowSession& session, const CompareRequest& request, ModelState& model,
               std::ostream& out, std::ostream& err)
{
    MemoryControls controls;
    MainForm form(model, controls);
    CommandProgress progress;
    try {
        PrepareWindow(session, controls, form);
        const Scenario scenario = form.LongRunScenario();
        PolicyComparison comparison;
        {
            const CommandMonitor monitor(progress);
            comparison = ComparePolicies(scenario, request.policies, request.at, &progress);
        }
        out << ComparisonText(comparison);
        if (!request.tableFile.empty())
            WriteTable(request.tableFile, ComparisonTsv(comparison));
    } catch (const CommandCancelled& e) {
        err << e.what() << '\n';
        return kCancelledStatus;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}
