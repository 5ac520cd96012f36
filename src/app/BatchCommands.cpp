/*
 * Runs the window's file commands and writes its inputs as one batch record. The three command
 * methods differ only in the kind they pass to RunFileDriven, which reads the settings from the
 * controls, runs the command on the form's model state and leaves a report and a precision table.
 * RefuseUnrunnable builds its settings the same way, so it judges the inputs a run would use.
 */
#include "app/MainForm.h"

#include "app/FieldReading.h"
#include "app/PrecisionText.h"
#include "core/FileCommands.h"
#include "core/Precision.h"
#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

// The panel's file names and the run-length field.
FileCommandSettings FileSettings(const Controls& ui, int jobs, std::ostream* notes,
                                 std::optional<PartOfSplit> part, const DemandSource& demand, UnmetDemand unmet)
{
    return {AbsoluteFileName(ui.Text(Field::InputFile)), AbsoluteFileName(ui.Text(Field::OutputFile)),
            ReadWholeField(ui, Field::RunLength),
            jobs, part, notes, demand, unmet};
}

}  // namespace

void MainForm::RunFileDriven(FileCommandKind command)
{
    report_.clear();
    FileCommandSettings settings = FileSettings(ui_, jobs_, notes_, part_, choices_.demand, choices_.unmet);
    filePrecision_.clear();
    FilePrecisionTable table;
    if (keepFilePrecision_)
        settings.measured = [&table](int record, int policyCode, const FigureBatches& batches) {
            table.Add(record, policyCode, PrecisionOf(batches));
        };
    CommandProgress own;
    CommandProgress& progress = progress_ ? *progress_ : own;
    // A progress object set by the caller may already count earlier records, so the report takes
    // the difference: 12 done now with 5 before gives 7.
    const int before = progress.Read().recordsDone;
    bool created = false;
    settings.created = [&created] { created = true; };
    // A cancel still gets a report before it goes on to the caller, while another exception leaves
    // the report empty. Either way filePrecision_ stays empty, because the table's text is taken
    // only after a complete run.
    try {
        RunFileCommandOn(m_, command, settings, &progress);
    } catch (const CommandCancelled&) {
        report_ = "Cancelled: " + WrittenText(progress.Read().recordsDone - before, settings, created);
        throw;
    }
    report_ = WrittenText(progress.Read().recordsDone - before, settings, created);
    filePrecision_ = table.Text();
}

void MainForm::RefuseUnrunnable(FileCommandKind command) const
{
    ::RefuseUnrunnable(command, FileSettings(ui_, jobs_, notes_, part_, choices_.demand, choices_.unmet));
}

void MainForm::RunBatch()
{
    RunFileDriven(FileCommandKind::RunBatch);
}

void MainForm::RunFromInput()
{
    RunFileDriven(FileCommandKind::RunFromInput);
}

void MainForm::OptFromPartialInput()
{
    RunFileDriven(FileCommandKind::OptFromPartialInput);
}

// The order is fixed: policy tag, eight field texts, then one demand per period, parted by spaces.
// A pattern of 3 periods gives 11 numbers after the tag.
std::string MainForm::BatchRecord() const
{
    const Scenario s = ReadLongRunScenario(SafetyStockField::Read);
    CheckScenarioBounds(s);
    // The texts as typed read as the very numbers the window runs with.
    std::string record(PolicyOfCode(s.policy)->batchTag);
    for (const Field f : {Field::SafetyStock, Field::OrderCost, Field::HoldingCost, Field::PenaltyCost, Field::LeadTime,
                          Field::Horizon, Field::ForecastErrorSD, Field::PatternLength}) {
        record += ' ';
        record += Trimmed(ui_.Text(f));
    }
    for (int i = 1; i <= static_cast<int>(s.pattern.size()); ++i) {
        record += ' ';
        record += Trimmed(ui_.Cell(Grid::Pattern, 1, i));
    }
    return record;
}
