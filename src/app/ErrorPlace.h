#pragma once
// The control that a failed command's error names (a field whose text is refused, a field
// out of its bounds, a grid's cell), so the window can take the user there.

#include <exception>

#include "app/ControlRoles.h"

struct ErrorPlace {
    ControlRole control;   // std::monostate: the error names no control
    int col = 0, row = 0;  // for a grid: the cell
};

ErrorPlace PlaceOf(const std::exception& error);
