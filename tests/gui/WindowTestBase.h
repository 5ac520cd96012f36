#pragma once
// A fresh window per test, driven as a user would: clicks, typing, leaving fields.
// Failed commands are collected instead of shown in a message box.

#include <gtest/gtest.h>

#include <QString>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowLayout.h"
#include "gui/MainWindow.h"
#include "tests/support/ControlRoleText.h"

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Text of a field, of a grid cell (fixed cells included).
    std::string text(Field field) const;
    std::string cell(Grid grid, int col, int row) const;
    // A period's heading in a grid's fixed row or column: right-aligned in two places.
    static std::string heading(int period);

    // Clicks a control; a command that the click starts is waited for.
    void click(ControlRole control);
    // Clicks a control and returns at once, the command it started still running.
    void press(ControlRole control);
    // Processes events until no command runs (at most `seconds`); false on time-out.
    bool waitIdle(double seconds = 120);
    // Clicks a field, replaces its text by typing; the focus stays in it.
    void typeInto(Field field, const QString& text);
    // Moves the focus to a field that no command watches.
    void leave();
    void typeAndLeave(Field field, const QString& text);
    // Clicks a data cell and types; the cell's editor stays open.
    void typeIntoCell(Grid grid, int col, int row, const QString& text);
    void selectItem(PolicyList list, int index);
    void pressKey(Qt::Key key);

    // Processes events until `done` holds, at most `seconds`; false on time-out.
    bool waitUntil(const std::function<bool()>& done, double seconds = 60);
    // Runs `open` (which shows a file dialog and waits for it), choosing `path` there as a
    // user would; false when no file dialog showed.
    bool chooseFile(const QString& path, const std::function<void()>& open);

    std::unique_ptr<ModelState> model_;
    std::unique_ptr<MainWindow> window_;
    std::vector<std::string> errors_;
    // The question asked before closing during a command: how often, and the answer.
    int closeQuestions_ = 0;
    bool closeAnswer_ = true;
    // The window's other yes-or-no questions as asked, and the answer given to them.
    std::vector<std::string> questions_;
    bool answer_ = true;
    // The names of the scenarios whose unsaved edits the window asked about, and the answer.
    std::vector<std::string> unsavedQuestions_;
    MainWindow::UnsavedAnswer unsavedAnswer_ = MainWindow::UnsavedAnswer::Discard;
};
