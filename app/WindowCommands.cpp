/*
 * Holds one fixed table that ties each command's name, title and button to the MainForm method
 * that runs it. Callers can walk the whole table or look up a row by command name or by button.
 */
#include "app/WindowCommands.h"

namespace {

using U = ProgressUnit;

// The rows are positional, and a row that ends early takes the remaining values from
// WindowCommand's defaults.
const WindowCommand kCommands[] = {
    {"run", "Run", "Button1", &MainForm::Button1Click, U::Periods},
    {"eoq", "EOQ", "Button3", &MainForm::Button3Click, U::None, 0, true},
    {"optimize", "Optimize", "Button4", &MainForm::Button4Click, U::Runs, 2},
    {"instance", "Run instance", "Button6", &MainForm::Button6Click, U::None},
    {"transient", "Transient optimization", "Button7", &MainForm::Button7Click, U::Periods},
    {"batch", "Run batch", "Button9", &MainForm::Button9Click, U::Records},
    {"run-from-input", "Run from input", "Button5", &MainForm::Button5Click, U::Records},
    {"opt-partial", "Opt from partial input", "Button8", &MainForm::Button8Click, U::Records},
};

}  // namespace

std::span<const WindowCommand> WindowCommands()
{
    return kCommands;
}

// The match is exact, and an unknown name gives null. The pointer leads into the static table, so
// it stays valid and must not be freed.
const WindowCommand* CommandNamed(std::string_view name)
{
    for (const WindowCommand& command : kCommands)
        if (command.name == name)
            return &command;
    return nullptr;
}

const WindowCommand* CommandOfButton(std::string_view button)
{
    for (const WindowCommand& command : kCommands)
        if (command.button == button)
            return &command;
    return nullptr;
}
