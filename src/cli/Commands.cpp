/*
 * Runs one command and prints its result, keeping the computing apart from the printing.
 * RunCommand has Compute fill an Outcome; Compute checks the table names, starts the monitor and
 * hands over to the function for that command, which reads its inputs, calls the core and stores
 * lines, notes or JSON values. Tables are written during that step, so one sent to standard output
 * comes before the result lines. The Outcome belongs to RunCommand, so whatever was stored before
 * an exception can still be reported.
 */
#include "cli/Commands.h"

#include <filesystem>
#include <iostream>

#include "app/ChartData.h"
#include "app/ExtendedText.h"
#include "app/ModelChoices.h"
#include "app/PrecisionText.h"
#include "app/WindowCommands.h"
#include "app/WindowLayout.h"
#include "batch/FileError.h"
#include "batch/FileReplacement.h"
#include "cli/CommandMonitor.h"
#include "cli/JsonOutput.h"
#include "core/CostCurve.h"
#include "core/DemandWarnings.h"
#include "core/Figures.h"
#include "core/FileCommands.h"
#include "core/LongRun.h"
#include "core/Precision.h"
#include "model/InputReader.h"
#include "sim/FigureBatches.h"

namespace {

// What a command gives back to print: its lines (or JSON), what follows them, its notes.
struct Outcome {
    std::string lines;       // the result fields, in the order the window writes them
    std::string after;       // the precision and extended lines
    std::vector<std::string> notes;
    JsonReport json;
    std::string report;      // a file command's "N records written to PATH"
};

void AddLine(std::string& lines, std::string_view caption, const std::string& text)
{
    lines.append(caption).append("\t").append(text).append("\n");
}

std::string CaptionOf(Field field)
{
    return std::string(ControlOf(field).caption);
}

std::string FigureLines(const LongRunResult& r)
{
    std::string lines;
    for (const Figure f : kShownFigures)
        AddLine(lines, NameOf(f).caption, ShownText(f, r));
    return lines;
}

RunHooks HooksOf(const CommandRequest& request, CommandProgress& progress, FigureBatches& batches)
{
    RunHooks hooks(&progress);
    hooks.drawAhead = request.jobs > 1;
    // The hooks hold a pointer to the caller's `batches`, which must therefore outlive the run
    // they are passed to.
    hooks.batches = &batches;
    return hooks;
}

// The precision and extended lines after a run's: the precision with --intervals (or always
// for replications and a precision target), the fill rate with --extended.
std::string AfterLines(const CommandRequest& request, const LongRunResult& r, bool repeated,
                       const std::optional<Real>& precisionTarget, const RepeatedRun* run)
{
    std::string lines;
    const bool precise = repeated || request.intervals;
    // The precision is dereferenced without a test: the result passed in must have one whenever
    // the run is repeated or intervals are asked for.
    if (precise)
        lines += PrecisionLines(*r.precision);
    // ComputeOptimize passes a null `run`. It is not touched there, because that call also passes
    // `repeated` as false.
    if (repeated && precisionTarget)
        lines += PrecisionTargetLine(*run, *precisionTarget);
    // The precision goes along only when its lines were printed above; otherwise ExtendedLines
    // gets null.
    if (request.extended)
        lines += ExtendedLines(r, precise ? &*r.precision : nullptr);
    return lines;
}

void WriteDistribution(const CommandRequest& request, const LongRunResult& r)
{
    if (request.distributionFile.empty())
        return;
    DistributionChart chart;
    // Assigns only the base part of the chart; whatever DistributionChart adds to it stays as
    // constructed.
    static_cast<NetStockDistribution&>(chart) = r.distribution;
    WriteTable(request.distributionFile, DistributionTable(chart));
}

void ComputeRun(const CommandRequest& request, CommandProgress& progress, Outcome& o)
{
    const Scenario s = LongRunScenarioOf(request.inputs);
    o.notes = DemandWarningTexts(s);
    FigureBatches batches;
    const RepeatedRun run = RunRepeated(s, request.repeats, HooksOf(request, progress, batches));
    const bool repeated = !request.repeats.Plain();
    o.lines = FigureLines(run.result);
    // The length gets a line only when a repeated run ended with another one than was asked for:
    // with 1000 asked and 4000 used, the line says 4000.
    if (repeated && run.runLength != s.runLength)
        AddLine(o.lines, ParameterOf(Input::RunLength).caption, std::to_string(run.runLength));
    o.after = AfterLines(request, run.result, repeated, request.repeats.precisionTarget, &run);
    o.json.command = "run";
    o.json.scenario = s;
    o.json.result = run.result;
    o.json.runLength = run.runLength;
    WriteDistribution(request, run.result);
}

void ComputeOptimize(const CommandRequest& request, CommandProgress& progress, Outcome& o)
{
    const Scenario s = LongRunScenarioOf(request.inputs);
    o.notes = DemandWarningTexts(s);
    const std::optional<Real> target = request.inputs.texts.fillRateTarget;
    FigureBatches batches;
    const RunHooks hooks = HooksOf(request, progress, batches);
    // A fill-rate target replaces the search for the lowest cost, and the columns of the
    // evaluation table below follow the same choice.
    const OptimizedRun best = target ? OptimizeFillRate(s, *target, hooks) : Optimize(s, hooks);
    AddLine(o.lines, ParameterOf(Input::SafetyStock).caption, TwoDecimalsText(best.safetyStock));
    o.lines += FigureLines(best.result);
    o.after = AfterLines(request, best.result, false, std::nullopt, nullptr);
    o.json.command = "optimize";
    o.json.scenario = s;
    o.json.result = best.result;
    o.json.safetyStock = best.safetyStock;
    // The cost optimum's run is its last; the fill-rate search reports its run's own.
    o.json.runSafetyStock = target || best.evaluations.empty() ? best.safetyStock : best.evaluations.back().safetyStock;
    o.json.evaluations = best.evaluations;
    // The curve gets hooks of its own with the progress alone: a stop request still reaches it,
    // but its runs add nothing to `batches`.
    if (!request.curveFile.empty())
        WriteTable(request.curveFile, CurveTable(CostCurveAround(s, RunHooks(&progress))));
    WriteDistribution(request, best.result);
    if (!request.evaluationsFile.empty())
        WriteTable(request.evaluationsFile,
                   EvaluationTable(best.evaluations, target ? EvaluationColumns::FillRate : EvaluationColumns::Cost));
}

void ComputeEoq(const CommandRequest& request, Outcome& o)
{
    const EconomicSpreads spreads = Eoq(EoqScenarioOf(request.inputs));
    AddLine(o.lines, CaptionOf(Field::Spread), TwoDecimalsText(spreads.spread));
    AddLine(o.lines, CaptionOf(Field::TimeSpread), TwoDecimalsText(spreads.timeSpread));
    o.json.command = "eoq";
    o.json.spreads = spreads;
}

// The instance's EOQ cost first, as the window shows it before it plans, then the plan's rows
// and costs.
void ComputeInstance(const CommandRequest& request, Outcome& o)
{
    const Instance instance = InstanceOf(request.inputs);
    AddLine(o.lines, CaptionOf(Field::EoqCost), TwoDecimalsText(InstanceEoqCost(instance)));
    // If planning throws, the EOQ cost line is already in o.lines, and RunCommand prints it before
    // the error message.
    const InstancePlan plan = RunInstance(instance);
    const std::vector<Real>* rows[] = {&plan.orders, &plan.startStock, &plan.endStock};
    for (std::size_t row = 0; row < 3; ++row) {
        // The first two labels belong to rows that are not printed here, so orders take label 2,
        // the starting stock label 3 and the ending stock label 4.
        o.lines.append(kInstanceRowLabels[row + 2]);
        for (const Real x : *rows[row])
            o.lines.append("\t").append(TwoDecimalsText(x));
        o.lines.append("\n");
    }
    AddLine(o.lines, CaptionOf(Field::PlanTotalCost), TwoDecimalsText(plan.totalCost));
    AddLine(o.lines, CaptionOf(Field::PlanHoldingCost), TwoDecimalsText(plan.holdingCost));
    AddLine(o.lines, CaptionOf(Field::PlanOrderCost), TwoDecimalsText(plan.orderCost));
    o.json.command = "instance";
    o.json.instance = instance;
    o.json.plan = plan;
    if (!request.planFile.empty())
        WriteTable(request.planFile, PlanTable(plan));
}

FileCommandSettings FileSettingsOf(const CommandRequest& request, std::ostream& err)
{
    const std::map<Input, std::string>& texts = request.inputs.texts.fields;
    const ModelChoices choices = ChoicesOf(request.inputs.texts);
    // The values are matched by position, so their order must follow that of FileCommandSettings.
    // `err` is kept as a pointer and must outlive the settings.
    return {AbsoluteFileName(texts.at(Input::InputFile)), AbsoluteFileName(texts.at(Input::OutputFile)),
            ReadWhole(Input::RunLength, texts.at(Input::RunLength), Door::CommandLine),
            request.jobs, request.part, &err, choices.demand, choices.unmet};
}

void ComputeFileCommand(const CommandRequest& request, FileCommandKind kind, CommandProgress& progress, Outcome& o,
                 std::ostream& err)
{
    FileCommandSettings settings = FileSettingsOf(request, err);
    FilePrecisionTable table;
    // Set only when the table is wanted. The callback holds `table` by reference and adds to it as
    // figures are measured, so its text is taken after RunFileCommand has returned.
    if (!request.filePrecisionFile.empty())
        settings.measured = [&table](int record, int policyCode, const FigureBatches& batches) {
            table.Add(record, policyCode, PrecisionOf(batches));
        };
    // The report counts the difference from this starting value: if the count goes from 5 to 12,
    // it says 7 records.
    const int before = progress.Read().recordsDone;
    bool created = false;
    settings.created = [&created] { created = true; };
    try {
        RunFileCommand(kind, settings, &progress);
    } catch (const CommandCancelled&) {
        // Built before the exception goes on, because RunCommand prints this report in place of
        // the exception's own text.
        o.report = "Cancelled: " + WrittenText(progress.Read().recordsDone - before, settings, created);
        throw;
    }
    o.report = WrittenText(progress.Read().recordsDone - before, settings, created);
    // Reached only when the command ran to its end: one that was stopped or failed writes no
    // precision table.
    if (!request.filePrecisionFile.empty())
        WriteTable(request.filePrecisionFile, table.Text());
}

void Compute(const CommandRequest& request, const WindowCommand& command, CommandProgress& progress, Outcome& o,
             std::ostream& err)
{
    // Every name given is checked, even for a table this command does not write, so a bad name
    // fails before a long computation rather than after it.
    for (const std::string* table : {&request.distributionFile, &request.evaluationsFile, &request.curveFile,
                                     &request.planFile, &request.filePrecisionFile})
        if (!table->empty())
            CheckTableName(*table);
    // Lives until Compute returns or throws. Its destructor joins the watching thread and clears
    // the progress line, so RunCommand prints after both are gone.
    const CommandMonitor monitor(command, progress, request.showProgress);
    if (command.file)
        ComputeFileCommand(request, *command.file, progress, o, err);
    else if (request.command == "run")
        ComputeRun(request, progress, o);
    else if (request.command == "optimize")
        ComputeOptimize(request, progress, o);
    else if (request.command == "eoq")
        ComputeEoq(request, o);
    else if (request.command == "instance")
        ComputeInstance(request, o);
}

// A table's file as messages name it.
std::string TablePath(const std::string& name)
{
    // From /tmp/a, the name ../b.tsv becomes /tmp/b.tsv. The ".." is resolved on the text alone,
    // without following links.
    return std::filesystem::absolute(name).lexically_normal().string();
}

}  // namespace

void WriteTable(const std::string& name, const std::string& text)
{
    if (name == kStandardOutputName) {
        // The flush brings a failed write to light here, while it can still become an error and a
        // failing exit status.
        if (!(std::cout << text << std::flush))
            throw FileError(FileFault::WriteError, ": standard output");
        return;
    }
    // A table is written once its command's work is done, in one go: there is nothing left to stop.
    const CommandProgress unstoppable;
    ReplaceFile(TablePath(name), text, unstoppable);
}

void CheckTableName(const std::string& name)
{
    // Called only for its refusal; the result is dropped. Standard output has no file to check.
    if (name != kStandardOutputName)
        ReplacedFile(TablePath(name));
}

int RunCommand(const CommandRequest& request, std::ostream& out, std::ostream& err)
{
    // The name must be one that CommandNamed knows, since its result is dereferenced without a
    // test.
    const WindowCommand& command = *CommandNamed(request.command);
    CommandProgress progress;
    Outcome o;
    try {
        Compute(request, command, progress, o, err);
    } catch (const CommandCancelled& e) {
        // Only file commands fill the report, so the others fall back to the exception's text.
        err << (o.report.empty() ? e.what() : o.report) << '\n';
        return kCancelledStatus;
    } catch (const std::exception& e) {
        // With the monitor gone, stop signals that are still blocked would go unheeded, so they
        // are given back their effect before output that may stall.
        EndOnStopSignals();
        out << o.lines;  // what the window showed before the failure
        err << e.what() << '\n';
        return 1;
    }
    EndOnStopSignals();  // the work is done: a stop now only cuts the output short
    for (const std::string& note : o.notes)
        err << note << '\n';
    if (request.json) {
        // The notes then go out twice, on err above and inside the object, so a program that reads
        // only `out` gets them too.
        o.json.notes = o.notes;
        out << JsonText(o.json);
        return 0;
    }
    out << o.lines << o.after;
    // The count of a finished file command is shown only along with progress, while a cancelled
    // one reports it in any case.
    if (request.showProgress && !o.report.empty())
        err << o.report << '\n';
    return 0;
}
