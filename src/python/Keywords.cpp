#include "python/Keywords.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>

#include "core/LongRun.h"
#include "model/Parameters.h"
#include "model/Policies.h"

namespace py = pybind11;

namespace {

const std::set<std::string> kScenarioWords = {"policy", "pattern", std::string(kUniformOption.keyword),
                                           std::string(kDemandOption.keyword), std::string(kUnmetOption.keyword)};

const Parameter* KeywordParameter(const std::string& keyword)
{
    for (const Parameter& p : kParameters)
        if (p.keyword == keyword && p.kind != ValueKind::FileName)
            return &p;
    return nullptr;
}

[[noreturn]] void NotA(const std::string& name, const py::handle& value, const char* kind)
{
    throw py::value_error(name + ": " + std::string(py::str(py::repr(value))) + " is not a " + kind);
}

Real RealOf(const std::string& name, const py::handle& value)
{
    if (py::isinstance<py::bool_>(value) || !(py::isinstance<py::float_>(value) || py::isinstance<py::int_>(value) ||
                                              py::hasattr(value, "__float__")))
        NotA(name, value, "number");
    // numpy's extended scalars keep every bit; any other number goes through a Python float.
    if (py::isinstance(value, py::module_::import("numpy").attr("longdouble")))
        return py::array_t<Real>(py::array::ensure(value)).at();
    return static_cast<Real>(py::cast<double>(value));
}

int WholeOf(const std::string& name, const py::handle& value)
{
    if (py::isinstance<py::bool_>(value) || !py::hasattr(value, "__index__"))
        NotA(name, value, "whole number");
    const long long n = py::cast<long long>(py::reinterpret_borrow<py::object>(value).attr("__index__")());
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        NotA(name, value, "whole number within 32 bits");
    return static_cast<int>(n);
}

std::vector<Real> RealsOf(const std::string& name, const py::handle& values)
{
    if (py::isinstance<py::str>(values) || !py::hasattr(values, "__iter__"))
        NotA(name, values, "sequence of numbers");
    std::vector<Real> reals;
    for (const py::handle v : values)
        reals.push_back(RealOf(name, v));
    return reals;
}

// The value given for an input, or the table's default.
Real RealInput(const py::kwargs& kw, Input input)
{
    const Parameter& p = ParameterOf(input);
    const std::string key(p.keyword);
    return kw.contains(key) ? RealOf(key, kw[key.c_str()]) : DefaultReal(input);
}

int WholeInput(const py::kwargs& kw, Input input)
{
    const Parameter& p = ParameterOf(input);
    const std::string key(p.keyword);
    return kw.contains(key) ? WholeOf(key, kw[key.c_str()]) : DefaultWhole(input);
}

// The value named for a choice (model/DemandSource.h), or its default.
template <class Option>
auto ChoiceInput(const py::kwargs& kw, const Option& option)
{
    const std::string key(option.keyword);
    if (!kw.contains(key))
        return option.Default();
    const py::handle given = kw[key.c_str()];
    if (!py::isinstance<py::str>(given))
        NotA(key, given, "string");
    const std::string name = py::cast<std::string>(given);
    if (const auto value = option.Named(name))
        return *value;
    throw py::value_error(key + ": '" + name + "' is not one of " + option.NameList());
}

// TypeError for a keyword not in `taken`.
template <class Taken>
void RefuseOthers(const py::kwargs& kw, Taken taken)
{
    for (const auto& [key, value] : kw) {
        const std::string name = py::cast<std::string>(key);
        if (!taken(name))
            throw py::type_error("unexpected keyword argument '" + name + "'");
    }
}

void RefuseUnknown(const py::kwargs& kw, const std::set<std::string>& extra)
{
    RefuseOthers(kw, [&](const std::string& name) {
        return KeywordParameter(name) || kScenarioWords.count(name) || extra.count(name);
    });
}

}  // namespace

DemandSource DemandSourceFromKeywords(const py::kwargs& kw)
{
    return {ChoiceInput(kw, kUniformOption), ChoiceInput(kw, kDemandOption)};
}

UnmetDemand UnmetFromKeywords(const py::kwargs& kw)
{
    return ChoiceInput(kw, kUnmetOption);
}

void SetRecordDemand(FileCommandSettings& settings, const py::kwargs& kw)
{
    RefuseOthers(kw, [](const std::string& name) {
        return name == kUniformOption.keyword || name == kDemandOption.keyword || name == kUnmetOption.keyword;
    });
    settings.demand = DemandSourceFromKeywords(kw);
    settings.unmet = UnmetFromKeywords(kw);
}

int PolicyCodeNamed(const std::string& name)
{
    const Policy* p = PolicyNamed(name);
    if (!p)
        throw py::value_error("policy: '" + name + "' is not one of " + PolicyNameList());
    return p->code;
}

Scenario ScenarioFromKeywords(const py::kwargs& kw, const std::set<std::string>& extra)
{
    RefuseUnknown(kw, extra);
    Scenario s;
    s.orderCost = RealInput(kw, Input::OrderCost);
    s.holdingCost = RealInput(kw, Input::HoldingCost);
    s.penaltyCost = RealInput(kw, Input::PenaltyCost);
    if (kw.contains("pattern") && !kw["pattern"].is_none())
        s.pattern = RealsOf("pattern", kw["pattern"]);
    else
        s.pattern = WindowPattern(WholeInput(kw, Input::PatternLength), RealInput(kw, Input::MeanLevel),
                                  RealInput(kw, Input::Amplitude));
    s.forecastErrorSD = RealInput(kw, Input::ForecastErrorSD);
    s.leadTime = WholeInput(kw, Input::LeadTime);
    s.horizon = WholeInput(kw, Input::Horizon);
    s.policy = kw.contains("policy") ? PolicyCodeNamed(py::cast<std::string>(kw["policy"])) : DefaultScenario().policy;
    s.safetyStock = RealInput(kw, Input::SafetyStock);
    s.spread = RealInput(kw, Input::Spread);
    s.runLength = WholeInput(kw, Input::RunLength);
    s.demand = DemandSourceFromKeywords(kw);
    s.unmet = UnmetFromKeywords(kw);
    return s;
}

SweepDesign SweepDesignFromKeywords(const py::kwargs& kw, const std::set<std::string>& extra)
{
    if (kw.contains("policy"))
        throw py::type_error("a sweep takes its policies as policies=[...], not policy=");
    std::set<std::string> own = extra;
    own.insert({"vary", "policies", "optimize"});
    SweepDesign d;
    d.base = ScenarioFromKeywords(kw, own);
    if (!kw.contains("pattern") || kw["pattern"].is_none())
        d.generated = PatternShape{WholeInput(kw, Input::PatternLength), RealInput(kw, Input::MeanLevel),
                                   RealInput(kw, Input::Amplitude)};
    if (kw.contains("vary"))
        for (const auto& [key, levels] : py::cast<py::dict>(kw["vary"])) {
            const std::string name = py::cast<std::string>(key);
            const Parameter* p = KeywordParameter(name);
            if (!p)
                throw py::value_error("vary: '" + name + "' is not an input");
            d.factors.push_back({p->input, RealsOf(name, levels)});
        }
    if (kw.contains("policies") && !kw["policies"].is_none()) {
        for (const py::handle name : kw["policies"])
            d.policies.push_back(PolicyCodeNamed(py::cast<std::string>(name)));
    } else {
        for (const Policy& p : kPolicies)
            d.policies.push_back(p.code);
    }
    d.optimize = kw.contains("optimize") && py::cast<bool>(kw["optimize"]);
    return d;
}

Instance InstanceFromKeywords(const py::object& requirements, const py::kwargs& kw)
{
    for (const auto& [key, value] : kw) {
        const std::string name = py::cast<std::string>(key);
        if (name != "A" && name != "h" && name != "rule" && name != "spread")
            throw py::type_error("unexpected keyword argument '" + name + "'");
    }
    Instance instance;
    instance.requirements = RealsOf("requirements", requirements);
    instance.orderCost = RealInput(kw, Input::OrderCost);
    instance.holdingCost = RealInput(kw, Input::HoldingCost);
    instance.policy = kw.contains("rule") ? PolicyCodeNamed(py::cast<std::string>(kw["rule"]))
                                             : static_cast<int>(kPolicyWagnerWhitin);
    instance.spread = RealInput(kw, Input::Spread);
    return instance;
}

RunRepeats RepeatsFromKeywords(const py::kwargs& kw)
{
    RunRepeats repeats;
    if (kw.contains("replications"))
        repeats.replications = WholeOf("replications", kw["replications"]);
    if (!kw.contains("precision") || kw["precision"].is_none())
        return repeats;
    const py::handle given = kw["precision"];
    if (py::isinstance<py::str>(given)) {
        repeats.precisionTarget = PrecisionTargetOf(py::cast<std::string>(given));
    } else if (const Real share = RealOf("precision", given); share > 0 && share <= 1) {
        repeats.precisionTarget = share;
    }
    if (!repeats.precisionTarget)
        NotA("precision", given, "share above 0 and up to 1, or a percentage such as \"1%\"");
    return repeats;
}
