#pragma once
// What each addressable control of the main window holds or does. Commands, the window
// and the command-line tool address controls by these roles, so a control of the wrong
// kind or a mistyped name fails to compile; the designer names stay in the layout table
// (WindowLayout), as the key that tests and tools may use.

#include <type_traits>
#include <variant>

// Edit fields.
enum class Field {
    // Cost structure
    OrderCost, HoldingCost, PenaltyCost,
    // Demand process: the pattern's period, the forecast error, the generated pattern's
    // mean level and amplitude, and the pattern's signal figures (output)
    PatternLength, ForecastErrorSD, MeanLevel, Amplitude, SignalStdev, SignalToNoise,
    // Supply process: lead time, the spread S-s and the spread in periods ST-st
    LeadTime, Spread, TimeSpread,
    // Control process: horizon, reorder level (output) and safety stock
    Horizon, ReorderLevel, SafetyStock,
    // Long-run performance: the run length, then the results of a run
    RunLength, NonStockoutProbability, MeanOrderQuantity,
    AverageTotalCost, AverageHoldingCost, AveragePenaltyCost, AverageOrderCost,
    // Batch performance analysis
    InputFile, OutputFile,
    // The deterministic instance's results
    EoqCost, PlanTotalCost, PlanHoldingCost, PlanOrderCost,
};
inline constexpr int kFieldCount = static_cast<int>(Field::PlanOrderCost) + 1;

// String grids: the demand pattern (one row per period of the pattern) and the
// deterministic instance (a column per period: requirements, orders, start and end stock).
enum class Grid { Pattern, Instance };
inline constexpr int kGridCount = 2;

// The two policy lists: the one Run and Optimize use, and the one of Run instance.
enum class PolicyList { LongRun, Instance };
inline constexpr int kPolicyListCount = 2;

// Push buttons.
enum class Button {
    Run, Eoq, Optimize, RunInstance, Transient, RunBatch, RunFromInput, OptPartial,
    Close, BrowseInput, BrowseOutput, Charts, About, Cancel,
};
inline constexpr int kButtonCount = static_cast<int>(Button::Cancel) + 1;

// The role of one control of the layout table; panels, labels, the progress bar and the
// status text have none.
using ControlRole = std::variant<std::monostate, Field, Grid, PolicyList, Button>;

// A role's place in its enum, for tables indexed by role.
template <class Role>
    requires std::is_enum_v<Role>
constexpr int IndexOf(Role role)
{
    return static_cast<int>(role);
}
