// Inputs outside their meaningful range: marked with a warning that stops nothing; a whole
// number beyond 32 bits named out of range; every field's tooltip says what it is.
#include <QApplication>
#include <QTest>

#include "WindowTestBase.h"

namespace {

using InputHelp = WindowTest;

// A warning and a mark are separate states. A number that can be read but has no meaning sets
// isWarned and leaves isMarked false, and only the first may be present when a command is to go
// through. Typing a good value takes away both the warning and its words in the tooltip.
TEST_F(InputHelp, AValueWithoutMeaningIsMarkedAndTheCommandStillRuns)
{
    typeAndLeave(Field::RunLength, "2000");
    typeAndLeave(Field::ForecastErrorSD, "-1");
    typeAndLeave(Field::PenaltyCost, "-5");
    for (const Field f : {Field::ForecastErrorSD, Field::PenaltyCost}) {
        EXPECT_TRUE(window_->field(f)->isWarned()) << f;
        EXPECT_TRUE(window_->field(f)->toolTip().contains("outside the meaningful range 0 or more")) << f;
        EXPECT_FALSE(window_->field(f)->isMarked()) << f;
    }
    // Run starts with -1 and -5 still in their fields. The penalty cost is read afterwards because
    // an empty errors_ alone would not show that the command got as far as writing its results.
    click(Button::Run);
    EXPECT_TRUE(errors_.empty());
    EXPECT_NE(text(Field::AveragePenaltyCost), "");

    typeAndLeave(Field::PenaltyCost, "19");
    EXPECT_FALSE(window_->field(Field::PenaltyCost)->isWarned());
    EXPECT_FALSE(window_->field(Field::PenaltyCost)->toolTip().contains("meaningful"));
}

TEST_F(InputHelp, AWholeNumberBeyondItsRangeSaysSo)
{
    // 99999999999999 is well above 2147483647, the largest 32-bit signed value, so the field is
    // marked on leaving it, before a command is started. Run then refuses with the same range and
    // puts the focus on the field.
    typeAndLeave(Field::RunLength, "99999999999999");
    EXPECT_TRUE(window_->field(Field::RunLength)->isMarked());
    EXPECT_TRUE(window_->field(Field::RunLength)->toolTip().contains("out of range 1..2147483647"));
    click(Button::Run);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "Run length: 99999999999999 is out of range 1..2147483647");
    EXPECT_EQ(QApplication::focusWidget(), window_->field(Field::RunLength));
    // A fraction is still no whole number.
    typeAndLeave(Field::RunLength, "2.5");
    // errors_ is not cleared after the first refusal, so this message is the second one, at index
    // 1.
    click(Button::Run);
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_EQ(errors_[1], "Run length: \"2.5\" is not a whole number");
}

TEST_F(InputHelp, EveryFieldHasATooltipWithItsMeaning)
{
    const std::pair<Field, const char*> expected[] = {
        {Field::OrderCost, "Fixed order cost A, in money per order"},
        {Field::HoldingCost, "Holding cost h, in money per unit held for a period"},
        {Field::PenaltyCost, "Penalty cost p, in money per unit short for a period"},
        {Field::NonStockoutProbability, "Share of periods ending without a stockout (0..1)"},
    };
    for (const auto& [field, meaning] : expected)
        EXPECT_TRUE(window_->field(field)->toolTip().startsWith(meaning)) << field;
    // The cast relies on the Field values running without a gap from 0 to kFieldCount - 1.
    for (int i = 0; i < kFieldCount; ++i)
        EXPECT_FALSE(window_->field(static_cast<Field>(i))->toolTip().isEmpty()) << i;
    // The hint a field shows today stays, after its meaning.
    EXPECT_TRUE(window_->field(Field::SignalToNoise)->toolTip().endsWith(
        "Quotient of standard deviation of cyclic demand pattern and standard deviation of forecast error"));
}

}  // namespace
