#include "app/FieldReading.h"

#include <string>

#include "app/InputFields.h"
#include "app/WindowLayout.h"
#include "model/InputReader.h"

namespace {

std::string ControlCaption(Field field)
{
    return std::string(ControlOf(field).caption);
}

// Reads a field's text as the shared reader reads the input it holds (a field that holds no
// input, by its caption), failing with the place of the field.
template <class Read>
auto ReadField(const Controls& ui, Field field, Read read)
{
    try {
        return read(ui.Text(field));
    } catch (const InputError& e) {
        throw FieldTextError(e.what(), {field});
    }
}

}  // namespace

Real ReadRealField(const Controls& ui, Field field)
{
    const Parameter* input = ParameterOf(field);
    return ReadField(ui, field, [&](const std::string& text) {
        return input ? ReadReal(input->input, text, Door::Window) : ReadNamedReal(ControlCaption(field), text, Door::Window);
    });
}

int ReadWholeField(const Controls& ui, Field field)
{
    const Parameter* input = ParameterOf(field);
    return ReadField(ui, field, [&](const std::string& text) {
        return input ? ReadWhole(input->input, text, Door::Window) : ReadNamedWhole(ControlCaption(field), text, Door::Window);
    });
}

Real ReadRealCell(const Controls& ui, Grid grid, int col, int row, const CellName& name)
{
    const std::string cell = std::string(name.label) + ", " + std::string(name.unit) + " " + std::to_string(name.index);
    try {
        return ReadNamedReal(cell, ui.Cell(grid, col, row), Door::Window);
    } catch (const InputError& e) {
        throw FieldTextError(e.what(), {grid, col, row});
    }
}
