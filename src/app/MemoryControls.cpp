/*
 * Holds field texts, grid contents and sizes, and list selections in memory, so that commands can
 * run against them without a window. Construction fills the texts and grid sizes from the window
 * layout; afterwards the getters return what the setters stored, or a default. Text and cell
 * writes also go into one shared log in call order, while sizes, widths and selections change
 * without an entry there.
 */
#include "app/MemoryControls.h"

#include "app/WindowLayout.h"

MemoryControls::MemoryControls()
{
    // Stores the defaults directly rather than through SetText, so the write log starts empty.
    for (const ControlSpec& control : WindowControls())
        if (const Field* field = std::get_if<Field>(&control.role))
            fields_[IndexOf(*field)] = control.text;
    for (const Grid grid : {Grid::Pattern, Grid::Instance}) {
        const GridDesign& design = DesignOf(grid);
        grids_[IndexOf(grid)] = GridState{design.rows, design.cols, design.colWidth, {}, {}};
    }
}

std::string MemoryControls::Text(Field field) const
{
    return fields_[IndexOf(field)];
}

void MemoryControls::SetText(Field field, const std::string& text)
{
    fields_[IndexOf(field)] = text;
    writes_.push_back({field});
}

std::string MemoryControls::Cell(Grid grid, int col, int row) const
{
    const GridState& g = grids_[IndexOf(grid)];
    // Looks up without inserting: a cell never written reads as empty text, whatever the grid's
    // size.
    auto it = g.cells.find({col, row});
    return it == g.cells.end() ? std::string() : it->second;
}

void MemoryControls::SetCell(Grid grid, int col, int row, const std::string& text)
{
    grids_[IndexOf(grid)].cells[{col, row}] = text;
    writes_.push_back({grid, row});
}

int MemoryControls::RowCount(Grid grid) const
{
    return grids_[IndexOf(grid)].rows;
}

void MemoryControls::SetRowCount(Grid grid, int rows)
{
    // Cells past a reduced row count are kept and stay readable through Cell.
    grids_[IndexOf(grid)].rows = rows;
}

int MemoryControls::ColCount(Grid grid) const
{
    return grids_[IndexOf(grid)].cols;
}

void MemoryControls::SetColCount(Grid grid, int cols)
{
    grids_[IndexOf(grid)].cols = cols;
}

int MemoryControls::ColWidth(Grid grid, int col) const
{
    const GridState& g = grids_[IndexOf(grid)];
    auto it = g.widths.find(col);
    return it == g.widths.end() ? g.defaultWidth : it->second;
}

void MemoryControls::SetColWidth(Grid grid, int col, int width)
{
    grids_[IndexOf(grid)].widths[col] = width;
}

int MemoryControls::ItemIndex(PolicyList list) const
{
    return items_[IndexOf(list)];
}

void MemoryControls::SetItemIndex(PolicyList list, int index)
{
    items_[IndexOf(list)] = index;
}
