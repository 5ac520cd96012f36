#pragma once
// The main window's commands, written against the control layer so that the Qt window
// and the command-line tool run the same code. Each handler reads the fields it needs
// at the moment it runs into the values of the typed core (a scenario, an instance),
// calls the core on the window's model state and writes the results into fields.
// A handler that fails throws (a field's text, ArithmeticError, RangeError, a file
// error); fields and model values written before the failure keep their new values. A
// handler stopped through its progress object throws CommandCancelled.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ChartData.h"
#include "app/Controls.h"
#include "app/ModelChoices.h"
#include "app/ScenarioFile.h"
#include "batch/FileCommandSettings.h"
#include "core/FileCommands.h"
#include "core/Replications.h"
#include "core/Results.h"
#include "model/CommandProgress.h"
#include "model/ModelState.h"
#include "model/Scenario.h"
#include "sim/RunHooks.h"

class MainForm {
public:
    MainForm(ModelState& model, Controls& controls) : m_(model), ui_(controls) {}

    // Demand pattern set-up
    void Initiate();        // window created; focus leaves N or mu
    void ModifyInstance();  // focus leaves T
    void SignalNoise();     // focus leaves the pattern grid

    // Typing into the grids as a user would once the window is set up: the pattern's
    // values (then the signal figures and the instance row follow it, as on leaving the
    // grid and T), then the instance's requirements; a grid given none is left as it is.
    void TypeGrids(const std::optional<std::vector<std::string>>& pattern,
                   const std::optional<std::vector<std::string>>& requirements);
    // A scenario file opened: its field texts and policies, its choices (those it leaves out
    // at their defaults), the window set up again (Initiate) and its grids typed in
    // (TypeGrids).
    void ShowScenario(const ScenarioText& scenario);

    // The buttons' commands (WindowCommands lists which button runs which).
    void Run();                // long run at the safety stock given
    void CalculateEoq();       // the spread S-s from the EOQ
    void Optimize();           // cost-optimal safety stock
    void RunInstance();        // the deterministic instance's plan
    void OptimizeTransient();  // Transient optimization (a hidden button)
    // The cost at the safety stocks around the fractile value (core/CostCurve.h), read as
    // Optimize reads its inputs, into the charts alone (no field changes). The cost chart
    // keeps the last Optimize's evaluations only when they were made on the same inputs,
    // and an Optimize keeps the curve only then.
    void CalculateCostCurve();

    // File-driven commands: the input file, result file and run-length fields. A relative
    // file name is taken from the current directory; messages name the absolute path.
    // When one ends, or is stopped, Report() says how many records it wrote where.
    void RunBatch();
    void RunFromInput();         // a hidden button
    void OptFromPartialInput();  // a hidden button
    // Throws what the file command refuses with the window's choices before it opens any
    // file (RefuseUnrunnable), and what it fails on in the run-length field.
    void RefuseUnrunnable(FileCommandKind command) const;

    // The inputs of Run as a record of a Run batch input file (batch/RunBatch.cpp reads
    // it): the selected policy's tag, then the safety stock, A, h, p, L, T, sigma, N and
    // the N values of the pattern grid, each as its text, without the blanks around it,
    // separated by blanks; no line end. Fails as Run does on a text that is not a number
    // or a value out of bounds.
    std::string BatchRecord() const;

    // Records of the file-driven commands computed at once (1..kMaxJobs); all cores by
    // default, up to kMaxJobs. With more than one, Run, Optimize and the transient run draw
    // their demand ahead on a second thread (RunHooks::drawAhead).
    void SetJobs(int jobs) { jobs_ = jobs; }
    int Jobs() const { return jobs_; }
    // Where the file-driven commands say how they run when that differs from what was
    // asked (fewer threads than jobs); nowhere by default.
    void SetNotes(std::ostream* notes) { notes_ = notes; }
    // Makes the file-driven commands compute one part of their records into a part file
    // (the command-line tool's --part); the window always computes them all.
    void SetPart(PartOfSplit part) { part_ = part; }
    // Makes the file-driven commands keep the precision of every figure they write, as a
    // table (app/PrecisionText.h: FilePrecisionTable) that FilePrecision() gives afterwards.
    void SetFilePrecision(bool keep) { keepFilePrecision_ = keep; }
    const std::string& FilePrecision() const { return filePrecision_; }

    // How many replications Run makes and the precision it seeks (one run by default:
    // core/Replications.h).
    void SetRunRepeats(const RunRepeats& repeats) { repeats_ = repeats; }
    // What the last Run made of them, when they asked for more than one plain run.
    const std::optional<RepeatedRun>& LastRepeatedRun() const { return repeated_; }

    // The choices beside the fields (app/ModelChoices.h), the defaults unless set, in parts:
    // where the demand of Run, Optimize and the file commands comes from; what Run, Optimize
    // and the file commands do with demand the stock cannot meet; what Optimize seeks, the cost-optimal
    // safety stock (no target) or the smallest one whose fill rate reaches the target
    // (core/LongRun.h, OptimizeFillRateOn).
    const ModelChoices& Choices() const { return choices_; }
    void SetChoices(const ModelChoices& choices) { choices_ = choices; }
    void SetDemandSource(const DemandSource& source) { choices_.demand = source; }
    void SetUnmetDemand(UnmetDemand unmet) { choices_.unmet = unmet; }
    void SetFillRateTarget(std::optional<Real> target) { choices_.fillRateTarget = target; }

    // Where the commands report their progress and look for a stop (nullptr: nowhere).
    void SetProgress(CommandProgress* progress) { progress_ = progress; }
    // Where Run, Optimize and the transient run keep the batches of their figures, for
    // their precision (core/Precision.h; nullptr: nowhere, as the window runs).
    void SetBatches(FigureBatches* batches) { batches_ = batches; }

    // The scenario Run would run, read from the fields and the grid as Run reads them.
    Scenario LongRunScenario() const { return ReadLongRunScenario(SafetyStockField::Read); }

    // What the charts show, as the commands so far have left it.
    ChartData& charts() { return charts_; }
    const ChartData& charts() const { return charts_; }

    // What the last file command said on ending: "N records written to PATH".
    const std::string& Report() const { return report_; }
    // Where the demand of the last Run or Optimize was not drawn as its inputs ask, one
    // line each (core/DemandWarnings.h); none otherwise.
    const std::vector<std::string>& DemandNotes() const { return demandNotes_; }

    ModelState& model() { return m_; }
    const ModelState& model() const { return m_; }
    Controls& controls() { return ui_; }
    const Controls& controls() const { return ui_; }

private:
    std::vector<Real> ReadPattern(int n) const;  // the grid's first n values
    void ReadPatternGrid();                      // PatternLength values into the model
    int SelectedPolicy(PolicyList list) const;   // its code; -1 for none
    // Run and Optimize: the cost, demand, supply and control fields, then the pattern once
    // the bounds have passed, and the selected policy.
    enum class SafetyStockField { Read, Ignored };
    Scenario ReadLongRunScenario(SafetyStockField safetyStock) const;
    // ReadLongRunScenario, with the notes on its demand kept for DemandNotes.
    Scenario ReadNotedScenario(SafetyStockField safetyStock);
    void ShowPolicyResults(const LongRunResult& r);
    // The net-stock distribution of the run the model holds, with the choices it ran with.
    void ChartDistribution(const ModelChoices& choices);
    // The cost chart's runs are now on `s`: what they showed on other inputs goes.
    void KeepCostChartOn(const Scenario& s);
    void RunFileDriven(FileCommandKind command);

    ModelState& m_;
    Controls& ui_;
    int jobs_ = DefaultJobs();
    std::ostream* notes_ = nullptr;
    std::optional<PartOfSplit> part_;
    CommandProgress* progress_ = nullptr;
    FigureBatches* batches_ = nullptr;
    ModelChoices choices_;
    RunRepeats repeats_;
    std::optional<RepeatedRun> repeated_;
    ChartData charts_;
    std::string report_;
    bool keepFilePrecision_ = false;
    std::string filePrecision_;
    std::vector<std::string> demandNotes_;

    // The hooks of the window commands' runs: `progress`, the batches, and the demand drawn
    // ahead when more than one job is allowed.
    RunHooks SingleRunHooks(CommandProgress* progress) const;
    // The precision of the last run's figures from the batches it kept, if it kept any.
    std::optional<RunPrecision> PrecisionOfKept() const;
};
