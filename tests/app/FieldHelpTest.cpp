// What a field says of itself: its meaning and unit, and a warning outside the range in
// which its values mean something.
#include <gtest/gtest.h>

#include "app/FieldHelp.h"
#include "app/InputFields.h"

namespace {

// Walks all fields by number, so a field added later without a meaning fails here.
TEST(FieldHelp, EveryFieldSaysWhatItIsAndAnInputItsUnit)
{
    // The cast relies on the fields being numbered from 0 without gaps up to kFieldCount.
    for (int i = 0; i < kFieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        SCOPED_TRACE(i);
        const std::string meaning = MeaningOf(field);
        EXPECT_FALSE(meaning.empty());
        // Null for a field that is not an input; such a field needs a meaning but no unit.
        if (const Parameter* input = ParameterOf(field)) {
            EXPECT_NE(meaning.find(input->unit), std::string::npos) << meaning;
        }
    }
    EXPECT_EQ(MeaningOf(Field::PenaltyCost), "Penalty cost p, in money per unit short for a period");
}

// There are two kinds of warning. A value that can be used but means little ends with `still`, as
// a run length of 500 below 1000 does. One beyond what the input can hold, such as 99999999999999
// against 2147483647, is called out of range and has no such ending.
TEST(FieldHelp, WarnsOutsideTheMeaningfulRangeOnly)
{
    const std::string still = "; commands still run with it";
    struct Case {
        Field field;
        const char* text;
        std::string warning;
    };
    // The texts are quoted as numbers, without their blanks: " -5 " is reported as -5.
    const Case cases[] = {
        {Field::ForecastErrorSD, "-1", "\u03c3: -1 is outside the meaningful range 0 or more" + still},
        {Field::PenaltyCost, " -5 ", "p: -5 is outside the meaningful range 0 or more" + still},
        {Field::Amplitude, "150", "% amplitude: 150 is outside the meaningful range 0..100" + still},
        {Field::RunLength, "500", "Run length: 500 is outside the meaningful range 1000..2147483647" + still},
        {Field::PatternLength, "0", "N: 0 is outside the meaningful range 1..100" + still},
        {Field::RunLength, "99999999999999", "Run length: 99999999999999 is out of range 1..2147483647"},
        {Field::Horizon, "-99999999999", "T: -99999999999 is out of range 1..150"},
        // Inside, on a bound, not a number, no range, no input: nothing to say.
        {Field::OrderCost, "0", ""},
        {Field::Amplitude, "100", ""},
        {Field::RunLength, "1000", ""},
        {Field::OrderCost, "abc", ""},
        {Field::Horizon, "2.5", ""},
        {Field::SafetyStock, "-1000", ""},
        {Field::InputFile, "-1", ""},
        {Field::AverageTotalCost, "-1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeWarningOf(c.field, c.text), c.warning) << c.text;
}

}  // namespace
