#include "python/Values.h"

#include "core/Figures.h"

namespace py = pybind11;

py::object Extended(Real x)
{
    py::array_t<Real> one(1);
    one.mutable_at(0) = x;
    return one[py::int_(0)];
}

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
    for (const FigureName& f : kFigures)
        d[py::str(std::string(f.code))] = Optional(ValueOf(r, f.figure));
    d["levels"] = ExtendedArray(r.distribution.levels);
    py::array_t<std::int64_t> counts(static_cast<py::ssize_t>(r.distribution.counts.size()));
    std::copy(r.distribution.counts.begin(), r.distribution.counts.end(), counts.mutable_data());
    d["counts"] = counts;
    if (r.precision) {
        const RunPrecision& p = *r.precision;
        py::dict h;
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
