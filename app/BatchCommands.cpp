/*
 * Passes the form's model state and the panel's settings to the three record-file commands. The
 * settings are gathered anew at each click, so they follow what the fields hold then.
 */
#include "app/MainForm.h"

#include <algorithm>
#include <thread>

#include "app/FieldReading.h"
#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"

namespace {

// The panel's file names, used as typed, and the run-length field.
FileCommandSettings FileSettings(const Controls& ui, int jobs, std::ostream* notes)
{
    return {ui.Text("Edit16"), ui.Text("Edit17"), ReadWholeField(ui, "Edit8"), jobs, notes};
}

}  // namespace

int MainForm::DefaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, and the lower bound turns that
    // into one job.
    return static_cast<int>(std::clamp<unsigned>(cores, 1, kMaxJobs));
}

void MainForm::Button9Click()
{
    RunBatch(m_, FileSettings(ui_, jobs_, notes_));
}

void MainForm::Button5Click()
{
    RunFromInput(m_, FileSettings(ui_, jobs_, notes_));
}

void MainForm::Button8Click()
{
    OptFromPartialInput(m_, FileSettings(ui_, jobs_, notes_));
}
