#pragma once
// Number text, independent of the process locale: "." is always the decimal point.

#include <string>
#include <string_view>
#include <vector>

// Fixed notation with `decimals` digits after the point, right-aligned and padded on
// the left with blanks to at least `width` characters, never cut. A value exactly
// halfway between two candidates rounds away from zero; a value that rounds to zero
// shows no minus sign.
std::string FormatFixed(long double x, int width, int decimals);

// A whole number right-aligned in at least `width` characters.
std::string FormatInteger(long long n, int width);

// Reads a number text (a window field, a grid cell, a token of an input file): leading
// and trailing blanks aside, the whole text must be one decimal number (optional sign,
// digits with an optional "." part, optional exponent with "E" or "e"). The value is the
// extended number nearest to it, subnormal ones included; one that rounds to zero is 0.
// Returns false, with value 0, for any other text, an empty one included, and for a
// number beyond the largest finite extended value.
bool ParseReal(std::string_view text, long double& value);

// The same for a whole number: an optional sign and decimal digits, within 32 bits.
bool ParseInteger(std::string_view text, int& value);

// The words of a text separated by blanks, tabs or line ends (the values of a grid typed on
// one line).
std::vector<std::string> Words(std::string_view text);

// Whether a text is a whole number of any size (blanks around it aside: Trimmed).
bool IsWholeNumberText(std::string_view text);
std::string_view Trimmed(std::string_view text);  // without the blanks and tabs around it
