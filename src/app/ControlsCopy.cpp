/*
 * Copies the contents of one set of controls to another, either whole or only where a command
 * changed them. Both ways walk the layout table and act on a control's role, so fields, grids and
 * policy lists are carried over while buttons and controls without a role are passed by.
 * CopyControls can take the snapshot that ApplyChanges later compares against.
 */
#include "app/ControlsCopy.h"

#include <algorithm>

#include "app/WindowLayout.h"

void CopyGrid(Grid grid, const Controls& from, Controls& to)
{
    const int rows = from.RowCount(grid), cols = from.ColCount(grid);
    // The sizes are set before the widths and cells, so that each column and row written below
    // exists in the target.
    to.SetRowCount(grid, rows);
    to.SetColCount(grid, cols);
    for (int col = 0; col < cols; ++col) {
        to.SetColWidth(grid, col, from.ColWidth(grid, col));
        for (int row = 0; row < rows; ++row)
            to.SetCell(grid, col, row, from.Cell(grid, col, row));
    }
}

namespace {

void ApplyGridChanges(Grid grid, const Controls& before, const Controls& after, Controls& to)
{
    const int rows = after.RowCount(grid), cols = after.ColCount(grid);
    if (rows != before.RowCount(grid))
        to.SetRowCount(grid, rows);
    if (cols != before.ColCount(grid))
        to.SetColCount(grid, cols);
    // A new column count makes every width be written again, even those equal to before; cell
    // texts are still written only where they differ.
    const bool sameCols = cols == before.ColCount(grid);
    for (int col = 0; col < cols; ++col) {
        const int width = after.ColWidth(grid, col);
        if (!sameCols || width != before.ColWidth(grid, col))
            to.SetColWidth(grid, col, width);
        for (int row = 0; row < rows; ++row) {
            const std::string text = after.Cell(grid, col, row);
            if (text != before.Cell(grid, col, row))
                to.SetCell(grid, col, row, text);
        }
    }
}

}  // namespace

void CopyControls(const Controls& from, Controls& to)
{
    for (const ControlSpec& c : WindowControls()) {
        if (const Field* field = std::get_if<Field>(&c.role))
            to.SetText(*field, from.Text(*field));
        else if (const Grid* grid = std::get_if<Grid>(&c.role))
            CopyGrid(*grid, from, to);
        else if (const PolicyList* list = std::get_if<PolicyList>(&c.role))
            to.SetItemIndex(*list, from.ItemIndex(*list));
    }
}

// Compares after with before and never looks at what the target holds. A field that went from 10
// to 12 is set to 12; one that stayed at 10 is not written, so a different text entered in the
// target meanwhile survives.
void ApplyChanges(const Controls& before, const Controls& after, Controls& to)
{
    for (const ControlSpec& c : WindowControls()) {
        if (const Field* field = std::get_if<Field>(&c.role)) {
            if (const std::string text = after.Text(*field); text != before.Text(*field))
                to.SetText(*field, text);
        } else if (const Grid* grid = std::get_if<Grid>(&c.role)) {
            ApplyGridChanges(*grid, before, after, to);
        } else if (const PolicyList* list = std::get_if<PolicyList>(&c.role)) {
            if (const int item = after.ItemIndex(*list); item != before.ItemIndex(*list))
                to.SetItemIndex(*list, item);
        }
    }
}
