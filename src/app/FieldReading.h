#pragma once
// The numbers a command reads from window fields and grid cells. A text that is not a
// number (blanks around it aside; an empty text included), or a number beyond the
// extended range, fails the command that reads it before it computes anything further,
// with a message that names the field by its caption and quotes the text:
// `CAPTION: "TEXT" is not a number`, or `is not a whole number` for an integer field; a
// whole number beyond 32 bits is named by its bounds in the table of inputs:
// `CAPTION: TEXT is out of range LOW..HIGH`.

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Controls.h"
#include "app/ErrorPlace.h"
#include "model/ModelState.h"

class FieldTextError : public std::runtime_error {
public:
    FieldTextError(const std::string& message, const ErrorPlace& place) : std::runtime_error(message), place_(place) {}
    const ErrorPlace& place() const { return place_; }

private:
    ErrorPlace place_;
};

// The caption that names a field is its label in the window layout.
Real ReadRealField(const Controls& ui, Field field);
int ReadWholeField(const Controls& ui, Field field);

// A grid cell, named in messages as "LABEL, UNIT INDEX" (e.g. "Demand, row 2").
struct CellName {
    std::string_view label;
    std::string_view unit;
    int index;
};
Real ReadRealCell(const Controls& ui, Grid grid, int col, int row, const CellName& name);
