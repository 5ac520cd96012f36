/*
 * Checks a sweep's options, then computes the design and writes its table or one part of it.
 * FactorOf reads each --vary text, and RunSweep refuses a bad one with status 2 before any work
 * starts. The rest runs inside RunWatched, which supplies the progress that Sweep reports to.
 */
#include "cli/SweepCommand.h"

#include <exception>

#include "cli/CommandMonitor.h"
#include "cli/Commands.h"
#include "core/SweepLevels.h"
#include "core/SweepParts.h"
#include "model/Policies.h"

std::optional<SweepFactor> FactorOf(const std::string& text, std::string& message)
{
    // Splits at the first equals sign: L=1:5 gives the name L and the levels 1:5. Without a sign
    // the lookup is skipped and the same message is given as for an unknown name.
    const std::size_t equals = text.find('=');
    const Parameter* p = equals == std::string::npos ? nullptr : SweepInputNamed(text.substr(0, equals));
    if (!p) {
        message = "--vary " + text + ": expected NAME=LEVELS, NAME an input (sigma, L, T, A, h, p, N, mu, "
                  "amplitude, spread, safety_stock, run_length)";
        return std::nullopt;
    }
    const std::optional<std::vector<Real>> levels = SweepLevelsOf(text.substr(equals + 1));
    if (!levels) {
        message = "--vary " + text + ": expected LEVELS as " + std::string(kSweepLevelsSyntax);
        return std::nullopt;
    }
    return SweepFactor{p->input, *levels};
}

int RunSweep(const CommandTexts& inputs, const SweepOptions& options, std::ostream& out, std::ostream& err)
{
    std::vector<SweepFactor> factors;
    for (const std::string& text : options.vary) {
        std::string message;
        const auto factor = FactorOf(text, message);
        if (!factor) {
            err << message << '\n';
            return 2;
        }
        factors.push_back(*factor);
    }
    if (options.part && options.table == kStandardOutputName) {
        err << "--table -: a part is written to a part file for merge, not to standard output\n";
        return 2;
    }
    // A copy, because the options are const and an empty list is filled in here with every code in
    // kPolicies order.
    std::vector<int> policies = options.policies;
    if (policies.empty())
        for (const Policy& p : kPolicies)
            policies.push_back(p.code);
    return RunWatched(
        [&](CommandProgress& progress) {
            // Comes before Sweep so that a bad table name is refused before the long computation,
            // not after it.
            if (!options.part && !options.table.empty())
                CheckTableName(options.table);
            const SweepDesign design{LongRunScenarioOf(inputs), GeneratedShapeOf(inputs), factors, policies,
                                     options.optimize};
            const std::vector<SweepRow> rows = Sweep(design, options.jobs, &progress, options.part);
            // Notes go to err, which keeps a table on standard output free of other lines.
            for (const std::string& note : SweepDemandNotes(design, rows))
                err << note << '\n';
            // The fingerprint is made from the design, the scenario, the --vary texts and the part
            // count, and is stored with the part's rows.
            if (options.part) {
                WriteSweepPart(options.table, design, rows, *options.part,
                               SweepFingerprint(design, ScenarioFileOf(inputs), options.vary, options.part->count));
                return;
            }
            const std::string table = SweepTable(design, rows);
            if (options.table.empty() || options.table == kStandardOutputName)
                out << table;
            else
                WriteTable(options.table, table);
        },
        err);
}
