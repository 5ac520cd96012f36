#pragma once
// torix-cli compare: the policies on the same demand (core/Compare.h), from the inputs the
// options give as Run would read them; the table on `out` (ComparisonText), and as
// tab-separated text into `tableFile` when named (ComparisonTsv). The exit status as
// RunCommand's (cli/Commands.h).

#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandInputs.h"
#include "core/Compare.h"

struct CompareRequest {
    std::vector<int> policies;  // PolicyCodes values, in the table's order
    CompareAt at = CompareAt::ScenarioSafetyStock;
    std::string tableFile;  // the table's file (Commands.h: WriteTable), "-" standard output, empty none
};

int RunCompare(const CommandTexts& inputs, const CompareRequest& request, std::ostream& out, std::ostream& err);
