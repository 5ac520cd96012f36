#pragma once
// Controls kept in memory, starting from the window's default texts. Records the order
// in which fields and grid cells are written, so a caller can report what a command
// showed.

#include <map>
#include <string>
#include <vector>

#include "app/Controls.h"

class MemoryControls : public Controls {
public:
    MemoryControls();

    std::string Text(std::string_view field) const override;
    void SetText(std::string_view field, const std::string& text) override;
    std::string Cell(std::string_view grid, int col, int row) const override;
    void SetCell(std::string_view grid, int col, int row, const std::string& text) override;
    int RowCount(std::string_view grid) const override;
    void SetRowCount(std::string_view grid, int rows) override;
    int ColCount(std::string_view grid) const override;
    void SetColCount(std::string_view grid, int cols) override;
    int ColWidth(std::string_view grid, int col) const override;
    void SetColWidth(std::string_view grid, int col, int width) override;
    int ItemIndex(std::string_view group) const override;
    void SetItemIndex(std::string_view group, int index) override;

    // One entry per write: a field name, or a grid name with the cell's row.
    struct Write {
        std::string control;
        int row = -1;  // -1 for a field
    };
    const std::vector<Write>& Writes() const { return writes_; }
    void ForgetWrites() { writes_.clear(); }

private:
    struct Grid {
        int rows = 0, cols = 0, defaultWidth = 64;
        std::map<std::pair<int, int>, std::string> cells;  // (col, row)
        std::map<int, int> widths;
    };
    Grid& GridNamed(std::string_view name);
    const Grid& GridNamed(std::string_view name) const;

    std::map<std::string, std::string, std::less<>> fields_;
    std::map<std::string, Grid, std::less<>> grids_;
    std::map<std::string, int, std::less<>> items_;
    std::vector<Write> writes_;
};
