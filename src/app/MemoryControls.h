#pragma once
// Controls kept in memory, starting from the window's default texts and the grids'
// design-time sizes. Records the order in which fields and grid cells are written, so a
// caller can report what a command showed.

#include <array>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/Controls.h"

class MemoryControls : public Controls {
public:
    MemoryControls();

    std::string Text(Field field) const override;
    void SetText(Field field, const std::string& text) override;
    std::string Cell(Grid grid, int col, int row) const override;
    void SetCell(Grid grid, int col, int row, const std::string& text) override;
    int RowCount(Grid grid) const override;
    void SetRowCount(Grid grid, int rows) override;
    int ColCount(Grid grid) const override;
    void SetColCount(Grid grid, int cols) override;
    int ColWidth(Grid grid, int col) const override;
    void SetColWidth(Grid grid, int col, int width) override;
    int ItemIndex(PolicyList list) const override;
    void SetItemIndex(PolicyList list, int index) override;

    // One entry per write: a field, or a grid with the cell's row.
    struct Write {
        std::variant<Field, Grid> control;
        int row = -1;  // -1 for a field
    };
    const std::vector<Write>& Writes() const { return writes_; }
    void ForgetWrites() { writes_.clear(); }

private:
    struct GridState {
        int rows = 0, cols = 0, defaultWidth = 64;
        std::map<std::pair<int, int>, std::string> cells;  // (col, row)
        std::map<int, int> widths;
    };

    std::array<std::string, kFieldCount> fields_;
    std::array<GridState, kGridCount> grids_;
    std::array<int, kPolicyListCount> items_{};
    std::vector<Write> writes_;
};
