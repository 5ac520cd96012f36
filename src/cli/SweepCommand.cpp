#include "cli/SweepCommand.h"

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <sstream>

#include "batch/Fnv1a.h"
#include "batch/PartFile.h"
#include "cli/CommandMonitor.h"
#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

const Parameter* InputNamed(std::string_view name)
{
    for (const Parameter& p : kParameters)
        if (p.kind != ValueKind::FileName && (p.keyword == name || p.option.substr(2) == name))
            return &p;
    return nullptr;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

std::optional<std::vector<Real>> Numbers(const std::vector<std::string>& texts)
{
    std::vector<Real> numbers;
    for (const std::string& t : texts) {
        Real x = 0;
        if (!ParseReal(t, x))
            return std::nullopt;
        numbers.push_back(x);
    }
    return numbers;
}

// LOW:HIGH[:STEP], at most a million levels.
std::optional<std::vector<Real>> RangeLevels(const std::vector<Real>& bounds)
{
    const Real low = bounds[0], high = bounds[1], step = bounds.size() == 3 ? bounds[2] : 1;
    if (!(step > 0) || !(high >= low) || !std::isfinite((high - low) / step) || (high - low) / step > 1e6)
        return std::nullopt;
    const long count = static_cast<long>(std::floor((high - low) / step + 1e-6L)) + 1;
    std::vector<Real> levels;
    for (long i = 0; i < count; ++i)
        levels.push_back(low + i * step);
    return levels;
}

std::string Cell(Real x)
{
    return std::isnan(x) ? "NA" : FormatFixed(x, 0, 6);
}

std::string Cell(const std::optional<Real>& x)
{
    return x ? Cell(*x) : "NA";
}

// What ties the parts of one sweep together: the scenario as its file states it (every input,
// the pattern, the demand's source), what becomes of unmet demand, the factors as typed, the
// policies, whether optimized, and the number of parts.
std::string SweepFingerprint(const WindowSession& session, const SweepOptions& options, const SweepDesign& design,
                             ModelState& model)
{
    Fnv1a hash;
    hash.Add("torix-cli sweep\n");
    hash.Add(ScenarioFileOfSession(session, model));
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
void WriteSweepPart(const WindowSession& session, const SweepOptions& options, const SweepDesign& design,
                    const std::vector<SweepRow>& rows, ModelState& model)
{
    const std::size_t points = SweepPointCount(design);
    if (points > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::invalid_argument("The design has too many points to split into parts");
    const PointRange range = PointsOfPart(points, *options.part);
    PartHeader header{*options.part, SweepFingerprint(session, options, design, model), static_cast<int>(points),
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
    const Parameter* p = equals == std::string::npos ? nullptr : InputNamed(text.substr(0, equals));
    if (!p) {
        message = "--vary " + text + ": expected NAME=LEVELS, NAME an input (sigma, L, T, A, h, p, N, mu, "
                  "amplitude, spread, safety_stock, run_length)";
        return std::nullopt;
    }
    const std::string levels = text.substr(equals + 1);
    const bool range = levels.find(':') != std::string::npos;
    const std::vector<std::string> parts = Split(levels, range ? ':' : ',');
    std::optional<std::vector<Real>> values = Numbers(parts);
    if (values && range)
        values = parts.size() <= 3 ? RangeLevels(*values) : std::nullopt;
    if (!values || values->empty()) {
        message = "--vary " + text + ": expected LEVELS as LOW:HIGH:STEP, LOW:HIGH or V1,V2,...";
        return std::nullopt;
    }
    return SweepFactor{p->input, *values};
}

std::string SweepTable(const SweepDesign& design, const std::vector<SweepRow>& rows)
{
    return SweepTableHeader(design) + SweepTableRows(rows.begin(), rows.end());
}

std::string SweepTableHeader(const SweepDesign& design)
{
    std::string text;
    for (const SweepFactor& f : design.factors)
        text += std::string(ParameterOf(f.input).keyword) + '\t';
    text += "policy\tsafety_stock";
    for (const char* figure : {"total_cost", "holding_cost", "penalty_cost", "order_cost", "nonstockout_probability",
                               "mean_order_quantity"})
        text += std::string("\t") + figure + "\t" + figure + "_half_width";
    text += "\treorder_level\torder_up_to_level\tbatches\tbatch_periods\tfill_rate\tfill_rate_half_width\n";
    return text;
}

std::string SweepTableRows(std::vector<SweepRow>::const_iterator first, std::vector<SweepRow>::const_iterator end)
{
    std::string text;
    for (auto it = first; it != end; ++it) {
        const SweepRow& row = *it;
        for (const Real level : row.levels)
            text += Cell(level) + '\t';
        const LongRunResult& r = row.result;
        const RunPrecision p = r.precision.value_or(RunPrecision{});
        text += std::string(PolicyOfCode(row.policy)->name);
        for (const std::string& cell :
             {Cell(row.safetyStock), Cell(r.averageTotalCost), Cell(p.averageTotalCost.halfWidth),
              Cell(r.averageHoldingCost), Cell(p.averageHoldingCost.halfWidth), Cell(r.averagePenaltyCost),
              Cell(p.averagePenaltyCost.halfWidth), Cell(r.averageOrderCost), Cell(p.averageOrderCost.halfWidth),
              Cell(r.nonStockoutProbability), Cell(p.nonStockoutProbability.halfWidth), Cell(r.meanOrderQuantity),
              Cell(p.meanOrderQuantity.halfWidth), Cell(r.reorderLevel), Cell(r.orderUpToLevel),
              std::to_string(p.batches), std::to_string(p.batchPeriods), Cell(r.fillRate),
              Cell(p.fillRate.halfWidth)})
            text += '\t' + cell;
        text += '\n';
    }
    return text;
}

int RunSweep(const WindowSession& session, const SweepOptions& options, std::ostream& out, std::ostream& err)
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
    std::vector<int> policies = options.policies;
    if (policies.empty())
        for (const Policy& p : kPolicies)
            policies.push_back(p.code);
    return RunWatched(
        [&](CommandProgress& progress) {
            const auto model = std::make_unique<ModelState>();
            const SessionScenario read = ScenarioOfSession(session, *model);
            const SweepDesign design{read.scenario, read.generated, factors, policies, options.optimize};
            const std::vector<SweepRow> rows = Sweep(design, options.jobs, &progress, options.part);
            for (const std::string& note : SweepDemandNotes(design, rows))
                err << note << '\n';
            if (options.part) {
                WriteSweepPart(session, options, design, rows, *model);
                return;
            }
            const std::string table = SweepTable(design, rows);
            if (options.table.empty())
                out << table;
            else
                WriteTable(options.table, table);
        },
        err);
}
