/*
 * Declares the adapter through which command code reaches Qt widgets by name, with private lookups
 * that resolve a name to its widget before a call acts on it.
 */
#pragma once
// The control layer over the window's widgets, so the window runs the same command code
// as the command-line tool.

#include "app/Controls.h"
#include "gui/WindowWidgets.h"

class QtControls : public Controls {
public:
    // Keeps a reference, not a copy, so the WindowWidgets must outlive this object; a temporary
    // would leave it dangling.
    explicit QtControls(const WindowWidgets& widgets) : w_(widgets) {}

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

private:
    // These can be const and still give out a widget to change, because the maps hold pointers.
    FieldEdit& Field(std::string_view name) const;
    GridWidget& Grid(std::string_view name) const;
    RadioGroup& Group(std::string_view name) const;

    const WindowWidgets& w_;
};
