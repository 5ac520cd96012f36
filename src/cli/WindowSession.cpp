/*
 * Runs a window command without a window: MemoryControls holds the texts and grids, and MainForm
 * reads and writes them. PrepareWindow is the common set-up, used before pressing a button, before
 * capturing a scenario file and before reading a scenario. RunWindowSession then calls the
 * command's handler and reports from the recorded writes, the form's charts and the model.
 * LoadScenarioFile works on the session alone and has to come before any of these to have an
 * effect.
 */
#include "cli/WindowSession.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "app/ExtendedText.h"
#include "app/PrecisionText.h"
#include "app/WindowCommands.h"
#include "app/WindowLayout.h"
#include "app/FieldReading.h"
#include "app/InputFields.h"
#include "app/ScenarioFileReading.h"
#include "model/Policies.h"
#include "batch/FileError.h"
#include "cli/CommandMonitor.h"
#include "core/Precision.h"
#include "sim/RunBatches.h"

namespace {

// Writes one line per field written, in order; the instance grid's result rows come as
// one line each, at the point where the command first wrote them.
void ReportWrites(const MemoryControls& controls, std::ostream& out)
{
    // Rows already printed, so that later writes to other columns of the same row add no second
    // line.
    std::set<int> rowsShown;
    for (const auto& write : controls.Writes()) {
        // The text is read now, after the command, so a field written twice gives two lines with
        // the same final text.
        if (const Field* field = std::get_if<Field>(&write.control)) {
            out << ControlOf(*field).caption << '\t' << controls.Text(*field) << '\n';
            continue;
        }
        // Leaves out writes to other grids and to rows 0 and 1 of the instance grid, and rows
        // already printed.
        if (std::get<Grid>(write.control) != Grid::Instance || write.row < 2 || rowsShown.contains(write.row))
            continue;
        // The command writes rows 2..4 column by column: show all three together.
        for (int row = write.row; row <= 4; ++row) {
            // A first write at row 2 prints rows 2, 3 and 4; the writes to rows 3 and 4 that
            // follow find them in the set.
            if (!rowsShown.insert(row).second)
                continue;
            out << controls.Cell(Grid::Instance, 0, row);
            for (int col = 1; col < controls.ColCount(Grid::Instance); ++col)
                out << '\t' << controls.Cell(Grid::Instance, col, row);
            out << '\n';
        }
    }
}

}  // namespace

void WriteTable(const std::string& name, const std::string& text)
{
    // Made absolute so that an error message names the full path, whatever the current directory.
    const std::string path = std::filesystem::absolute(name).lexically_normal().string();
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw FileErrorOf(errno, FileOperation::Write, path);
    // An existing file has been emptied by the open; an empty text leaves an empty file and counts
    // as written.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Saved before fclose, which may change errno.
    const int error = errno;
    // fclose stands first so that it runs even after a short write. It also flushes the buffer, so
    // a full disk may show only here; then errno is its own, otherwise the saved one is used.
    if (std::fclose(file) != 0 || !written)
        throw FileErrorOf(written ? errno : error, FileOperation::Write, path);
}

namespace {

void WriteTables(const WindowSession& session, const ChartData& charts)
{
    // A named table is skipped without a message when the command produced no such chart.
    if (!session.distributionFile.empty() && charts.distribution)
        WriteTable(session.distributionFile, DistributionTable(*charts.distribution));
    // Written even with no evaluations; a fill-rate target selects the columns.
    if (!session.evaluationsFile.empty())
        WriteTable(session.evaluationsFile,
                   EvaluationTable(charts.evaluations, charts.fillRateTarget ? EvaluationColumns::FillRate
                                                                             : EvaluationColumns::Cost));
    if (!session.planFile.empty() && charts.plan)
        WriteTable(session.planFile, PlanTable(*charts.plan));
}

}  // namespace

void PrepareWindow(const WindowSession& session, MemoryControls& controls, MainForm& form)
{
    // The sources and texts are in place before Initiate, and the grids are typed after it.
    form.SetDemandSource(session.demand);
    form.SetUnmetDemand(session.unmet);
    for (const auto& [field, text] : session.fields)
        controls.SetText(field, text);
    if (session.policyItem)
        controls.SetItemIndex(PolicyList::LongRun, *session.policyItem);
    if (session.ruleItem)
        controls.SetItemIndex(PolicyList::Instance, *session.ruleItem);
    form.Initiate();
    form.TypeGrids(session.pattern, session.requirements);
}

void LoadScenarioFile(WindowSession& session, const std::string& path)
{
    // The monitor lets a stop signal end a read that blocks, for example on a FIFO.
    CommandProgress progress;
    const CommandMonitor monitor(progress);
    const ScenarioText scenario = ReadScenarioFile(path, &progress);
    // Only the fields named in the file are replaced; others already in the session stay.
    for (const auto& [input, fieldText] : scenario.fields)
        session.fields[FieldOf(input)] = fieldText;
    if (scenario.policy)
        session.policyItem = PolicyOfCode(*scenario.policy)->listItem;
    if (scenario.rule)
        session.ruleItem = PolicyOfCode(*scenario.rule)->instanceListItem;
    // Unlike the fields, both grids are replaced outright: a file without a pattern clears one the
    // session had.
    session.pattern = scenario.pattern;
    session.requirements = scenario.requirements;
    // value_or keeps the session's choice where the file makes none.
    session.demand.uniforms = scenario.uniforms.value_or(session.demand.uniforms);
    session.demand.model = scenario.demandModel.value_or(session.demand.model);
    session.unmet = scenario.unmet.value_or(session.unmet);
    if (scenario.fillRateTarget)
        session.fillRateTarget = scenario.fillRateTarget;
}

std::string ScenarioFileOfSession(const WindowSession& session, ModelState& model)
{
    MemoryControls controls;
    MainForm form(model, controls);
    PrepareWindow(session, controls, form);
    ScenarioText scenario = CaptureScenario(controls);
    AddChoices(scenario, {session.demand, session.unmet, session.fillRateTarget});
    // Set after AddChoices, so the file text is made from the session's own source and model
    // whatever that call left there.
    scenario.uniforms = session.demand.uniforms;
    scenario.demandModel = session.demand.model;
    return ScenarioFileText(scenario);
}

SessionScenario ScenarioOfSession(const WindowSession& session, ModelState& model)
{
    MemoryControls controls;
    MainForm form(model, controls);
    PrepareWindow(session, controls, form);
    SessionScenario read{form.LongRunScenario(), std::nullopt};
    // A typed pattern has no generating shape, so the three fields are read only when the session
    // typed none.
    if (!session.pattern)
        read.generated = PatternShape{ReadWholeField(controls, Field::PatternLength),
                                      ReadRealField(controls, Field::MeanLevel), ReadRealField(controls, Field::Amplitude)};
    return read;
}

int RunWindowSession(const WindowSession& session, ModelState& model, std::ostream& out,
                     std::ostream& err)
{
    // The name must be that of a window command, since the lookup is dereferenced unchecked.
    const WindowCommand& command = *CommandNamed(session.command);
    MemoryControls controls;
    MainForm form(model, controls);
    CommandProgress progress;
    form.SetProgress(&progress);
    if (session.jobs)
        form.SetJobs(*session.jobs);
    form.SetNotes(&err);
    if (session.part)
        form.SetPart(*session.part);
    // Filled by the run only with intervals; the form holds a pointer to it, so it lives in this
    // scope until the results are printed.
    RunBatches batches;
    if (session.intervals)
        form.SetBatches(&batches);
    form.SetRunRepeats(session.repeats);
    form.SetFilePrecision(!session.filePrecisionFile.empty());
    form.SetFillRateTarget(session.fillRateTarget);
    bool pressed = false;
    try {
        PrepareWindow(session, controls, form);
        // Drops the writes made while setting up, so that the report shows only what the command
        // wrote.
        controls.ForgetWrites();
        pressed = true;
        {
            // The curve is computed inside this block because it runs for long too and shares the
            // progress; the monitor ends before the other tables are written.
            CommandMonitor monitor(command, progress, session.showProgress);
            (form.*command.handler)();
            if (!session.curveFile.empty())
                WriteTable(session.curveFile, CurveTable(CostCurveAround(form.LongRunScenario(), &progress)));
        }
        WriteTables(session, form.charts());
        if (!session.filePrecisionFile.empty())
            WriteTable(session.filePrecisionFile, form.FilePrecision());
    } catch (const CommandCancelled& e) {
        err << (form.Report().empty() ? e.what() : form.Report()) << '\n';
        return kCancelledStatus;
    } catch (const std::exception& e) {
        // After a failure in the command, what it wrote so far is still reported; a failure in the
        // set-up reports no fields.
        if (pressed)
            ReportWrites(controls, out);
        err << e.what() << '\n';
        return 1;
    }
    ReportWrites(controls, out);
    for (const std::string& note : form.DemandNotes())
        err << note << '\n';
    const std::optional<RepeatedRun>& repeated = form.LastRepeatedRun();
    // Repeated runs bring their own precision. Without them it comes from the batches, which are
    // empty without intervals, and is then neither printed nor passed on.
    const RunPrecision precision = repeated ? *repeated->result.precision : PrecisionOf(batches);
    if (repeated || session.intervals)
        out << PrecisionLines(precision);
    if (repeated && session.repeats.precisionTarget)
        out << PrecisionTargetLine(*repeated, *session.repeats.precisionTarget);
    if (session.extended)
        out << ExtendedLines(repeated ? repeated->result : LongRunResultOf(model),
                             repeated || session.intervals ? &precision : nullptr);
    if (session.showProgress && !form.Report().empty())
        err << form.Report() << '\n';
    return 0;
}
