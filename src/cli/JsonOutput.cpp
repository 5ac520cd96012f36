/*
 * Turns a JsonReport into the text of one JSON object. JsonText adds a part for each member that
 * is set and leaves the others out, so a reader of the output must test for a key before using it.
 * The helpers build the nested objects, and real numbers pass through Exact, alone or by way of
 * ExactList. ordered_json keeps keys in the order they are assigned, so the order of the
 * statements here is the order in the output.
 */
#include "cli/JsonOutput.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "app/Version.h"
#include "core/ExactText.h"
#include "core/Figures.h"
#include "model/Parameters.h"
#include "model/Policies.h"

using nlohmann::ordered_json;

namespace {

// The float64 may round x, so the two text forms beside it carry the full value.
ordered_json Exact(Real x)
{
    ordered_json j;
    // JSON has no infinity or NaN, so a value that is not finite becomes null here and only the
    // text forms still tell which it was.
    j["value"] = std::isfinite(x) ? ordered_json(static_cast<double>(x)) : ordered_json(nullptr);
    j["exact"] = ExactDecimal(x);
    j["hex"] = ExactHex(x);
    return j;
}

ordered_json ExactList(const std::vector<Real>& values)
{
    // Made an array from the start: a default ordered_json is null, so an empty list would
    // otherwise print as null instead of [].
    ordered_json list = ordered_json::array();
    for (const Real x : values)
        list.push_back(Exact(x));
    return list;
}

std::string Keyword(Input input)
{
    // Keys come from the parameter table, so renaming a keyword there renames the JSON key too.
    return std::string(ParameterOf(input).keyword);
}

ordered_json ScenarioJson(const Scenario& s)
{
    ordered_json j;
    // The code must be one that PolicyOfCode knows, since the result is dereferenced unchecked.
    j["policy"] = std::string(PolicyOfCode(s.policy)->name);
    j[Keyword(Input::OrderCost)] = Exact(s.orderCost);
    j[Keyword(Input::HoldingCost)] = Exact(s.holdingCost);
    j[Keyword(Input::PenaltyCost)] = Exact(s.penaltyCost);
    // N is not stored in the scenario; it is the number of pattern values, so the two cannot
    // disagree in the output.
    j[Keyword(Input::PatternLength)] = static_cast<int>(s.pattern.size());
    j["pattern"] = ExactList(s.pattern);
    j[Keyword(Input::ForecastErrorSD)] = Exact(s.forecastErrorSD);
    j[Keyword(Input::LeadTime)] = s.leadTime;
    j[Keyword(Input::Spread)] = Exact(s.spread);
    j[Keyword(Input::Horizon)] = s.horizon;
    j[Keyword(Input::SafetyStock)] = Exact(s.safetyStock);
    j[Keyword(Input::RunLength)] = s.runLength;
    j[std::string(kUniformOption.keyword)] = std::string(kUniformOption.NameOf(s.demand.uniforms));
    j[std::string(kDemandOption.keyword)] = std::string(kDemandOption.NameOf(s.demand.model));
    j[std::string(kUnmetOption.keyword)] = std::string(kUnmetOption.NameOf(s.unmet));
    return j;
}

// The figures by code name; a figure a policy does not have ((s,S)'s levels) is null.
ordered_json FiguresJson(const LongRunResult& r)
{
    ordered_json j;
    for (const FigureName& f : kFigures) {
        const std::optional<Real> value = ValueOf(r, f.figure);
        j[std::string(f.code)] = value ? Exact(*value) : ordered_json(nullptr);
    }
    return j;
}

// Each estimated figure's 95 % half-width (null where the run has too few batches), and how
// many batches or replications they come from.
ordered_json PrecisionJson(const RunPrecision& p)
{
    ordered_json widths;
    for (const FigureName& f : kFigures)
        if (const FigurePrecision* figure = PrecisionOf(p, f.figure))
            widths[std::string(f.code)] = figure->halfWidth ? Exact(*figure->halfWidth) : ordered_json(nullptr);
    ordered_json j;
    j["half_widths"] = widths;
    // A run has either replications or batches behind its half-widths; a replications count above
    // 0 decides which pair of keys is written.
    if (p.replications > 0) {
        j["replications"] = p.replications;
        j["replication_periods"] = p.replicationPeriods;
    } else {
        j["batches"] = p.batches;
        j["batch_periods"] = p.batchPeriods;
    }
    return j;
}

ordered_json EvaluationJson(const Evaluation& e)
{
    ordered_json j;
    j["safety_stock"] = Exact(e.safetyStock);
    j["spread"] = Exact(e.spread);
    j["total_cost"] = Exact(e.totalCost);
    j["fill_rate"] = Exact(e.fillRate);
    return j;
}

ordered_json InstanceJson(const Instance& instance, const InstancePlan& plan)
{
    ordered_json inputs;
    // The lot-sizing rule is named through the same policy table as a long-run policy, but under
    // the key rule.
    inputs["rule"] = std::string(PolicyOfCode(instance.policy)->name);
    inputs[Keyword(Input::OrderCost)] = Exact(instance.orderCost);
    inputs[Keyword(Input::HoldingCost)] = Exact(instance.holdingCost);
    inputs[Keyword(Input::Spread)] = Exact(instance.spread);
    inputs["requirements"] = ExactList(instance.requirements);
    ordered_json j;
    j["inputs"] = inputs;
    j["eoq_cost"] = Exact(plan.eoqCost);
    j["total_cost"] = Exact(plan.totalCost);
    j["holding_cost"] = Exact(plan.holdingCost);
    j["order_cost"] = Exact(plan.orderCost);
    j["order"] = ExactList(plan.orders);
    j["start_inventory"] = ExactList(plan.startStock);
    j["end_inventory"] = ExactList(plan.endStock);
    return j;
}

}  // namespace

std::string JsonText(const JsonReport& report)
{
    ordered_json j;
    j["torix_version"] = std::string(kTorixVersion);
    j["command"] = report.command;
    if (report.scenario)
        j["inputs"] = ScenarioJson(*report.scenario);
    if (report.safetyStock)
        j["safety_stock"] = Exact(*report.safetyStock);
    if (report.runSafetyStock)
        j["run_safety_stock"] = Exact(*report.runSafetyStock);
    if (report.runLength)
        j["run_length"] = *report.runLength;
    // Precision lies inside the result, so it can appear only together with the figures.
    if (report.result) {
        j["figures"] = FiguresJson(*report.result);
        if (report.result->precision)
            j["precision"] = PrecisionJson(*report.result->precision);
    }
    if (!report.evaluations.empty()) {
        ordered_json runs = ordered_json::array();
        for (const Evaluation& e : report.evaluations)
            runs.push_back(EvaluationJson(e));
        j["evaluations"] = runs;
    }
    if (report.spreads) {
        j["spread"] = Exact(report.spreads->spread);
        j["time_spread"] = Exact(report.spreads->timeSpread);
    }
    // Both halves are needed. update puts the keys at the top level and replaces those already
    // there, so this `inputs` would take the place of a scenario's.
    if (report.instance && report.plan)
        j.update(InstanceJson(*report.instance, *report.plan));
    j["notes"] = report.notes;
    return j.dump(2) + "\n";
}
