#pragma once
// The thin control layer that the window's commands are written against: named controls
// with texts, grid cells, selected items, hints and visibility. The Qt window implements
// it with widgets; MemoryControls keeps it in memory for the command-line tool and tests.

#include <string>
#include <string_view>

class Controls {
public:
    virtual ~Controls() = default;

    // Edit fields, by designer name ("Edit1".."Edit28").
    virtual std::string Text(std::string_view field) const = 0;
    virtual void SetText(std::string_view field, const std::string& text) = 0;

    // String grids ("StringGrid1", "StringGrid2"), cells by column and row.
    virtual std::string Cell(std::string_view grid, int col, int row) const = 0;
    virtual void SetCell(std::string_view grid, int col, int row, const std::string& text) = 0;
    virtual int RowCount(std::string_view grid) const = 0;
    virtual void SetRowCount(std::string_view grid, int rows) = 0;
    virtual int ColCount(std::string_view grid) const = 0;
    virtual void SetColCount(std::string_view grid, int cols) = 0;
    virtual int ColWidth(std::string_view grid, int col) const = 0;
    virtual void SetColWidth(std::string_view grid, int col, int width) = 0;

    // Radio groups ("RadioGroup1", "RadioGroup2").
    virtual int ItemIndex(std::string_view group) const = 0;
    virtual void SetItemIndex(std::string_view group, int index) = 0;
};
