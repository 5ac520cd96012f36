/*
 * Keeps the table that ties a command's name and button to a MainForm handler, and looks commands
 * up in it by name. The cost curve stands apart because it has no button, so WindowCommands does
 * not list it and CommandNamed does not find "curve".
 */
#include "app/WindowCommands.h"

#include "core/CostCurve.h"

namespace {

using U = ProgressUnit;

constexpr int kOptimizeRuns = 2;  // the fractile evaluation

// The values are positional: a file command spells out the runs of 0 and the false for atOnce only
// to reach its file kind.
const WindowCommand kCommands[] = {
    {"run", "Run", Button::Run, &MainForm::Run, U::Periods},
    {"eoq", "EOQ", Button::Eoq, &MainForm::CalculateEoq, U::None, 0, true},
    {"optimize", "Optimize", Button::Optimize, &MainForm::Optimize, U::Runs, kOptimizeRuns},
    {"instance", "Run instance", Button::RunInstance, &MainForm::RunInstance, U::None},
    {"transient", "Transient optimization", Button::Transient, &MainForm::OptimizeTransient, U::Periods},
    {"batch", "Run batch", Button::RunBatch, &MainForm::RunBatch, U::Records, 0, false, FileCommandKind::RunBatch},
    {"run-from-input", "Run from input", Button::RunFromInput, &MainForm::RunFromInput, U::Records, 0, false,
     FileCommandKind::RunFromInput},
    {"opt-partial", "Opt from partial input", Button::OptPartial, &MainForm::OptFromPartialInput, U::Records, 0,
     false, FileCommandKind::OptFromPartialInput},
};

}  // namespace

std::span<const WindowCommand> WindowCommands()
{
    return kCommands;
}

const WindowCommand& CostCurveCommand()
{
    // Optimize's evaluation, then the other points of the curve.
    static constexpr WindowCommand kCurve{"curve", "Cost curve", std::nullopt, &MainForm::CalculateCostCurve,
                                          U::Runs, kOptimizeRuns + 2 * kCurveHalfWidth};
    return kCurve;
}

const WindowCommand* CommandNamed(std::string_view name)
{
    // Bound by reference, since the address returned must be that of the table's entry, not of a
    // loop copy.
    for (const WindowCommand& command : kCommands)
        if (command.name == name)
            return &command;
    return nullptr;
}
