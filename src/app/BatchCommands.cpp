#include "app/MainForm.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "app/FieldReading.h"
#include "app/PrecisionText.h"
#include "core/FileCommands.h"
#include "core/Precision.h"
#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

// A file name as typed, taken from the current directory when it is relative.
std::string AbsolutePath(const std::string& name)
{
    if (name.empty())
        return name;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    return error ? name : path.lexically_normal().string();
}

// The panel's file names and the run-length field.
FileCommandSettings FileSettings(const Controls& ui, int jobs, std::ostream* notes,
                                 std::optional<PartOfSplit> part, const DemandSource& demand, UnmetDemand unmet)
{
    return {AbsolutePath(ui.Text(Field::InputFile)), AbsolutePath(ui.Text(Field::OutputFile)),
            ReadWholeField(ui, Field::RunLength),
            jobs, part, notes, demand, unmet};
}

// What a file command wrote: its records, or the one part of them it computed; nothing
// when it ended before it created its file.
std::string Written(int records, const FileCommandSettings& settings, bool created)
{
    if (!created)
        return "nothing written to " + settings.resultFile + " (the input was still being read)";
    if (settings.part)
        return "part " + std::to_string(settings.part->number) + " of " + std::to_string(settings.part->count) +
               " written to " + settings.resultFile;
    return std::to_string(records) + (records == 1 ? " record" : " records") + " written to " + settings.resultFile;
}

}  // namespace

int MainForm::DefaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp<unsigned>(cores, 1, kMaxJobs));
}

void MainForm::RunFileDriven(FileCommandKind command)
{
    report_.clear();
    FileCommandSettings settings = FileSettings(ui_, jobs_, notes_, part_, choices_.demand, choices_.unmet);
    filePrecision_.clear();
    FilePrecisionTable table;
    if (keepFilePrecision_)
        settings.measured = [&table](int record, int policyCode, const RunBatches& batches) {
            table.Add(record, policyCode, PrecisionOf(batches));
        };
    CommandProgress own;
    CommandProgress& progress = progress_ ? *progress_ : own;
    const int before = progress.Read().recordsDone;
    bool created = false;
    settings.created = [&created] { created = true; };
    try {
        RunFileCommandOn(m_, command, settings, &progress);
    } catch (const CommandCancelled&) {
        report_ = "Cancelled: " + Written(progress.Read().recordsDone - before, settings, created);
        throw;
    }
    report_ = Written(progress.Read().recordsDone - before, settings, created);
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
