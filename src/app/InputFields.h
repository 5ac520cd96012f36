#pragma once
// The window field that holds each input of the commands (model/Parameters.h), and what
// the table says of a field.

#include <array>
#include <string_view>
#include <utility>

#include "app/ControlRoles.h"
#include "model/Parameters.h"

// clang-format off
inline constexpr std::array<std::pair<Input, Field>, kInputCount> kInputFields = {{
    {Input::OrderCost, Field::OrderCost}, {Input::HoldingCost, Field::HoldingCost},
    {Input::PenaltyCost, Field::PenaltyCost}, {Input::PatternLength, Field::PatternLength},
    {Input::ForecastErrorSD, Field::ForecastErrorSD}, {Input::MeanLevel, Field::MeanLevel},
    {Input::Amplitude, Field::Amplitude}, {Input::LeadTime, Field::LeadTime},
    {Input::Spread, Field::Spread}, {Input::Horizon, Field::Horizon},
    {Input::SafetyStock, Field::SafetyStock}, {Input::RunLength, Field::RunLength},
    {Input::InputFile, Field::InputFile}, {Input::OutputFile, Field::OutputFile},
}};
// clang-format on

constexpr Field FieldOf(Input input)
{
    for (const auto& [i, field] : kInputFields)
        if (i == input)
            return field;
    throw "an input without its field";  // not a constant expression: fails to compile
}

// The row of an input field; nullptr for a field that is no input (a result).
constexpr const Parameter* ParameterOf(Field field)
{
    for (const auto& [input, f] : kInputFields)
        if (f == field)
            return &ParameterOf(input);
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

// A result that no command reads: read-only in the window. ST-st is read by no command
// either, but stays editable beside S-s, which is an input and an output of EOQ.
constexpr bool IsOutputOnly(Field field)
{
    return ParameterOf(field) == nullptr && field != Field::TimeSpread;
}
