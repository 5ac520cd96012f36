#pragma once
// What the window tells of a field beyond its caption: its meaning and unit (an input's
// from the table of inputs, a result's from the table of results here), and a warning
// when an input's text is a number outside the range in which its values mean something.
// The warning stops nothing: the commands run as they would without it.

#include <string>
#include <string_view>

#include "app/ControlRoles.h"

std::string MeaningOf(Field field);

// Empty when the text is no number (the field is marked for that) or lies in the range.
// A whole number beyond 32 bits is out of range whatever the table says.
std::string RangeWarningOf(Field field, std::string_view text);

// "CAPTION: TEXT is out of range LOW..HIGH", for a whole number beyond 32 bits; the
// bounds are the input's in the table.
std::string BeyondBoundsMessage(Field field, std::string_view text);
