#pragma once
// The window's commands in one table: the command-line tool's name for each, its button,
// its handler and how its progress is counted.

#include <span>
#include <string_view>

#include "app/MainForm.h"

enum class ProgressUnit {
    None,     // done at once
    Periods,  // one long run
    Runs,     // a fixed number of long runs
    Records,  // one per record of the input file
};

struct WindowCommand {
    std::string_view name;     // torix-cli subcommand
    std::string_view caption;  // what progress and messages call it
    Button button;             // the button that runs it
    void (MainForm::*handler)();
    ProgressUnit unit;
    int runs = 0;              // for ProgressUnit::Runs
    bool atOnce = false;       // so short that the window runs it on its own thread
};

std::span<const WindowCommand> WindowCommands();
// The file commands, counted in records: they read the input file and write the result file.
inline bool IsFileCommand(const WindowCommand& command)
{
    return command.unit == ProgressUnit::Records;
}
const WindowCommand* CommandNamed(std::string_view name);
