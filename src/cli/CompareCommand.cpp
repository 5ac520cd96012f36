/*
 * Compares policies on one scenario under RunWatched, which supplies the progress object, turns
 * exceptions into messages on `err` and returns the exit status.
 */
#include "cli/CompareCommand.h"

#include "cli/CommandMonitor.h"
#include "cli/Commands.h"
#include "core/ComparisonTable.h"
#include "core/DemandWarnings.h"

int RunCompare(const CommandTexts& inputs, const CompareRequest& request, std::ostream& out, std::ostream& err)
{
    return RunWatched(
        [&](CommandProgress& progress) {
            if (!request.tableFile.empty())
                CheckTableName(request.tableFile);
            const Scenario scenario = LongRunScenarioOf(inputs);
            const PolicyComparison comparison = ComparePolicies(scenario, request.policies, request.at, &progress);
            out << ComparisonText(comparison);
            for (const std::string& note : DemandWarningTexts(scenario))
                err << note << '\n';
            // Written after the comparison is on `out`, so a failure here still leaves the result
            // printed, though the status is 1.
            if (!request.tableFile.empty())
                WriteTable(request.tableFile, ComparisonTsv(comparison));
        },
        err);
}
