/*
 * Builds undo and redo from one snapshot function: Take copies the current state, Keep stores it,
 * and Swap trades it for the stored one.
 */
#include "app/GridUndo.h"

#include "app/ControlsCopy.h"

namespace {

constexpr Field kSourceFields[] = {Field::PatternLength, Field::MeanLevel, Field::Horizon};
constexpr Grid kGrids[] = {Grid::Pattern, Grid::Instance};

}  // namespace

GridUndo::Kept GridUndo::Take(const Controls& ui, const ModelState& m)
{
    Kept kept;
    for (const Grid grid : kGrids)
        CopyGrid(grid, ui, kept.controls);
    for (const Field field : kSourceFields)
        kept.controls.SetText(field, ui.Text(field));
    kept.patternLength = m.PatternLength;
    kept.horizon = m.Horizon;
    return kept;
}

void GridUndo::Keep(const Controls& ui, const ModelState& m, Field changed, const std::string& textBefore)
{
    kept_ = Take(ui, m);
    // The control may already show the new text by now, so the old one is put over it in the copy.
    kept_->controls.SetText(changed, textBefore);
}

void GridUndo::Swap(Controls& ui, ModelState& m)
{
    if (!kept_)
        return;
    // Taken before anything is overwritten; it becomes the redo state.
    Kept now = Take(ui, m);
    for (const Grid grid : kGrids)
        CopyGrid(grid, kept_->controls, ui);
    for (const Field field : kSourceFields)
        ui.SetText(field, kept_->controls.Text(field));
    m.PatternLength = kept_->patternLength;
    m.Horizon = kept_->horizon;
    kept_ = std::move(now);
}
