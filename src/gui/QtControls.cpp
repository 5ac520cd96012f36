/*
 * Each call picks its widget through the matching WindowWidgets::of overload and forwards to it,
 * converting text between UTF-8 std::string and QString. This layer caches nothing, so reads ask
 * the widget every time. The WindowWidgets is held by reference and must outlive this object.
 */
#include "gui/QtControls.h"

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

std::string QtControls::Text(Field field) const
{
    return w_.of(field)->text().toStdString();
}

void QtControls::SetText(Field field, const std::string& text)
{
    FieldEdit& edit = *w_.of(field);
    edit.setText(Q(text));
    // setText leaves the cursor at the end, where a text longer than the field would show its
    // tail; position 0 shows its beginning.
    edit.setCursorPosition(0);
}

std::string QtControls::Cell(Grid grid, int col, int row) const
{
    return w_.of(grid)->cellText(col, row).toStdString();
}

void QtControls::SetCell(Grid grid, int col, int row, const std::string& text)
{
    w_.of(grid)->setCellText(col, row, Q(text));
}

int QtControls::RowCount(Grid grid) const
{
    return w_.of(grid)->gridRows();
}

void QtControls::SetRowCount(Grid grid, int rows)
{
    w_.of(grid)->setGridRows(rows);
}

int QtControls::ColCount(Grid grid) const
{
    return w_.of(grid)->gridCols();
}

void QtControls::SetColCount(Grid grid, int cols)
{
    w_.of(grid)->setGridCols(cols);
}

int QtControls::ColWidth(Grid grid, int col) const
{
    return w_.of(grid)->gridColWidth(col);
}

void QtControls::SetColWidth(Grid grid, int col, int width)
{
    w_.of(grid)->setGridColWidth(col, width);
}

int QtControls::ItemIndex(PolicyList list) const
{
    return w_.of(list)->itemIndex();
}

void QtControls::SetItemIndex(PolicyList list, int index)
{
    w_.of(list)->setItemIndex(index);
}
