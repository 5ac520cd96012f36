/*
 * Turns the text a user typed into a number, or throws an InputError worded for the door it came
 * through. The table readers take the name from the input's row and attach the input to the error;
 * the named readers use the caller's name and attach none. A value that parses is returned without
 * a look at the row's bounds. PatternLengthOf reconciles a given N with the number of pattern
 * values.
 */
#include "model/InputReader.h"

#include <limits>

#include "model/NumberText.h"

namespace {

// The text as a message shows it: quoted, but for Python, where it is the value's repr.
std::string Shown(std::string_view text, Door door)
{
    return door == Door::Python ? std::string(text) : "\"" + std::string(text) + "\"";
}

[[noreturn]] void Refuse(std::string_view name, std::string_view text, Door door, std::string_view kind,
                         std::optional<Input> input)
{
    const std::string message = std::string(name) + ": " + Shown(text, door) + " is not a " + std::string(kind);
    if (input)
        throw InputError(message, *input);
    throw InputError(message);
}

}  // namespace

std::string InputName(Input input, Door door)
{
    const Parameter& p = ParameterOf(input);
    switch (door) {
    case Door::Window:
        return std::string(p.caption);
    case Door::CommandLine:
        // An input whose row has an empty option is named by its keyword here.
        return std::string(p.option.empty() ? p.keyword : p.option);
    case Door::Python:
    case Door::ScenarioFile:
        break;
    }
    return std::string(p.keyword);
}

Real ReadReal(Input input, std::string_view text, Door door)
{
    Real value = 0;
    if (!ParseReal(text, value))
        Refuse(InputName(input, door), text, door, "number", input);
    return value;
}

int ReadWhole(Input input, std::string_view text, Door door)
{
    int value = 0;
    if (ParseInteger(text, value))
        return value;
    const std::string name = InputName(input, door);
    // ParseInteger fails alike for 12x and 3000000000. The second is a whole number too large for
    // an int, so it is reported against the row's bounds, for the lead time as out of range
    // 0..149.
    if (IsWholeNumberText(text))
        throw InputError(name + ": " + std::string(Trimmed(text)) + " is out of range " +
                             RangeText(ParameterOf(input).bounds),
                         input);
    Refuse(name, text, door, "whole number", input);
}

Real ReadNamedReal(std::string_view name, std::string_view text, Door door)
{
    Real value = 0;
    if (!ParseReal(text, value))
        Refuse(name, text, door, "number", std::nullopt);
    return value;
}

int ReadNamedWhole(std::string_view name, std::string_view text, Door door)
{
    int value = 0;
    if (ParseInteger(text, value))
        return value;
    // There is no row here and so no bounds to quote: digits that overflow get the 32-bit wording
    // instead.
    Refuse(name, text, door, IsWholeNumberText(text) ? "whole number within 32 bits" : "whole number",
           std::nullopt);
}

std::optional<int> PatternLengthOf(std::optional<int> givenN, std::optional<std::size_t> patternValues,
                                   std::string_view patternName, std::string_view lengthName)
{
    if (!patternValues)
        return givenN;
    const auto count = static_cast<long long>(*patternValues);
    // Three values pass with N given as 3 and are refused with N given as 4.
    if (givenN && *givenN != count)
        throw InputError(std::string(patternName) + " has " + std::to_string(count) + " value" +
                             (count == 1 ? "" : "s") + " but " + std::string(lengthName) + " is " +
                             std::to_string(*givenN) + ": give as many pattern values as N, or leave N out",
                         Input::PatternLength);
    // A larger count would not survive the cast below, so the largest int goes to the check in its
    // place.
    if (count > std::numeric_limits<int>::max())
        CheckPatternLength(std::numeric_limits<int>::max());
    return static_cast<int>(count);
}
