#include "app/MainForm.h"

#include <thread>

#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "model/NumberText.h"

namespace {

// The panel's file names, used as typed, and the run-length field.
FileCommandSettings FileSettings(const Controls& ui, int jobs, std::optional<PartOfSplit> part)
{
    return {ui.Text("Edit16"), ui.Text("Edit17"), IntegerOf(ui.Text("Edit8")), jobs, part};
}

}  // namespace

int MainForm::DefaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

void MainForm::Button9Click()
{
    RunBatch(m_, FileSettings(ui_, jobs_, part_));
}

void MainForm::Button5Click()
{
    RunFromInput(m_, FileSettings(ui_, jobs_, part_));
}

void MainForm::Button8Click()
{
    OptFromPartialInput(m_, FileSettings(ui_, jobs_, part_));
}
