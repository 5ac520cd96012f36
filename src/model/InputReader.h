#pragma once
// The one reader of the commands' inputs. Every door — the window's fields, torix-cli's
// options, Python's keywords, scenario files — turns the text of an input of the table
// (model/Parameters.h) into its value here, so the same text gives the same value, bit for
// bit, and the same refusal at every door. A refusal names the input as that door's user
// typed it: its caption in the window, its option in torix-cli, its keyword in Python and in
// scenario files.
//
// Numbers are decimal texts (model/NumberText.h); NaN and infinities are no number at any
// door. A Python float is read as the decimal text of its shortest repr, so 134.67 there is
// --safety-stock 134.67 here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/Bounds.h"
#include "model/Parameters.h"

enum class Door { Window, CommandLine, Python, ScenarioFile };

// How `door` names an input: "σ", "--sigma", "sigma", "sigma".
std::string InputName(Input input, Door door);

// An input refused by the reader; a RangeError, so every door reports it as it reports bounds.
class InputError : public RangeError {
public:
    using RangeError::RangeError;
};

// `text` as an input of the table, or InputError:
//   NAME: "TEXT" is not a number            (Python shows the value as its repr: no quotes)
//   NAME: "TEXT" is not a whole number
//   NAME: TEXT is out of range LOW..HIGH    (a whole number beyond 32 bits)
Real ReadReal(Input input, std::string_view text, Door door);
int ReadWhole(Input input, std::string_view text, Door door);

// The same for a value that is not an input of the table (a pattern value, a number of
// replications), named `name` as the door shows it.
Real ReadNamedReal(std::string_view name, std::string_view text, Door door);
int ReadNamedWhole(std::string_view name, std::string_view text, Door door);

// N and a typed pattern, as every door takes them: N follows the pattern when N was not given;
// a pattern whose length differs from a given N is refused (InputError naming both as
// `patternName` and `lengthName`). Without a pattern, the N given (or nothing).
std::optional<int> PatternLengthOf(std::optional<int> givenN, std::optional<std::size_t> patternValues,
                                   std::string_view patternName, std::string_view lengthName);
