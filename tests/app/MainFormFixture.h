/*
 * Gives tests a complete form without a window: they type into `ui`, call commands on `form`, and
 * read the results back from the controls or the model. The helpers read and fill the grids by
 * data row and turn a command's exception into its text.
 */
#pragma once
// A window in memory: the commands on in-memory controls and their own model state,
// created as the real window is (Initiate runs at creation).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "tests/support/ControlRoleText.h"

class MainFormTest : public ::testing::Test {
protected:
    // The run length is set before Initiate, as a typed value would be, and keeps the runs in
    // these tests short.
    MainFormTest() : model(std::make_unique<ModelState>()), form(*model, ui)
    {
        ui.SetText(Field::RunLength, "2000");
        form.Initiate();
    }

    std::vector<std::string> PatternColumn()
    {
        std::vector<std::string> cells;
        // Rows are taken from 1, since row 0 holds no period's demand; TypePattern writes with the
        // same offset.
        for (int row = 1; row < ui.RowCount(Grid::Pattern); ++row)
            cells.push_back(ui.Cell(Grid::Pattern, 1, row));
        return cells;
    }
    std::vector<std::string> InstanceRow(int row)
    {
        std::vector<std::string> cells;
        for (int col = 1; col < ui.ColCount(Grid::Instance); ++col)
            cells.push_back(ui.Cell(Grid::Instance, col, row));
        return cells;
    }
    void TypePattern(const std::vector<std::string>& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            ui.SetCell(Grid::Pattern, 1, static_cast<int>(i) + 1, values[i]);
    }
    // Takes a pointer to a member function of the form and returns the message of what it throws,
    // or an empty string if it returns normally.
    template <typename Handler>
    std::string ErrorOf(Handler handler)
    {
        try {
            (form.*handler)();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    // Declared before `form`, which keeps references to the model and the controls.
    std::unique_ptr<ModelState> model;
    MemoryControls ui;
    MainForm form;
};
