#include "app/FieldReading.h"

#include <string>

#include "app/FieldHelp.h"
#include "app/WindowLayout.h"
#include "model/NumberText.h"

namespace {

[[noreturn]] void Refuse(const std::string& caption, const std::string& text, std::string_view kind,
                         const ErrorPlace& place)
{
    throw FieldTextError(caption + ": \"" + text + "\" is not a " + std::string(kind), place);
}

std::string CaptionOf(Field field)
{
    return std::string(ControlOf(field).caption);
}

}  // namespace

Real ReadRealField(const Controls& ui, Field field)
{
    const std::string text = ui.Text(field);
    Real value = 0;
    if (!ParseReal(text, value))
        Refuse(CaptionOf(field), text, "number", {field});
    return value;
}

int ReadWholeField(const Controls& ui, Field field)
{
    const std::string text = ui.Text(field);
    int value = 0;
    if (ParseInteger(text, value))
        return value;
    if (IsWholeNumberText(text))
        throw FieldTextError(BeyondBoundsMessage(field, text), {field});
    Refuse(CaptionOf(field), text, "whole number", {field});
}

Real ReadRealCell(const Controls& ui, Grid grid, int col, int row, const CellName& name)
{
    const std::string text = ui.Cell(grid, col, row);
    Real value = 0;
    if (!ParseReal(text, value))
        Refuse(std::string(name.label) + ", " + std::string(name.unit) + " " + std::to_string(name.index),
               text, "number", {grid, col, row});
    return value;
}
