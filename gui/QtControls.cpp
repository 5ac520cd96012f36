/*
 * Carries out the control layer's calls on the window's widgets: a call looks its widget up by
 * name, then reads or writes it, converting between std::string and QString as UTF-8. An unknown
 * name throws std::logic_error before any widget is touched. Grid positions and counts include the
 * fixed row and column.
 */
#include "gui/QtControls.h"

#include <stdexcept>

namespace {

// Returns a reference through the stored pointer, which must not be null. The last argument names
// the kind of widget in the message, as in "no field Edit99".
template <class Map>
auto& Named(const Map& widgets, std::string_view name, const char* what)
{
    auto it = widgets.find(name);
    if (it == widgets.end())
        throw std::logic_error(std::string("no ") + what + " " + std::string(name));
    return *it->second;
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

FieldEdit& QtControls::Field(std::string_view name) const
{
    return Named(w_.fields, name, "field");
}

GridWidget& QtControls::Grid(std::string_view name) const
{
    return Named(w_.grids, name, "grid");
}

RadioGroup& QtControls::Group(std::string_view name) const
{
    return Named(w_.groups, name, "radio group");
}

std::string QtControls::Text(std::string_view field) const
{
    return Field(field).text().toStdString();
}

void QtControls::SetText(std::string_view field, const std::string& text)
{
    FieldEdit& edit = Field(field);
    edit.setText(Q(text));
    // setText leaves the cursor at the end, which would scroll a long text to its tail; position 0
    // shows its beginning.
    edit.setCursorPosition(0);
}

std::string QtControls::Cell(std::string_view grid, int col, int row) const
{
    return Grid(grid).cellText(col, row).toStdString();
}

void QtControls::SetCell(std::string_view grid, int col, int row, const std::string& text)
{
    Grid(grid).setCellText(col, row, Q(text));
}

int QtControls::RowCount(std::string_view grid) const
{
    // Counts the fixed row too: a table with 4 data rows gives 5.
    return Grid(grid).gridRows();
}

void QtControls::SetRowCount(std::string_view grid, int rows)
{
    Grid(grid).setGridRows(rows);
}

int QtControls::ColCount(std::string_view grid) const
{
    return Grid(grid).gridCols();
}

void QtControls::SetColCount(std::string_view grid, int cols)
{
    Grid(grid).setGridCols(cols);
}

int QtControls::ColWidth(std::string_view grid, int col) const
{
    return Grid(grid).gridColWidth(col);
}

void QtControls::SetColWidth(std::string_view grid, int col, int width)
{
    Grid(grid).setGridColWidth(col, width);
}

int QtControls::ItemIndex(std::string_view group) const
{
    return Group(group).itemIndex();
}

void QtControls::SetItemIndex(std::string_view group, int index)
{
    Group(group).setItemIndex(index);
}
