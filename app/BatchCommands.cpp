#include "app/MainForm.h"

#include <filesystem>
#include <thread>

#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "model/NumberText.h"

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
FileCommandSettings FileSettings(const Controls& ui, int jobs)
{
    return {AbsolutePath(ui.Text("Edit16")), AbsolutePath(ui.Text("Edit17")), IntegerOf(ui.Text("Edit8")),
            jobs};
}

std::string RecordsWritten(int records, const std::string& file)
{
    return std::to_string(records) + (records == 1 ? " record" : " records") + " written to " + file;
}

}  // namespace

int MainForm::DefaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

void MainForm::RunFileDriven(void (*command)(ModelState&, const FileCommandSettings&, CommandProgress*))
{
    report_.clear();
    const FileCommandSettings settings = FileSettings(ui_, jobs_);
    CommandProgress own;
    CommandProgress& progress = progress_ ? *progress_ : own;
    const int before = progress.Read().recordsDone;
    try {
        command(m_, settings, &progress);
    } catch (const CommandCancelled&) {
        report_ = "Cancelled: " + RecordsWritten(progress.Read().recordsDone - before, settings.resultFile);
        throw;
    }
    report_ = RecordsWritten(progress.Read().recordsDone - before, settings.resultFile);
}

void MainForm::Button9Click()
{
    RunFileDriven(RunBatch);
}

void MainForm::Button5Click()
{
    RunFileDriven(RunFromInput);
}

void MainForm::Button8Click()
{
    RunFileDriven(OptFromPartialInput);
}
