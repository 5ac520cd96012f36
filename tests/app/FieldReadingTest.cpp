// Field texts and grid cells read by the one number grammar: a number, or a failure that
// names the field by its caption and quotes the text.
#include <gtest/gtest.h>

#include <functional>

#include "app/ErrorPlace.h"
#include "app/FieldReading.h"
#include "model/Bounds.h"
#include "app/MemoryControls.h"
#include "tests/support/NumberTexts.h"

namespace {

// Gives the message of a refused text, or an empty string if the read succeeds. Only
// FieldTextError is caught, so a failure of another type escapes and fails the test instead of
// passing for a reading error.
std::string FailureOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const FieldTextError& e) {
        return e.what();
    }
    return "";
}

// The parts from which a cell's failure is introduced: they appear in messages as "Demand, row 1:
// ".
const CellName kFirstRow = {"Demand", "row", 1};

}  // namespace

TEST(FieldReading, RealFieldsAndCellsReadEveryTextAsTheGrammarSays)
{
    // Each text goes through a field and a grid cell alike, so both readers are held to the same
    // grammar and differ only in how they name the place.
    for (const RealText& c : kRealTexts) {
        SCOPED_TRACE(c.text);
        MemoryControls ui;
        ui.SetText(Field::OrderCost, c.text);
        ui.SetCell(Grid::Pattern, 1, 1, c.text);
        if (c.isNumber) {
            EXPECT_EQ(ReadRealField(ui, Field::OrderCost), c.value);
            EXPECT_EQ(ReadRealCell(ui, Grid::Pattern, 1, 1, kFirstRow), c.value);
        } else {
            // The text is quoted exactly as typed, blanks included.
            const std::string quoted = std::string("\"").append(c.text).append("\" is not a number");
            EXPECT_EQ(FailureOf([&] { ReadRealField(ui, Field::OrderCost); }), "A: " + quoted);
            EXPECT_EQ(FailureOf([&] { ReadRealCell(ui, Grid::Pattern, 1, 1, kFirstRow); }),
                      "Demand, row 1: " + quoted);
        }
    }
}

// A refused text can fail in two ways: digits that make a number too large or small for the field
// are out of range, and everything else is not a whole number. The test sorts the texts itself to
// know which message to expect.
TEST(FieldReading, WholeFieldsReadEveryTextAsTheGrammarSays)
{
    for (const WholeText& c : kWholeTexts) {
        SCOPED_TRACE(c.text);
        MemoryControls ui;
        ui.SetText(Field::Horizon, c.text);
        // Digits alone, with a sign or blanks around them, make a whole number of any size.
        std::string trimmed(c.text);
        // For a text of blanks alone, find_first_not_of gives npos and everything is erased;
        // below, npos + 1 wraps to 0, so the second erase leaves it empty too.
        trimmed.erase(0, trimmed.find_first_not_of(' '));
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        const std::size_t sign = !trimmed.empty() && (trimmed[0] == '-' || trimmed[0] == '+') ? 1 : 0;
        // The size check refuses a sign with nothing after it: "-" has size 1 and sign 1, so it is
        // no number, while "+7" has size 2 and passes.
        const bool digits = trimmed.size() > sign && trimmed.find_first_not_of("0123456789", sign) == std::string::npos;
        if (c.isNumber)
            EXPECT_EQ(ReadWholeField(ui, Field::Horizon), c.value);
        else if (digits)
            EXPECT_EQ(FailureOf([&] { ReadWholeField(ui, Field::Horizon); }),
                      "T: " + trimmed + " is out of range 1.." + std::to_string(kMaxHorizon));
        else
            EXPECT_EQ(FailureOf([&] { ReadWholeField(ui, Field::Horizon); }),
                      "T: \"" + std::string(c.text) + "\" is not a whole number");
    }
}

// Besides its message, an error carries the place it refers to, so that the window can point at
// the control, and for a grid at the column and row.
TEST(FieldReading, AFailureNamesTheControlAndCellItRefuses)
{
    MemoryControls ui;
    ui.SetText(Field::RunLength, "x");
    ui.SetCell(Grid::Pattern, 1, 3, "8o");
    const auto placeOf = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const std::exception& e) {
            // PlaceOf takes the base class, so errors from field reading, from the bounds checks
            // and from elsewhere all go through the same call.
            return PlaceOf(e);
        }
        return ErrorPlace{};
    };
    const ErrorPlace field = placeOf([&] { ReadWholeField(ui, Field::RunLength); });
    EXPECT_EQ(field.control, ControlRole(Field::RunLength));
    const ErrorPlace cell = placeOf([&] { ReadRealCell(ui, Grid::Pattern, 1, 3, {"Demand", "row", 3}); });
    EXPECT_EQ(cell.control, ControlRole(Grid::Pattern));
    EXPECT_EQ(cell.col, 1);
    EXPECT_EQ(cell.row, 3);
    // Bounds name their input's field; T not above L names T.
    EXPECT_EQ(placeOf([] { CheckRunLength(0); }).control, ControlRole(Field::RunLength));
    // Equality is refused as well: a horizon of 3 with a lead time of 3 is not above it.
    EXPECT_EQ(placeOf([] { CheckHorizonAboveLeadTime(3, 3); }).control, ControlRole(Field::Horizon));
    // An error that belongs to no input yields the default role, which names no control.
    EXPECT_EQ(placeOf([] { throw std::runtime_error("Division by zero"); }).control, ControlRole());
}
