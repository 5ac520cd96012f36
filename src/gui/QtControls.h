#pragma once
// The control layer over the window's widgets, so the window runs the same command code
// as the command-line tool.

#include "app/Controls.h"
#include "gui/WindowWidgets.h"

class QtControls : public Controls {
public:
    explicit QtControls(const WindowWidgets& widgets) : w_(widgets) {}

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

private:
    const WindowWidgets& w_;
};
