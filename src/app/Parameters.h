#pragma once
// The inputs of the window's commands, one row each: the field that holds it, its caption,
// its torix-cli option and the keyword a library caller names it by, what kind of value
// it takes, its default text, the bounds outside which a command refuses it, and the range
// in which its values are meaningful. The window's layout, torix-cli's options and their
// help, and the fields' typing hints all read this table.

#include <array>
#include <limits>
#include <string_view>

#include "app/ControlRoles.h"
#include "model/ModelTypes.h"

enum class ValueKind { Real, WholeNumber, FileName };

// Which torix-cli commands take the option.
enum class OptionUse { None, WindowCommands, FileCommands, AllCommands };

inline constexpr Real kNoLimit = std::numeric_limits<Real>::infinity();

struct ValueRange {
    Real low = -kNoLimit;
    Real high = kNoLimit;
};

struct Parameter {
    Field field;
    std::string_view caption;      // the label above the field
    std::string_view option;       // torix-cli's option ("" for none)
    OptionUse use;
    std::string_view keyword;      // a library caller's name for it
    ValueKind kind;
    std::string_view defaultText;  // the field's text at start
    std::string_view help;         // torix-cli's help on the option
    ValueRange bounds;             // outside: the command fails (model/Bounds.h)
    ValueRange meaningful;         // outside: a value no study would want
};

// clang-format off
inline constexpr std::array<Parameter, 14> kParameters = {{
    {Field::OrderCost, "A", "--A", OptionUse::WindowCommands, "A", ValueKind::Real, "100", "fixed order cost A",
     {}, {0, kNoLimit}},
    {Field::HoldingCost, "h", "--h", OptionUse::WindowCommands, "h", ValueKind::Real, "1", "holding cost h",
     {}, {0, kNoLimit}},
    {Field::PenaltyCost, "p", "--p", OptionUse::WindowCommands, "p", ValueKind::Real, "19", "penalty cost p",
     {}, {0, kNoLimit}},
    {Field::PatternLength, "N", "--N", OptionUse::WindowCommands, "N", ValueKind::WholeNumber, "1",
     "period N of the demand pattern", {1, kMaxPatternLength}, {1, kMaxPatternLength}},
    {Field::ForecastErrorSD, "\u03c3", "--sigma", OptionUse::WindowCommands, "sigma", ValueKind::Real, "50",
     "standard deviation of the forecast error", {}, {0, kNoLimit}},
    {Field::MeanLevel, "\u03bc", "--mu", OptionUse::WindowCommands, "mu", ValueKind::Real, "100",
     "mean level of the generated pattern", {}, {0, kNoLimit}},
    {Field::Amplitude, "% amplitude", "--amplitude", OptionUse::WindowCommands, "amplitude", ValueKind::Real, "50",
     "amplitude of the generated pattern", {}, {0, 100}},
    {Field::LeadTime, "L", "--L", OptionUse::WindowCommands, "L", ValueKind::WholeNumber, "3", "lead time L",
     {0, kMaxLeadTime}, {0, kMaxLeadTime}},
    {Field::Spread, "S-s", "--S-s", OptionUse::WindowCommands, "spread", ValueKind::Real, "141", "spread S-s",
     {}, {0, kNoLimit}},
    {Field::Horizon, "T", "--T", OptionUse::WindowCommands, "T", ValueKind::WholeNumber, "10", "planning horizon T",
     {1, kMaxHorizon}, {1, kMaxHorizon}},
    {Field::SafetyStock, "Safety stock", "--safety-stock", OptionUse::WindowCommands, "safety_stock",
     ValueKind::Real, "200", "safety stock", {}, {}},
    {Field::RunLength, "Run length", "--run-length", OptionUse::AllCommands, "run_length", ValueKind::WholeNumber,
     "100000", "run length in periods", {1, std::numeric_limits<int>::max()}, {1000, std::numeric_limits<int>::max()}},
    {Field::InputFile, "Input file", "--input", OptionUse::FileCommands, "input", ValueKind::FileName, "Input.dat",
     "input file", {}, {}},
    {Field::OutputFile, "Output file", "--output", OptionUse::FileCommands, "output", ValueKind::FileName,
     "Output.xla", "result file", {}, {}},
}};
// clang-format on

// The row of an input field; nullptr for a field that is no input (a result).
constexpr const Parameter* ParameterOf(Field field)
{
    for (const Parameter& p : kParameters)
        if (p.field == field)
            return &p;
    return nullptr;
}

constexpr std::string_view CaptionOf(Field field)
{
    return ParameterOf(field)->caption;
}

constexpr std::string_view DefaultOf(Field field)
{
    return ParameterOf(field)->defaultText;
}
