#include "cli/SweepCommand.h"

#include <exception>
#include <limits>
#include <stdexcept>

#include "batch/Fnv1a.h"
#include "batch/PartFile.h"
#include "cli/CommandMonitor.h"
#include "cli/Commands.h"
#include "core/SweepLevels.h"
#include "model/Policies.h"

namespace {

// What ties the parts of one sweep together: the scenario as its file states it (every input,
// the pattern, the demand's source), what becomes of unmet demand, the factors as typed, the
// policies, whether optimized, and the number of parts.
std::string SweepFingerprint(const CommandTexts& inputs, const SweepOptions& options, const SweepDesign& design)
{
    Fnv1a hash;
    hash.Add("torix-cli sweep\n");
    hash.Add(ScenarioFileOf(inputs));
    for (const std::string& text : options.vary)
        hash.Add("vary " + text + '\n');
    for (const int policy : design.policies)
        hash.Add("policy " + std::to_string(policy) + '\n');
    hash.Add(design.optimize ? "optimize\n" : "at the safety stock\n");
    // Lost sales, which the scenario file does not state; backorders, the default, add nothing.
    if (design.base.unmet != kUnmetOption.Default())
        hash.Add("unmet " + std::string(kUnmetOption.NameOf(design.base.unmet)) + '\n');
    hash.Add("parts " + std::to_string(options.part->count) + '\n');
    return hash.Hex();
}

// The part file of one part of a sweep: the table's header as its preamble, one record per
// design point (numbered from 1) holding the point's rows.
void WriteSweepPart(const CommandTexts& inputs, const SweepOptions& options, const SweepDesign& design,
                    const std::vector<SweepRow>& rows)
{
    const std::size_t points = SweepPointCount(design);
    if (points > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::invalid_argument("The design has too many points to split into parts");
    const PointRange range = PointsOfPart(points, *options.part);
    PartHeader header{*options.part, SweepFingerprint(inputs, options, design), static_cast<int>(points),
                      {}, SweepTableHeader(design)};
    for (std::size_t p = range.first; p < range.end; ++p)
        header.owned.push_back(static_cast<int>(p + 1));
    PartFileWriter part(options.table, std::move(header));
    const std::size_t perPoint = design.policies.size();
    for (std::size_t p = range.first; p < range.end; ++p) {
        const auto first = rows.begin() + static_cast<std::ptrdiff_t>((p - range.first) * perPoint);
        part.Write(SweepTableRows(first, first + static_cast<std::ptrdiff_t>(perPoint)));
        part.EndRecord(static_cast<int>(p + 1));
    }
    part.Finish();
}

}  // namespace

std::optional<SweepFactor> FactorOf(const std::string& text, std::string& message)
{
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
    std::vector<int> policies = options.policies;
    if (policies.empty())
        for (const Policy& p : kPolicies)
            policies.push_back(p.code);
    return RunWatched(
        [&](CommandProgress& progress) {
            if (!options.part && !options.table.empty())
                CheckTableName(options.table);
            const SweepDesign design{LongRunScenarioOf(inputs), GeneratedShapeOf(inputs), factors, policies,
                                     options.optimize};
            const std::vector<SweepRow> rows = Sweep(design, options.jobs, &progress, options.part);
            for (const std::string& note : SweepDemandNotes(design, rows))
                err << note << '\n';
            if (options.part) {
                WriteSweepPart(inputs, options, design, rows);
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
