// The extension module torix._torix: the typed core for Python. The package torix (torix/
// __init__.py) wraps it in result classes and DataFrames.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>

#include "batch/FileError.h"
#include "batch/InputFile.h"
#include "batch/RecordReader.h"
#include "batch/RunBatch.h"
#include "core/CostCurve.h"
#include "core/DemandWarnings.h"
#include "core/BatchRecords.h"
#include "core/ComparisonTable.h"
#include "core/Deterministic.h"
#include "core/FileCommands.h"
#include "core/LongRun.h"
#include "core/Sweep.h"
#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "model/Parameters.h"
#include "model/Policies.h"
#include "model/ServiceGoal.h"
#include "python/Cancellable.h"
#include "python/Keywords.h"
#include "python/Values.h"
#include "sim/FigureBatches.h"

namespace py = pybind11;

namespace {

const std::set<std::string> kProgress = {"progress"};

py::object ProgressOf(const py::kwargs& kw)
{
    return kw.contains("progress") ? py::reinterpret_borrow<py::object>(kw["progress"]) : py::none();
}

// A long-run command of scenario `s`, cancellable, with the progress the keywords name.
template <class Command>
auto ScenarioCommand(const Scenario& s, const py::kwargs& kw, Command command)
{
    decltype(command(s, nullptr)) result;
    RunCancellable([&](CommandProgress& progress) { result = command(s, &progress); }, ProgressOf(kw));
    return result;
}

// A command's result with the notes on the demand its scenario draws (core/DemandWarnings.h),
// which the package issues as warnings.
py::dict Noted(py::dict result, const std::vector<std::string>& notes)
{
    result["notes"] = notes;
    return result;
}

// The hooks of a run reporting to `progress` and keeping its batches in `batches`.
RunHooks KeepingBatches(CommandProgress* progress, FigureBatches& batches)
{
    RunHooks hooks(progress);
    hooks.batches = &batches;
    return hooks;
}

// Run, with replications and a precision target when asked (core/Replications.h).
py::dict RunCommand(const py::kwargs& kw)
{
    std::set<std::string> extra = kProgress;
    extra.insert(kRepeatWords.begin(), kRepeatWords.end());
    const Scenario s = ScenarioFromKeywords(kw, extra);
    const RunRepeats repeats = RepeatsFromKeywords(kw);
    RepeatedRun run;
    RunCancellable(
        [&](CommandProgress& p) {
            FigureBatches batches;
            run = RunRepeated(s, repeats, KeepingBatches(&p, batches));
        },
        ProgressOf(kw));
    py::dict d = LongRunDict(run.result);
    d["run_length"] = run.runLength;
    d["target_met"] = run.targetMet ? py::cast(*run.targetMet) : py::none();
    return Noted(d, DemandWarningTexts(s));
}

py::dict TransientCommand(const py::kwargs& kw)
{
    const Scenario s = ScenarioFromKeywords(kw, kProgress);
    return Noted(LongRunDict(ScenarioCommand(s, kw, [](const Scenario& s, CommandProgress* p) {
                     FigureBatches batches;
                     return Transient(s, KeepingBatches(p, batches));
                 })),
                 DemandWarningTexts(s));
}

// service=("fill-rate", TARGET): the fill-rate target Optimize seeks instead of the cost
// (ValueError for another measure or form); none when not given.
std::optional<Real> FillRateTargetOf(const py::kwargs& kw)
{
    if (!kw.contains("service") || kw["service"].is_none())
        return std::nullopt;
    const std::string fillRate(kServiceOption.NameOf(ServiceGoal::FillRate));
    std::pair<std::string, Real> service;
    try {
        service = py::cast<std::pair<std::string, Real>>(kw["service"]);
    } catch (const py::cast_error&) {
        throw py::type_error("service: expected (\"" + fillRate + "\", TARGET)");
    }
    if (service.first != fillRate)
        throw py::value_error("service: the measure is \"" + fillRate + "\", not \"" + service.first + "\"");
    return service.second;
}

// Optimize, or with service=("fill-rate", TARGET) the fill-rate search; its evaluations then
// carry their fill rates.
py::dict OptimizeCommand(const py::kwargs& kw)
{
    std::set<std::string> extra = kProgress;
    extra.insert("service");
    const Scenario s = ScenarioFromKeywords(kw, extra);
    const std::optional<Real> target = FillRateTargetOf(kw);
    OptimizedRun o;
    RunCancellable(
        [&](CommandProgress& p) {
            FigureBatches batches;
            o = target ? OptimizeFillRate(s, *target, KeepingBatches(&p, batches))
                       : Optimize(s, KeepingBatches(&p, batches));
        },
        ProgressOf(kw));
    // The run's own safety stock: the fill-rate search's is the one it found; Optimize's run
    // is its last evaluation (for (s,S) it reports another, net of the undershoot).
    Scenario ran = s;
    ran.safetyStock = target ? o.safetyStock : o.evaluations.back().safetyStock;
    py::dict d;
    d["safety_stock"] = Extended(o.safetyStock);
    d["run_safety_stock"] = Extended(ran.safetyStock);
    d["inputs"] = InputsDict(ran);
    d["result"] = LongRunDict(o.result);
    py::list evaluations;
    for (const Evaluation& e : o.evaluations) {
        py::dict evaluation = EvaluationDict(e);
        if (target)
            evaluation["fill_rate"] = Extended(e.fillRate);
        evaluations.append(evaluation);
    }
    d["evaluations"] = evaluations;
    return Noted(d, DemandWarningTexts(s));
}

py::dict SearchSpreadCommand(const py::kwargs& kw)
{
    const Scenario s = ScenarioFromKeywords(kw, kProgress);
    const SearchedSpread found =
        ScenarioCommand(s, kw, [](const Scenario& s, CommandProgress* p) { return SearchSpread(s, p); });
    Scenario ran = s;
    ran.policy = kPolicySs;
    ran.spread = found.spread;
    ran.safetyStock = found.safetyStock;
    py::dict d;
    d["spread"] = Extended(found.spread);
    d["safety_stock"] = Extended(found.reportedSafetyStock);
    d["run_safety_stock"] = Extended(found.safetyStock);
    d["inputs"] = InputsDict(ran);
    d["result"] = LongRunDict(found.result);
    return Noted(d, DemandWarningTexts(s));
}

// The policies on the same demand: the tab-separated table of torix-cli compare --table.
py::dict CompareCommand(const py::object& names, const py::object& optimizeFlag, const py::kwargs& kw)
{
    const bool optimize = FlagOf("optimize", optimizeFlag);
    const Scenario s = ScenarioFromKeywords(kw, kProgress);
    const std::vector<int> policies = PolicyCodesOf(names);
    const CompareAt at = optimize ? CompareAt::FractileSafetyStock : CompareAt::ScenarioSafetyStock;
    std::string table;
    RunCancellable([&](CommandProgress& p) { table = ComparisonTsv(ComparePolicies(s, policies, at, &p)); },
                   ProgressOf(kw));
    py::dict d;
    d["table"] = table;
    return Noted(d, DemandWarningTexts(s));
}

py::dict EoqCommand(const py::kwargs& kw)
{
    const EconomicSpreads e = Eoq(ScenarioFromKeywords(kw));
    py::dict d;
    d["spread"] = Extended(e.spread);
    d["time_spread"] = Extended(e.timeSpread);
    return d;
}

py::dict InstanceCommand(const py::object& requirements, const py::kwargs& kw)
{
    return PlanDict(RunInstance(InstanceFromKeywords(requirements, kw)));
}

int FileCommand(FileCommandKind kind, const std::string& input, const std::string& output,
                const py::object& runLength, const py::object& jobs, const py::object& progress, const py::kwargs& kw)
{
    FileCommandSettings settings{input, output, WholeOf(std::string(ParameterOf(Input::RunLength).keyword), runLength),
                                 WholeOf("jobs", jobs)};
    SetRecordDemand(settings, kw);
    int records = 0;
    RunCancellable([&](CommandProgress& p) { records = RunFileCommand(kind, settings, &p); }, progress);
    return records;
}

// The curve's points as rows of a table, with the index of the fractile and lowest points.
py::dict CostCurveCommand(const py::kwargs& kw)
{
    const Scenario s = ScenarioFromKeywords(kw, kProgress);
    const CostCurve curve =
        ScenarioCommand(s, kw, [](const Scenario& s, CommandProgress* p) { return CostCurveAround(s, p); });
    py::list points;
    for (const CostCurvePoint& point : curve.points) {
        py::dict row = LongRunDict(point.result);
        row.attr("pop")("levels");
        row.attr("pop")("counts");
        row["safety_stock"] = Extended(point.reportedSafetyStock);
        row["run_safety_stock"] = Extended(point.safetyStock);
        Scenario ran = s;
        ran.safetyStock = point.safetyStock;
        row["inputs"] = InputsDict(ran);
        points.append(row);
    }
    py::dict d;
    d["fractile_safety_stock"] = Extended(curve.fractileSafetyStock);
    d["fractile"] = curve.fractile;
    d["lowest"] = curve.lowest;
    d["points"] = points;
    return Noted(d, DemandWarningTexts(s));
}

// A row of a frame: the run's inputs (Values.h RowInputsDict), its safety stock as reported
// and as run, and its figures (no distribution).
py::dict FrameRow(const Scenario& ran, Real reportedSafetyStock, const LongRunResult& result)
{
    const py::dict inputs = RowInputsDict(ran);
    py::dict d;
    d["policy"] = inputs["policy"];
    d["safety_stock"] = Extended(reportedSafetyStock);
    d["run_safety_stock"] = Extended(ran.safetyStock);
    for (const auto& [keyword, value] : inputs)
        if (!d.contains(keyword))
            d[keyword] = value;
    py::dict figures = LongRunDict(result);
    figures.attr("pop")("levels");
    figures.attr("pop")("counts");
    d.attr("update")(figures);
    return d;
}

// The rows of a sweep: the levels by keyword, then the row of each run (FrameRow).
py::dict SweepCommand(const py::object& jobsGiven, const py::kwargs& kw)
{
    const int jobs = WholeOf("jobs", jobsGiven);
    CheckJobs(jobs);
    const SweepDesign design = SweepDesignFromKeywords(kw, kProgress);
    std::vector<SweepRow> rows;
    RunCancellable([&](CommandProgress& p) { rows = Sweep(design, jobs, &p); }, ProgressOf(kw));
    py::list out;
    for (const SweepRow& row : rows) {
        py::dict d;
        for (std::size_t k = 0; k < design.factors.size(); ++k)
            d[py::str(std::string(ParameterOf(design.factors[k].input).keyword))] = Extended(row.levels[k]);
        Scenario ran = DesignPoint(design, row.levels);
        ran.policy = row.policy;
        ran.safetyStock = row.runSafetyStock;
        d.attr("update")(FrameRow(ran, row.safetyStock, row.result));
        out.append(d);
    }
    py::dict d;
    d["rows"] = out;
    return Noted(d, SweepDemandNotes(design, rows));
}

// The records of a batch input file, read as torix-cli batch reads them (its messages on a bad
// record), each as the fields torix.batch takes. A record whose N is out of range has no
// pattern to give: it fails with the bounds' message.
py::list ReadBatchCommand(const std::string& path)
{
    std::vector<BatchRecord> records;
    {
        const FaultScope faults;
        const InputFile file(path);
        RecordReader reader(file);
        for (int n = 1; !reader.AtEnd(); ++n) {
            reader.BeginRecord(n);
            records.push_back(ReadBatchRecord(reader));
            try {
                CheckPatternLength(records.back().patternLength);
            } catch (...) {
                RethrowWithPlace(records.back().place);
            }
        }
    }
    py::list out;
    for (const BatchRecord& r : records) {
        py::dict d;
        d["policy"] = std::string(PolicyOfCode(r.policyCode)->name);
        d["safety_stock"] = Extended(r.safetyStock);
        d["A"] = Extended(r.orderCost);
        d["h"] = Extended(r.holdingCost);
        d["p"] = Extended(r.penaltyCost);
        d["L"] = r.leadTime;
        d["T"] = r.horizon;
        d["sigma"] = Extended(r.forecastErrorSD);
        d["pattern"] = ExtendedArray(r.demand);
        out.append(d);
    }
    return out;
}

// torix.batch: each row (a mapping, `labels` naming them in messages) run as torix-cli batch
// runs its record, the frame rows of the runs in their order.
py::list BatchCommand(const py::list& rows, const py::list& labels, const py::object& runLengthGiven,
                      const py::object& jobsGiven, const py::object& progress, const py::kwargs& kw)
{
    const int runLength = WholeOf(std::string(ParameterOf(Input::RunLength).keyword), runLengthGiven);
    const int jobs = WholeOf("jobs", jobsGiven);
    FileCommandSettings source;
    SetRecordDemand(source, kw);
    std::vector<BatchRecord> records;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "batch: row " + std::string(py::str(labels[i]));
        records.push_back(BatchRecordFromRow(rows[i], where, runLength));
        records.back().place = {where, 0, static_cast<int>(i) + 1};
    }
    std::vector<BatchRecordRun> runs;
    RunCancellable(
        [&](CommandProgress& p) { runs = RunBatchRecords(records, runLength, source.demand, source.unmet, jobs, &p); },
        progress);
    py::list out;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const BatchRecord& r = records[i];
        Scenario ran = r.ScenarioOf(r.demand, runLength, source.demand, source.unmet);
        ran.policy = r.policyCode;
        ran.safetyStock = r.safetyStock;
        ran.spread = runs[i].spread;
        out.append(FrameRow(ran, ran.safetyStock, runs[i].result));
    }
    return out;
}

// The table of inputs, for the package's docstrings and its stub.
py::list ParameterRows()
{
    py::list rows;
    for (const Parameter& p : kParameters) {
        if (p.kind == ValueKind::FileName)
            continue;
        py::dict row;
        row["keyword"] = std::string(p.keyword);
        row["caption"] = std::string(p.caption);
        row["whole"] = p.kind == ValueKind::WholeNumber;
        row["default"] = std::string(p.defaultText);
        row["help"] = std::string(p.help);
        rows.append(row);
    }
    return rows;
}

void RegisterErrors()
{
    py::register_exception_translator([](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const RangeError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const ArithmeticError& e) {
            PyObject* type = e.fault() == ArithmeticFault::DivisionByZero ? PyExc_ZeroDivisionError
                             : e.fault() == ArithmeticFault::Overflow     ? PyExc_OverflowError
                                                                          : PyExc_FloatingPointError;
            PyErr_SetString(type, e.what());
        } catch (const FileError& e) {
            PyErr_SetString(PyExc_OSError, e.what());
        } catch (const CommandCancelled& e) {
            PyErr_SetString(PyExc_KeyboardInterrupt, e.what());
        }
    });
}

}  // namespace

PYBIND11_MODULE(_torix, m)
{
    m.doc() = "The typed core of TORIX; use the package torix.";
    RegisterErrors();
    py::enum_<FileCommandKind>(m, "FileCommandKind")
        .value("RUN_BATCH", FileCommandKind::RunBatch)
        .value("RUN_FROM_INPUT", FileCommandKind::RunFromInput)
        .value("OPT_FROM_PARTIAL_INPUT", FileCommandKind::OptFromPartialInput);
    m.def("run", &RunCommand);
    m.def("transient", &TransientCommand);
    m.def("optimize", &OptimizeCommand);
    m.def("search_spread", &SearchSpreadCommand);
    m.def("compare", &CompareCommand, py::arg("policies"), py::arg("optimize"));
    m.def("eoq", &EoqCommand);
    m.def("instance", &InstanceCommand, py::arg("requirements"));
    m.def("run_file", &FileCommand, py::arg("kind"), py::arg("input"), py::arg("output"), py::arg("run_length"),
          py::arg("jobs"), py::arg("progress") = py::none());
    m.def("sweep", &SweepCommand, py::arg("jobs"));
    m.def("cost_curve", &CostCurveCommand);
    m.def("parameters", &ParameterRows);
    m.def("read_batch", &ReadBatchCommand, py::arg("path"));
    m.def("batch", &BatchCommand, py::arg("rows"), py::arg("labels"), py::arg("run_length"), py::arg("jobs"),
          py::arg("progress") = py::none());
    m.def("figures", &FigureRows);
    m.def("policies", [] {
        std::vector<std::string> names;
        for (const Policy& p : kPolicies)
            names.emplace_back(p.name);
        return names;
    });
    m.def("max_jobs", [] { return kMaxJobs; });
    // For the benchmark beside Python's calls: seconds of one default Run called from C++,
    // keeping its batches as torix.run does.
    m.def("_time_core_run", [] {
        const Scenario s = DefaultScenario();
        py::gil_scoped_release released;
        const auto start = std::chrono::steady_clock::now();
        FigureBatches batches;
        Run(s, KeepingBatches(nullptr, batches));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
}
