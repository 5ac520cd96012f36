#pragma once
// The thin control layer that the window's commands are written against: fields with
// texts, grid cells, selected list items, addressed by role. The Qt window implements it
// with widgets; MemoryControls keeps it in memory for the command-line tool and tests.

#include <string>

#include "app/ControlRoles.h"

class Controls {
public:
    virtual ~Controls() = default;

    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, const std::string& text) = 0;

    // Grid cells by column and row; row 0 and column 0 are the fixed headings.
    virtual std::string Cell(Grid grid, int col, int row) const = 0;
    virtual void SetCell(Grid grid, int col, int row, const std::string& text) = 0;
    virtual int RowCount(Grid grid) const = 0;
    virtual void SetRowCount(Grid grid, int rows) = 0;
    virtual int ColCount(Grid grid) const = 0;
    virtual void SetColCount(Grid grid, int cols) = 0;
    virtual int ColWidth(Grid grid, int col) const = 0;
    virtual void SetColWidth(Grid grid, int col, int width) = 0;

    virtual int ItemIndex(PolicyList list) const = 0;
    virtual void SetItemIndex(PolicyList list, int index) = 0;
};
