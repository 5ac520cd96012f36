/*
 * Carries control values between two Controls objects, visiting the controls that WindowControls
 * lists. One path copies everything; the other compares two snapshots and writes just the
 * differences to a third object. Kinds other than edit fields, grids and radio groups are passed
 * over.
 */
#include "app/ControlsCopy.h"

#include <algorithm>

#include "app/WindowLayout.h"

namespace {

void CopyGrid(std::string_view grid, const Controls& from, Controls& to)
{
    const int rows = from.RowCount(grid), cols = from.ColCount(grid);
    // The size goes first, so that each column and row written below already exists in the target.
    to.SetRowCount(grid, rows);
    to.SetColCount(grid, cols);
    for (int col = 0; col < cols; ++col) {
        to.SetColWidth(grid, col, from.ColWidth(grid, col));
        for (int row = 0; row < rows; ++row)
            to.SetCell(grid, col, row, from.Cell(grid, col, row));
    }
}

void ApplyGridChanges(std::string_view grid, const Controls& before, const Controls& after, Controls& to)
{
    const int rows = after.RowCount(grid), cols = after.ColCount(grid);
    if (rows != before.RowCount(grid))
        to.SetRowCount(grid, rows);
    if (cols != before.ColCount(grid))
        to.SetColCount(grid, cols);
    // With a different column count every width is written again, as a column may have no
    // counterpart in the earlier snapshot.
    const bool sameCols = cols == before.ColCount(grid);
    for (int col = 0; col < cols; ++col) {
        const int width = after.ColWidth(grid, col);
        if (!sameCols || width != before.ColWidth(grid, col))
            to.SetColWidth(grid, col, width);
        for (int row = 0; row < rows; ++row) {
            const std::string text = after.Cell(grid, col, row);
            // In a MemoryControls snapshot a cell that was never set reads as empty, so a new
            // row's cell is written only when it holds text.
            if (text != before.Cell(grid, col, row))
                to.SetCell(grid, col, row, text);
        }
    }
}

}  // namespace

void CopyControls(const Controls& from, Controls& to)
{
    for (const ControlSpec& c : WindowControls()) {
        switch (c.kind) {
        case ControlKind::Edit: to.SetText(c.name, from.Text(c.name)); break;
        case ControlKind::Grid: CopyGrid(c.name, from, to); break;
        case ControlKind::RadioGroup: to.SetItemIndex(c.name, from.ItemIndex(c.name)); break;
        default: break;
        }
    }
}

// A control that is equal in both snapshots is left as it stands in the target, even if the target
// has changed since the first snapshot was taken.
void ApplyChanges(const Controls& before, const Controls& after, Controls& to)
{
    for (const ControlSpec& c : WindowControls()) {
        switch (c.kind) {
        case ControlKind::Edit:
            if (const std::string text = after.Text(c.name); text != before.Text(c.name))
                to.SetText(c.name, text);
            break;
        case ControlKind::Grid: ApplyGridChanges(c.name, before, after, to); break;
        case ControlKind::RadioGroup:
            if (const int item = after.ItemIndex(c.name); item != before.ItemIndex(c.name))
                to.SetItemIndex(c.name, item);
            break;
        default: break;
        }
    }
}
