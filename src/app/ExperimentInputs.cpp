#include "app/ExperimentInputs.h"

#include <memory>

#include "app/ControlsCopy.h"
#include "app/FieldReading.h"
#include "app/MemoryControls.h"

namespace {

// Whether the pattern grid holds what Initiate generates from N, mu and the amplitude: it
// is set up again on copies, and the grids compared.
bool PatternIsGenerated(const MainForm& form)
{
    MemoryControls copy;
    CopyControls(form.controls(), copy);
    const auto model = std::make_unique<ModelState>();
    MainForm scratch(*model, copy);
    scratch.Initiate();
    const Controls& shown = form.controls();
    if (copy.RowCount(Grid::Pattern) != shown.RowCount(Grid::Pattern))
        return false;
    for (int row = 1; row < shown.RowCount(Grid::Pattern); ++row)
        if (copy.Cell(Grid::Pattern, 1, row) != shown.Cell(Grid::Pattern, 1, row))
            return false;
    return true;
}

}  // namespace

ExperimentBase ExperimentBaseOf(const MainForm& form)
{
    ExperimentBase base{form.LongRunScenario(), std::nullopt};
    const Controls& ui = form.controls();
    if (PatternIsGenerated(form))
        base.generated = PatternShape{ReadWholeField(ui, Field::PatternLength), ReadRealField(ui, Field::MeanLevel),
                                      ReadRealField(ui, Field::Amplitude)};
    return base;
}
