#pragma once
// The window's commands in one table: the command-line tool's name for each, its button,
// its handler and how its progress is counted; and the one a menu starts without a button.

#include <optional>
#include <span>
#include <string_view>

#include "app/MainForm.h"
#include "core/FileCommands.h"

enum class ProgressUnit {
    None,     // done at once
    Periods,  // one long run
    Runs,     // a fixed number of long runs
    Records,  // one per record of the input file
};

struct WindowCommand {
    std::string_view name;         // torix-cli subcommand (or the menu entry's name)
    std::string_view caption;      // what progress and messages call it
    std::optional<Button> button;  // the button that runs it; none for a menu's alone
    void (MainForm::*handler)();
    ProgressUnit unit;
    int runs = 0;              // for ProgressUnit::Runs
    bool atOnce = false;       // so short that the window runs it on its own thread
    std::optional<FileCommandKind> file = std::nullopt;  // for the file commands
};

std::span<const WindowCommand> WindowCommands();  // the buttons' commands
// The cost curve around Optimize's safety stock (MainForm::CalculateCostCurve), started from
// the menu and the charts window: torix-cli's "optimize --curve" without the optimization.
const WindowCommand& CostCurveCommand();
// The file commands: they read the input file and write the result file.
inline bool IsFileCommand(const WindowCommand& command)
{
    return command.file.has_value();
}
const WindowCommand* CommandNamed(std::string_view name);
