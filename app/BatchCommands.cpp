#include "app/MainForm.h"

#include "batch/OptFromPartialInput.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "model/NumberText.h"

namespace {

// The panel's file names, used as typed, and the run-length field.
FileCommandSettings FileSettings(const Controls& ui)
{
    return {ui.Text("Edit16"), ui.Text("Edit17"), IntegerOf(ui.Text("Edit8"))};
}

}  // namespace

void MainForm::Button9Click()
{
    RunBatch(m_, FileSettings(ui_));
}

void MainForm::Button5Click()
{
    RunFromInput(m_, FileSettings(ui_));
}

void MainForm::Button8Click()
{
    OptFromPartialInput(m_, FileSettings(ui_));
}
