#pragma once
// The inputs of the commands, one row each: its caption, its torix-cli option and the
// keyword a library caller names it by, what kind of value it takes, its default text, the
// bounds outside which a command refuses it, and the range in which its values are
// meaningful. The bounds checks and their messages, the typed core's defaults, the window's
// layout, torix-cli's options and their help, and the fields' typing hints all read it.

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "model/ModelTypes.h"

// The inputs, in the order of the table.
enum class Input {
    OrderCost, HoldingCost, PenaltyCost, PatternLength, ForecastErrorSD, MeanLevel, Amplitude,
    LeadTime, Spread, Horizon, SafetyStock, RunLength, InputFile, OutputFile,
};
inline constexpr int kInputCount = static_cast<int>(Input::OutputFile) + 1;

enum class ValueKind { Real, WholeNumber, FileName };

// Which torix-cli commands take the option.
enum class OptionUse { None, WindowCommands, FileCommands, AllCommands };

inline constexpr Real kNoLimit = std::numeric_limits<Real>::infinity();

struct ValueRange {
    Real low = -kNoLimit;
    Real high = kNoLimit;
};

struct Parameter {
    Input input;
    std::string_view caption;      // the label above the field
    std::string_view option;       // torix-cli's option ("" for none)
    OptionUse use;
    std::string_view keyword;      // a library caller's name for it
    ValueKind kind;
    std::string_view defaultText;  // the field's text at start
    std::string_view help;         // torix-cli's help on the option
    ValueRange bounds;             // outside: the command fails (model/Bounds.h)
    ValueRange meaningful;         // outside: a value no study would want
    std::string_view unit;         // what its values count ("" for a file name)
};

// clang-format off
inline constexpr std::array<Parameter, kInputCount> kParameters = {{
    {Input::OrderCost, "A", "--A", OptionUse::WindowCommands, "A", ValueKind::Real, "100", "fixed order cost A",
     {}, {0, kNoLimit}, "money per order"},
    {Input::HoldingCost, "h", "--h", OptionUse::WindowCommands, "h", ValueKind::Real, "1", "holding cost h",
     {}, {0, kNoLimit}, "money per unit held for a period"},
    {Input::PenaltyCost, "p", "--p", OptionUse::WindowCommands, "p", ValueKind::Real, "19", "penalty cost p",
     {}, {0, kNoLimit}, "money per unit short for a period"},
    {Input::PatternLength, "N", "--N", OptionUse::WindowCommands, "N", ValueKind::WholeNumber, "1",
     "period N of the demand pattern", {1, kMaxPatternLength}, {1, kMaxPatternLength}, "periods"},
    {Input::ForecastErrorSD, "\u03c3", "--sigma", OptionUse::WindowCommands, "sigma", ValueKind::Real, "50",
     "standard deviation of the forecast error", {}, {0, kNoLimit}, "units of demand per period"},
    {Input::MeanLevel, "\u03bc", "--mu", OptionUse::WindowCommands, "mu", ValueKind::Real, "100",
     "mean level of the generated pattern", {}, {0, kNoLimit}, "units of demand per period"},
    {Input::Amplitude, "% amplitude", "--amplitude", OptionUse::WindowCommands, "amplitude", ValueKind::Real, "50",
     "amplitude of the generated pattern", {}, {0, 100},
     "units of demand added to and taken from the mean level"},
    {Input::LeadTime, "L", "--L", OptionUse::WindowCommands, "L", ValueKind::WholeNumber, "3", "lead time L",
     {0, kMaxLeadTime}, {0, kMaxLeadTime}, "periods"},
    {Input::Spread, "S-s", "--S-s", OptionUse::WindowCommands, "spread", ValueKind::Real, "141", "spread S-s",
     {}, {0, kNoLimit}, "units"},
    {Input::Horizon, "T", "--T", OptionUse::WindowCommands, "T", ValueKind::WholeNumber, "10", "planning horizon T",
     {1, kMaxHorizon}, {1, kMaxHorizon}, "periods"},
    {Input::SafetyStock, "Safety stock", "--safety-stock", OptionUse::WindowCommands, "safety_stock",
     ValueKind::Real, "200", "safety stock", {}, {}, "units"},
    {Input::RunLength, "Run length", "--run-length", OptionUse::AllCommands, "run_length", ValueKind::WholeNumber,
     "100000", "run length in periods", {1, std::numeric_limits<int>::max()}, {1000, std::numeric_limits<int>::max()}, "periods"},
    {Input::InputFile, "Input file", "--input", OptionUse::FileCommands, "input", ValueKind::FileName, "Input.dat",
     "input file", {}, {}, ""},
    {Input::OutputFile, "Output file", "--output", OptionUse::FileCommands, "output", ValueKind::FileName,
     "Output.xla", "result file", {}, {}, ""},
}};
// clang-format on

// The row of an input.
constexpr const Parameter& ParameterOf(Input input)
{
    return kParameters[static_cast<std::size_t>(input)];
}

// A range as a message names it: "LOW..HIGH", "LOW or more", "HIGH or less" or "any value".
std::string RangeText(const ValueRange& range);

// The default of an input of its kind, as its text reads.
Real DefaultReal(Input input);
int DefaultWhole(Input input);

// Each row stands at the place of its input.
constexpr bool RowsInInputOrder()
{
    for (int i = 0; i < kInputCount; ++i)
        if (static_cast<int>(kParameters[static_cast<std::size_t>(i)].input) != i)
            return false;
    return true;
}
static_assert(RowsInInputOrder());
