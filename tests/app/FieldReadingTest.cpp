// Field texts and grid cells read by the one number grammar: a number, or a failure that
// names the field by its caption and quotes the text.
#include <gtest/gtest.h>

#include <functional>

#include "app/FieldReading.h"
#include "app/MemoryControls.h"
#include "tests/support/NumberTexts.h"

namespace {

std::string FailureOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const FieldTextError& e) {
        return e.what();
    }
    return "";
}

const CellName kFirstRow = {"Demand", "row", 1};

}  // namespace

TEST(FieldReading, RealFieldsAndCellsReadEveryTextAsTheGrammarSays)
{
    for (const RealText& c : kRealTexts) {
        SCOPED_TRACE(c.text);
        MemoryControls ui;
        ui.SetText(Field::OrderCost, c.text);
        ui.SetCell(Grid::Pattern, 1, 1, c.text);
        if (c.isNumber) {
            EXPECT_EQ(ReadRealField(ui, Field::OrderCost), c.value);
            EXPECT_EQ(ReadRealCell(ui, Grid::Pattern, 1, 1, kFirstRow), c.value);
        } else {
            const std::string quoted = std::string("\"").append(c.text).append("\" is not a number");
            EXPECT_EQ(FailureOf([&] { ReadRealField(ui, Field::OrderCost); }), "A: " + quoted);
            EXPECT_EQ(FailureOf([&] { ReadRealCell(ui, Grid::Pattern, 1, 1, kFirstRow); }),
                      "Demand, row 1: " + quoted);
        }
    }
}

TEST(FieldReading, WholeFieldsReadEveryTextAsTheGrammarSays)
{
    for (const WholeText& c : kWholeTexts) {
        SCOPED_TRACE(c.text);
        MemoryControls ui;
        ui.SetText(Field::Horizon, c.text);
        if (c.isNumber)
            EXPECT_EQ(ReadWholeField(ui, Field::Horizon), c.value);
        else
            EXPECT_EQ(FailureOf([&] { ReadWholeField(ui, Field::Horizon); }),
                      "T: \"" + std::string(c.text) + "\" is not a whole number");
    }
}
