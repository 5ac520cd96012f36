/*
 * Keeps the window's state in maps keyed by control name, filled once from the WindowControls
 * table. After construction no name is added, so reading or writing an unknown one throws
 * std::logic_error instead of creating it. Text and cell writes also go to a log in call order,
 * which stays until ForgetWrites clears it.
 */
#include "app/MemoryControls.h"

#include <stdexcept>

#include "app/WindowLayout.h"

MemoryControls::MemoryControls()
{
    for (const auto& control : WindowControls()) {
        switch (control.kind) {
        case ControlKind::Edit: fields_.emplace(control.name, control.text); break;
        case ControlKind::Grid: grids_.emplace(control.name, Grid{}); break;
        case ControlKind::RadioGroup: items_.emplace(control.name, 0); break;
        default: break;
        }
    }
    // The grids' sizes at design time: the pattern grid two columns, the instance grid
    // eleven columns and five rows.
    GridNamed("StringGrid1") = Grid{2, 2, 50, {}, {}};
    // The numbers are rows, columns and default width, in that order, while cell keys put the
    // column first. GridNamed throws if the layout table lacks the grid.
    GridNamed("StringGrid2") = Grid{5, 11, 64, {}, {}};
}

std::string MemoryControls::Text(std::string_view field) const
{
    auto it = fields_.find(field);
    if (it == fields_.end())
        throw std::logic_error("no field " + std::string(field));
    return it->second;
}

void MemoryControls::SetText(std::string_view field, const std::string& text)
{
    auto it = fields_.find(field);
    if (it == fields_.end())
        throw std::logic_error("no field " + std::string(field));
    it->second = text;
    // Logged even when the text is unchanged. Sizes, widths and radio items are not logged.
    writes_.push_back({std::string(field)});
}

MemoryControls::Grid& MemoryControls::GridNamed(std::string_view name)
{
    auto it = grids_.find(name);
    if (it == grids_.end())
        throw std::logic_error("no grid " + std::string(name));
    return it->second;
}

const MemoryControls::Grid& MemoryControls::GridNamed(std::string_view name) const
{
    auto it = grids_.find(name);
    if (it == grids_.end())
        throw std::logic_error("no grid " + std::string(name));
    return it->second;
}

std::string MemoryControls::Cell(std::string_view grid, int col, int row) const
{
    const Grid& g = GridNamed(grid);
    auto it = g.cells.find({col, row});
    // Cells are stored sparsely and indices are not checked against the grid's size, so a cell
    // never written reads as empty text.
    return it == g.cells.end() ? std::string() : it->second;
}

void MemoryControls::SetCell(std::string_view grid, int col, int row, const std::string& text)
{
    GridNamed(grid).cells[{col, row}] = text;
    writes_.push_back({std::string(grid), row});
}

int MemoryControls::RowCount(std::string_view grid) const
{
    return GridNamed(grid).rows;
}

void MemoryControls::SetRowCount(std::string_view grid, int rows)
{
    // Cells beyond a smaller row count stay in the map: shrinking from 5 rows to 2 and growing
    // back shows the old texts again.
    GridNamed(grid).rows = rows;
}

int MemoryControls::ColCount(std::string_view grid) const
{
    return GridNamed(grid).cols;
}

void MemoryControls::SetColCount(std::string_view grid, int cols)
{
    GridNamed(grid).cols = cols;
}

int MemoryControls::ColWidth(std::string_view grid, int col) const
{
    const Grid& g = GridNamed(grid);
    auto it = g.widths.find(col);
    // A column has an entry only once its width was set; until then it follows the grid's default.
    return it == g.widths.end() ? g.defaultWidth : it->second;
}

void MemoryControls::SetColWidth(std::string_view grid, int col, int width)
{
    GridNamed(grid).widths[col] = width;
}

int MemoryControls::ItemIndex(std::string_view group) const
{
    auto it = items_.find(group);
    if (it == items_.end())
        throw std::logic_error("no radio group " + std::string(group));
    return it->second;
}

void MemoryControls::SetItemIndex(std::string_view group, int index)
{
    auto it = items_.find(group);
    if (it == items_.end())
        throw std::logic_error("no radio group " + std::string(group));
    it->second = index;
}
