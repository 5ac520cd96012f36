#pragma once
// What each group of results in the window was computed from: the inputs it depends on and
// the commands that compute it. The window shows a group as out of date once one of its
// inputs changes, naming that input, until one of its commands completes again.

#include <span>
#include <string_view>

#include "app/ControlRoles.h"

struct ResultGroup {
    std::span<const Field> results;
    bool planRows;                         // and the instance grid's plan rows
    std::span<const ControlRole> inputs;   // fields, grids and policy lists
    std::span<const Button> commands;      // empty: recomputed by the window itself
};

enum class Results { LongRun, Eoq, Plan, Signal };
inline constexpr int kResultGroupCount = 4;

const ResultGroup& GroupOf(Results results);
std::span<const Results> AllResults();

// How a message names an input: a field by its caption, a grid or list by its content.
std::string_view NameOfInput(const ControlRole& input);
