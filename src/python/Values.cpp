/*
 * Turns the core's results and scenarios into Python dicts, lists and NumPy values for the
 * module's commands. Real numbers pass through Extended or ExtendedArray, so the dict builders
 * share one rule on precision. InputsDict extends RowInputsDict, and both take their keys from the
 * input table, so a result's inputs carry the keywords a caller types. The functions keep no
 * state, but they create Python objects and so need the GIL.
 */
#include "python/Values.h"

#include "core/Figures.h"
#include "model/Parameters.h"
#include "model/Policies.h"

namespace py = pybind11;

py::object Extended(Real x)
{
    // A plain pybind11 cast would give a Python float, which is a double. Indexing a one-element
    // array gives a NumPy scalar of Real's own dtype, so no digits are lost if Real is wider.
    py::array_t<Real> one(1);
    one.mutable_at(0) = x;
    return one[py::int_(0)];
}

// Copies the values, so the array outlives the vector; an empty vector gives an array of length 0.
py::array_t<Real> ExtendedArray(const std::vector<Real>& values)
{
    py::array_t<Real> array(static_cast<py::ssize_t>(values.size()));
    std::copy(values.begin(), values.end(), array.mutable_data());
    return array;
}

namespace {

py::object Optional(const std::optional<Real>& x)
{
    return x ? Extended(*x) : py::none();
}

}  // namespace

py::dict LongRunDict(const LongRunResult& r)
{
    py::dict d;
    // Each figure gets its key even without a value, which is then None, so rows built from these
    // dicts have the same columns.
    for (const FigureName& f : kFigures)
        d[py::str(std::string(f.code))] = Optional(ValueOf(r, f.figure));
    // Set unconditionally: the frame and cost-curve rows pop "levels" and "counts" without a
    // default, which would raise KeyError if either were absent.
    d["levels"] = ExtendedArray(r.distribution.levels);
    py::array_t<std::int64_t> counts(static_cast<py::ssize_t>(r.distribution.counts.size()));
    std::copy(r.distribution.counts.begin(), r.distribution.counts.end(), counts.mutable_data());
    d["counts"] = counts;
    if (r.precision) {
        const RunPrecision& p = *r.precision;
        py::dict h;
        // A figure without a precision entry gets no key here, while one whose entry lacks a
        // half-width maps to None.
        for (const FigureName& f : kFigures)
            if (const FigurePrecision* figure = PrecisionOf(p, f.figure))
                h[py::str(std::string(f.code))] = Optional(figure->halfWidth);
        d["half_widths"] = h;
        d["batches"] = p.batches;
        d["batch_periods"] = p.batchPeriods;
        d["replications"] = p.replications;
    }
    return d;
}

py::dict EvaluationDict(const Evaluation& e)
{
    py::dict d;
    d["safety_stock"] = Extended(e.safetyStock);
    d["spread"] = Extended(e.spread);
    d["total_cost"] = Extended(e.totalCost);
    return d;
}

py::dict PlanDict(const InstancePlan& plan)
{
    py::dict d;
    d["requirement"] = ExtendedArray(plan.requirements);
    d["order"] = ExtendedArray(plan.orders);
    d["start_inventory"] = ExtendedArray(plan.startStock);
    d["end_inventory"] = ExtendedArray(plan.endStock);
    d["order_cost"] = Extended(plan.orderCost);
    d["holding_cost"] = Extended(plan.holdingCost);
    d["total_cost"] = Extended(plan.totalCost);
    d["eoq_cost"] = Extended(plan.eoqCost);
    return d;
}

namespace {

void SetInput(py::dict& d, Input input, Real x)
{
    d[py::str(std::string(ParameterOf(input).keyword))] = Extended(x);
}

void SetInput(py::dict& d, Input input, int n)
{
    d[py::str(std::string(ParameterOf(input).keyword))] = n;
}

}  // namespace

py::dict RowInputsDict(const Scenario& s)
{
    py::dict d;
    d["policy"] = std::string(PolicyOfCode(s.policy)->name);
    SetInput(d, Input::SafetyStock, s.safetyStock);
    SetInput(d, Input::OrderCost, s.orderCost);
    SetInput(d, Input::HoldingCost, s.holdingCost);
    SetInput(d, Input::PenaltyCost, s.penaltyCost);
    SetInput(d, Input::LeadTime, s.leadTime);
    SetInput(d, Input::Horizon, s.horizon);
    SetInput(d, Input::ForecastErrorSD, s.forecastErrorSD);
    // The cast picks the int overload of SetInput; a bare size_t would convert equally well to
    // Real or int and be ambiguous.
    SetInput(d, Input::PatternLength, static_cast<int>(s.pattern.size()));
    SetInput(d, Input::Spread, s.spread);
    return d;
}

py::dict InputsDict(const Scenario& s)
{
    py::dict d = RowInputsDict(s);
    py::list pattern;
    for (const Real x : s.pattern)
        pattern.append(Extended(x));
    d["pattern"] = pattern;
    SetInput(d, Input::RunLength, s.runLength);
    d[py::str(std::string(kUniformOption.keyword))] = std::string(kUniformOption.NameOf(s.demand.uniforms));
    d[py::str(std::string(kDemandOption.keyword))] = std::string(kDemandOption.NameOf(s.demand.model));
    d[py::str(std::string(kUnmetOption.keyword))] = std::string(kUnmetOption.NameOf(s.unmet));
    return d;
}

py::list FigureRows()
{
    py::list rows;
    for (const FigureName& f : kFigures) {
        py::dict row;
        row["code"] = std::string(f.code);
        row["caption"] = std::string(f.caption);
        row["unit"] = std::string(f.unit);
        row["definition"] = std::string(f.definition);
        row["half_width"] = f.halfWidth != HalfWidthKind::None;
        rows.append(row);
    }
    return rows;
}
