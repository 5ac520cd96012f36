#include "app/MainForm.h"

#include <thread>

#include "app/FieldReading.h"
#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"

namespace {

// The panel's file names, used as typed, and the run-length field.
FileCommandSettings FileSettings(const Controls& ui, int jobs)
{
    return {ui.Text("Edit16"), ui.Text("Edit17"), ReadWholeField(ui, "Edit8"), jobs};
}

}  // namespace

int MainForm::DefaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

void MainForm::Button9Click()
{
    RunBatch(m_, FileSettings(ui_, jobs_));
}

void MainForm::Button5Click()
{
    RunFromInput(m_, FileSettings(ui_, jobs_));
}

void MainForm::Button8Click()
{
    OptFromPartialInput(m_, FileSettings(ui_, jobs_));
}
