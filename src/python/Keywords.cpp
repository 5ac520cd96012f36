/*
 * Turns Python keyword arguments and batch rows into the plain values the core takes. A number
 * goes through decimal text to the readers of model/InputReader.h, numpy's longdouble excepted,
 * and is refused under its keyword or its row and column. Numeric inputs left out of the keywords
 * take the parameter table's defaults, while a batch row must hold its columns, N excepted. The
 * code handles Python objects throughout, so it must be called with the GIL held.
 */
#include "python/Keywords.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/LongRun.h"
#include "model/InputReader.h"
#include "model/Parameters.h"
#include "model/Policies.h"

namespace py = pybind11;

namespace {

// The keywords RefuseUnknown accepts besides those that KeywordParameter finds.
const std::set<std::string> kScenarioWords = {"policy", "pattern", std::string(kUniformOption.keyword),
                                           std::string(kDemandOption.keyword), std::string(kUnmetOption.keyword)};

// File-name parameters are passed over, so their keywords count as unknown both among the
// scenario's keywords and as keys of vary.
const Parameter* KeywordParameter(const std::string& keyword)
{
    for (const Parameter& p : kParameters)
        if (p.keyword == keyword && p.kind != ValueKind::FileName)
            return &p;
    return nullptr;
}

[[noreturn]] void NotA(const std::string& name, const py::handle& value, const std::string& kind)
{
    // The repr keeps quotes, so the message tells the string '5' from the number 5.
    throw py::value_error(name + ": " + std::string(py::str(py::repr(value))) + " is not a " + kind);
}

// An integer's decimal digits. One beyond any number the inputs hold (an extended number ends
// below 2^16384) is refused by its size: Python would not even write its digits.
std::string IntegerText(const std::string& name, const py::handle& value)
{
    // operator.index turns an integer-like object, a numpy integer for one, into a Python int,
    // which has bit_length.
    const py::object whole = py::module_::import("operator").attr("index")(value);
    const auto bits = py::cast<long long>(whole.attr("bit_length")());
    // bit_length ignores the sign, so negative integers meet the same limit. 2^16384 takes 16385
    // bits and is refused.
    if (bits > 16384)
        throw py::value_error(name + ": an integer of " + std::to_string(bits) +
                              " bits is beyond the largest number an input can hold");
    return py::cast<std::string>(py::str(whole));
}

// The decimal text a Python number is read from, as torix-cli reads its options: a float's
// shortest repr (so 134.67 is read as the text "134.67"), an integer's digits; none for a
// value that is no number.
std::optional<std::string> DecimalTextOf(const std::string& name, const py::handle& value)
{
    const py::module_ builtins = py::module_::import("builtins");
    // Python's bool is a kind of int and has __index__: without this test True would be read as 1.
    if (py::isinstance<py::bool_>(value))
        return std::nullopt;
    // Calls float's own __repr__ because a subclass may print itself otherwise: numpy.float64 can
    // give np.float64(134.67), which is no decimal text.
    if (py::isinstance<py::float_>(value))
        return py::cast<std::string>(builtins.attr("float").attr("__repr__")(value));
    if (py::hasattr(value, "__index__"))
        return IntegerText(name, value);
    if (py::isinstance<py::str>(value) || !py::hasattr(value, "__float__"))
        return std::nullopt;
    // Other types with __float__, such as Decimal or numpy.float32, pass through a double and take
    // its digits: numpy.float32(0.1) is read as 0.10000000149011612.
    return py::cast<std::string>(builtins.attr("float").attr("__repr__")(builtins.attr("float")(value)));
}

// A number for `read`, which refuses (naming the input) what is no finite number. numpy's
// extended scalars keep every bit.
template <class Read>
Real ReadNumber(const std::string& name, const py::handle& value, Read read)
{
    // Tested first, since the route through text would round an extended value to a double.
    if (py::isinstance(value, py::module_::import("numpy").attr("longdouble"))) {
        // ensure makes a zero-dimensional array of the scalar, and at() without an index reads its
        // one element.
        const Real exact = py::array_t<Real>(py::array::ensure(value)).at();
        if (!std::isfinite(exact))
            read(std::string(py::str(py::repr(value))));  // refused as the text of a non-finite number
        return exact;
    }
    const std::optional<std::string> text = DecimalTextOf(name, value);
    if (!text)
        NotA(name, value, "number");
    return read(*text);
}

// Reads by name alone, as list entries, batch cells and precision need; the overload below also
// says which Input it reads.
Real RealOf(const std::string& name, const py::handle& value)
{
    return ReadNumber(name, value, [&](const std::string& text) { return ReadNamedReal(name, text, Door::Python); });
}

Real RealOf(Input input, const py::handle& value)
{
    const std::string name(ParameterOf(input).keyword);
    return ReadNumber(name, value, [&](const std::string& text) { return ReadReal(input, text, Door::Python); });
}

// A whole number: an integer (not a bool, not a float with no fraction), within 32 bits.
std::string WholeTextOf(const std::string& name, const py::handle& value)
{
    // A float has no __index__, so 5.0 is refused without a case of its own; bool has one and
    // needs the extra test.
    if (py::isinstance<py::bool_>(value) || !py::hasattr(value, "__index__"))
        NotA(name, value, "whole number");
    return IntegerText(name, value);
}


int WholeOf(Input input, const py::handle& value)
{
    const std::string name(ParameterOf(input).keyword);
    return ReadWhole(input, WholeTextOf(name, value), Door::Python);
}

std::vector<Real> RealsOf(const std::string& name, const py::handle& values)
{
    // A str has __iter__ as well: without its own test "12" would be refused for its first
    // character instead of as a whole.
    if (py::isinstance<py::str>(values) || !py::hasattr(values, "__iter__"))
        NotA(name, values, "sequence of numbers");
    // An empty sequence gives an empty vector here; its length is left to later checks. A bad
    // element is refused under the sequence's name, without its index.
    std::vector<Real> reals;
    for (const py::handle v : values)
        reals.push_back(RealOf(name, v));
    return reals;
}

// A policy named by the keyword `name` ("policy", "rule", an entry of "policies").
int PolicyOf(const std::string& name, const py::handle& value)
{
    if (!py::isinstance<py::str>(value))
        NotA(name, value, "policy name (one of " + PolicyNameList() + ")");
    // The match is exact and covers the command-line names alone: "ww" is found, while the batch
    // tag "W_W" is refused here, unlike in RowPolicy.
    const Policy* p = PolicyNamed(py::cast<std::string>(value));
    if (!p)
        throw py::value_error(name + ": '" + py::cast<std::string>(value) + "' is not one of " + PolicyNameList());
    return p->code;
}

// The value given for an input, or the table's default.
Real RealInput(const py::kwargs& kw, Input input)
{
    const Parameter& p = ParameterOf(input);
    const std::string key(p.keyword);
    // Presence decides, not the value: an explicit None counts as given and is refused as no
    // number.
    return kw.contains(key) ? RealOf(input, kw[key.c_str()]) : DefaultReal(input);
}

int WholeInput(const py::kwargs& kw, Input input)
{
    const Parameter& p = ParameterOf(input);
    const std::string key(p.keyword);
    return kw.contains(key) ? WholeOf(input, kw[key.c_str()]) : DefaultWhole(input);
}

// The value named for a choice (model/DemandSource.h), or its default.
template <class Option>
auto ChoiceInput(const py::kwargs& kw, const Option& option)
{
    const std::string key(option.keyword);
    if (!kw.contains(key))
        return option.Default();
    // The handle owns no reference; it stays valid because kw holds the value throughout the call.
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

// extra holds the keywords that the calling command reads itself, as vary, policies and optimize
// are for a sweep.
void RefuseUnknown(const py::kwargs& kw, const std::set<std::string>& extra)
{
    RefuseOthers(kw, [&](const std::string& name) {
        return KeywordParameter(name) || kScenarioWords.count(name) || extra.count(name);
    });
}

}  // namespace

int WholeOf(const std::string& name, const py::handle& value)
{
    return ReadNamedWhole(name, WholeTextOf(name, value), Door::Python);
}

bool FlagOf(const std::string& name, const py::handle& value)
{
    try {
        // The cast converts too: None gives false and 1 gives true, while a string has no __bool__
        // and is refused.
        return py::cast<bool>(value);
    } catch (const py::cast_error&) {
        NotA(name, value, "bool");
    }
}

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
    // Just the three demand choices may be given here. Another keyword, a numeric input included,
    // raises TypeError before settings is changed.
    RefuseOthers(kw, [](const std::string& name) {
        return name == kUniformOption.keyword || name == kDemandOption.keyword || name == kUnmetOption.keyword;
    });
    settings.demand = DemandSourceFromKeywords(kw);
    settings.unmet = UnmetFromKeywords(kw);
}

std::vector<int> PolicyCodesOf(const py::handle& names)
{
    std::vector<int> codes;
    // None stands for the whole table, in its order. Names that are given keep their own order and
    // their duplicates, and an empty sequence gives no codes.
    if (names.is_none()) {
        for (const Policy& p : kPolicies)
            codes.push_back(p.code);
        return codes;
    }
    // A lone name such as "ww" must come in a list: as a string it would be looked up letter by
    // letter.
    if (py::isinstance<py::str>(names) || !py::hasattr(names, "__iter__"))
        NotA("policies", names, "sequence of policy names");
    for (const py::handle name : names)
        codes.push_back(PolicyOf("policies", name));
    return codes;
}

namespace {

// The cell of a row's column, named for a refusal.
py::handle Cell(const py::handle& row, const std::string& where, const std::string& column)
{
    if (!py::isinstance(row, py::module_::import("collections.abc").attr("Mapping")))
        NotA(where, row, "mapping of columns to values");
    if (!row.attr("__contains__")(column).cast<bool>())
        throw py::value_error(where + ": no column '" + column + "'");
    return row.attr("__getitem__")(column);
}

std::string ColumnName(const std::string& where, const std::string& column)
{
    return where + ", column '" + column + "'";
}

Real RowReal(const py::handle& row, const std::string& where, Input input)
{
    const std::string column(ParameterOf(input).keyword);
    // Read under the row and column name instead of the Input, so that a refusal says which cell
    // is wrong.
    return RealOf(ColumnName(where, column), Cell(row, where, column));
}

int RowWhole(const py::handle& row, const std::string& where, Input input)
{
    const std::string column(ParameterOf(input).keyword);
    // The :: is needed: an unqualified WholeOf would find only the Input overload of the unnamed
    // namespace, which hides the global one that takes a name.
    return ::WholeOf(ColumnName(where, column), Cell(row, where, column));
}

// A policy by its torix-cli name or its batch tag.
std::uint8_t RowPolicy(const py::handle& row, const std::string& where)
{
    const std::string name = ColumnName(where, "policy");
    const py::handle value = Cell(row, where, "policy");
    if (!py::isinstance<py::str>(value))
        NotA(name, value, "policy name (one of " + PolicyNameList() + ")");
    const std::string text = py::cast<std::string>(value);
    // Both matches are exact: "luc" is found as a name and "LUC" as a tag, while "Luc" is neither.
    const Policy* p = PolicyNamed(text) ? PolicyNamed(text) : PolicyTagged(text);
    if (!p)
        throw py::value_error(name + ": '" + text + "' is not one of " + PolicyNameList() + " nor a batch tag");
    return p->code;
}

}  // namespace

BatchRecord BatchRecordFromRow(const py::handle& row, const std::string& where, int runLength)
{
    BatchRecord r;
    r.policyCode = RowPolicy(row, where);
    // The lookup finds its row, as the code has just come from the table. The tag is thus the
    // table's own: a row that says "sm" gets "S_M".
    r.tag = std::string(PolicyOfCode(r.policyCode)->batchTag);
    r.safetyStock = RowReal(row, where, Input::SafetyStock);
    r.orderCost = RowReal(row, where, Input::OrderCost);
    r.holdingCost = RowReal(row, where, Input::HoldingCost);
    r.penaltyCost = RowReal(row, where, Input::PenaltyCost);
    r.leadTime = RowWhole(row, where, Input::LeadTime);
    r.horizon = RowWhole(row, where, Input::Horizon);
    r.forecastErrorSD = RowReal(row, where, Input::ForecastErrorSD);
    r.demand = RealsOf(ColumnName(where, "pattern"), Cell(row, where, "pattern"));
    r.patternLength = static_cast<int>(r.demand.size());
    const std::string n(ParameterOf(Input::PatternLength).keyword);
    // N may be left out. When present it goes to PatternLengthOf beside the pattern's size, and
    // the result is dropped: patternLength is the pattern's own size either way.
    if (row.attr("__contains__")(n).cast<bool>())
        PatternLengthOf(RowWhole(row, where, Input::PatternLength), r.demand.size(), ColumnName(where, "pattern"), n);
    // This scenario exists only for the bounds check. The demand source and the unmet choice are
    // plain defaults because CheckScenarioBounds reads neither.
    Scenario s = r.ScenarioOf(r.demand, runLength, {}, kUnmetOption.Default());
    s.policy = r.policyCode;
    try {
        CheckScenarioBounds(s);
    } catch (const RangeError& e) {
        // The bounds check knows nothing of rows, so the row is named here; the type stays
        // RangeError for callers that tell errors apart by it.
        throw RangeError(where + ": " + e.what());
    }
    return r;
}

Scenario ScenarioFromKeywords(const py::kwargs& kw, const std::set<std::string>& extra)
{
    // Runs before the values are read, so a misspelt keyword raises an error instead of silently
    // leaving its input at the default.
    RefuseUnknown(kw, extra);
    Scenario s;
    s.orderCost = RealInput(kw, Input::OrderCost);
    s.holdingCost = RealInput(kw, Input::HoldingCost);
    s.penaltyCost = RealInput(kw, Input::PenaltyCost);
    // pattern=None counts as no pattern, and the demand is then built from N, the mean level and
    // the amplitude. With a pattern given, the latter two are accepted but not read.
    if (kw.contains("pattern") && !kw["pattern"].is_none()) {
        s.pattern = RealsOf("pattern", kw["pattern"]);
        const std::string n(ParameterOf(Input::PatternLength).keyword);
        PatternLengthOf(kw.contains(n) ? std::optional(WholeInput(kw, Input::PatternLength)) : std::nullopt,
                        s.pattern.size(), "pattern", n);
    } else
        s.pattern = WindowPattern(WholeInput(kw, Input::PatternLength), RealInput(kw, Input::MeanLevel),
                                  RealInput(kw, Input::Amplitude));
    s.forecastErrorSD = RealInput(kw, Input::ForecastErrorSD);
    s.leadTime = WholeInput(kw, Input::LeadTime);
    s.horizon = WholeInput(kw, Input::Horizon);
    s.policy = kw.contains("policy") ? PolicyOf("policy", kw["policy"]) : DefaultScenario().policy;
    s.safetyStock = RealInput(kw, Input::SafetyStock);
    s.spread = RealInput(kw, Input::Spread);
    s.runLength = WholeInput(kw, Input::RunLength);
    s.demand = DemandSourceFromKeywords(kw);
    s.unmet = UnmetFromKeywords(kw);
    // The bounds across inputs are not checked here, unlike for a batch row: LoadScenario does
    // that when it fills a model.
    return s;
}

SweepDesign SweepDesignFromKeywords(const py::kwargs& kw, const std::set<std::string>& extra)
{
    // Tested first because ScenarioFromKeywords accepts policy and would take it without
    // complaint.
    if (kw.contains("policy"))
        throw py::type_error("a sweep takes its policies as policies=[...], not policy=");
    std::set<std::string> own = extra;
    // These are read below and not by ScenarioFromKeywords, so its keyword check has to be told of
    // them.
    own.insert({"vary", "policies", "optimize"});
    SweepDesign d;
    d.base = ScenarioFromKeywords(kw, own);
    // Must stay the opposite of the pattern test in ScenarioFromKeywords: generated is set exactly
    // when the base pattern was built from these three inputs.
    if (!kw.contains("pattern") || kw["pattern"].is_none())
        d.generated = PatternShape{WholeInput(kw, Input::PatternLength), RealInput(kw, Input::MeanLevel),
                                   RealInput(kw, Input::Amplitude)};
    if (kw.contains("vary")) {
        const py::handle vary = kw["vary"];
        if (!py::isinstance(vary, py::module_::import("collections.abc").attr("Mapping")))
            NotA("vary", vary, "mapping of inputs to their levels");
        // A mapping that is no dict is copied into one, and the factors follow its iteration
        // order.
        for (const auto& [key, levels] : py::dict(py::reinterpret_borrow<py::object>(vary))) {
            // A key that is no string is turned into text, so it is refused like any other unknown
            // input.
            const std::string name = py::str(key);
            const Parameter* p = KeywordParameter(name);
            if (!p)
                throw py::value_error("vary: '" + name + "' is not an input");
            // Levels are read as reals even for an input that takes whole numbers, so 2.5 for a
            // lead time is not refused at this point.
            d.factors.push_back({p->input, RealsOf(name, levels)});
        }
    }
    // Left out, policies is passed on as None, which selects the whole table.
    d.policies = PolicyCodesOf(kw.contains("policies") ? py::object(kw["policies"]) : py::object(py::none()));
    d.optimize = kw.contains("optimize") && FlagOf("optimize", kw["optimize"]);
    return d;
}

Instance InstanceFromKeywords(const py::object& requirements, const py::kwargs& kw)
{
    // RefuseUnknown would let through scenario inputs that this function never reads, the run
    // length for one, so the accepted names are listed here. A keyword newly read below must be
    // added to them.
    for (const auto& [key, value] : kw) {
        const std::string name = py::cast<std::string>(key);
        if (name != "A" && name != "h" && name != "rule" && name != "spread")
            throw py::type_error("unexpected keyword argument '" + name + "'");
    }
    Instance instance;
    instance.requirements = RealsOf("requirements", requirements);
    instance.orderCost = RealInput(kw, Input::OrderCost);
    instance.holdingCost = RealInput(kw, Input::HoldingCost);
    instance.policy = kw.contains("rule") ? PolicyOf("rule", kw["rule"])
                                             : static_cast<int>(kPolicyWagnerWhitin);
    instance.spread = RealInput(kw, Input::Spread);
    return instance;
}

RunRepeats RepeatsFromKeywords(const py::kwargs& kw)
{
    // Keywords other than replications and precision are ignored, so kw may hold a command's full
    // set of arguments.
    RunRepeats repeats;
    if (kw.contains("replications"))
        repeats.replications = WholeOf("replications", kw["replications"]);
    // precision=None is the same as leaving it out: the target stays empty and replications keeps
    // what was set above.
    if (!kw.contains("precision") || kw["precision"].is_none())
        return repeats;
    const py::handle given = kw["precision"];
    // A string goes to PrecisionTargetOf, while a number is taken as a share: 0.01 means one
    // percent. A number such as 5 fails the range test, leaves the target empty and meets the
    // refusal below.
    if (py::isinstance<py::str>(given)) {
        repeats.precisionTarget = PrecisionTargetOf(py::cast<std::string>(given));
    } else if (const Real share = RealOf("precision", given); share > 0 && share <= 1) {
        repeats.precisionTarget = share;
    }
    if (!repeats.precisionTarget)
        NotA("precision", given, "share above 0 and up to 1, or a percentage such as \"1%\"");
    return repeats;
}
