// Results as results: read-only and out of the Tab order, shown out of date once an input
// they were computed from changes, and the pattern's figures and chart following the grid.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "WindowTestBase.h"
#include "app/InputFields.h"
#include "gui/ChartsWindow.h"
#include "core/LongRun.h"
#include "model/NumberText.h"
#include "sim/FigureBatches.h"

namespace {

// Drives the real window with mouse clicks and key presses and checks how computed results are
// shown. A command fills its result fields; changing an input that the command read marks them out
// of date and adds the reason to their tooltips, and running the same command again clears both.
// Each test gets its own model and window from the base fixture, so no marks carry over between
// tests. Messages the window reports collect in errors_, which is not emptied within a test, so
// its size counts the failures so far.
class Results : public WindowTest {
protected:
    void SetUp() override
    {
        // The base comes first because it creates window_ and waits until it is active, and the
        // typing below needs both.
        WindowTest::SetUp();
        typeAndLeave(Field::RunLength, "2000");
    }

    bool outOfDate(Field f) const { return window_->field(f)->isOutOfDate(); }
    QString toolTip(Field f) const { return window_->field(f)->toolTip(); }
};

// Results of Run, kept apart from those of Run instance below because the two commands read
// different inputs and so go out of date separately.
constexpr Field kLongRun[] = {Field::NonStockoutProbability, Field::MeanOrderQuantity, Field::AverageTotalCost,
                              Field::AverageHoldingCost,     Field::AveragePenaltyCost, Field::AverageOrderCost,
                              Field::ReorderLevel};
constexpr Field kPlan[] = {Field::EoqCost, Field::PlanTotalCost, Field::PlanHoldingCost, Field::PlanOrderCost};

TEST_F(Results, OutputFieldsAreReadOnlyOutOfTheTabOrderAndLookSo)
{
    click(Button::Run);
    // Order cost is an input, so its background is the reference the outputs must differ from.
    const QColor inputBase = window_->field(Field::OrderCost)->palette().color(QPalette::Base);
    for (int i = 0; i < kFieldCount; ++i) {
        const auto f = static_cast<Field>(i);
        SCOPED_TRACE(testing::Message() << f);
        FieldEdit* edit = window_->field(f);
        // A field with no parameter behind it counts as an output; TimeSpread is excepted because
        // it takes typing.
        const bool output = ParameterOf(f) == nullptr && f != Field::TimeSpread;
        EXPECT_EQ(edit->isReadOnly(), output);
        // Only the Tab bit is tested, so an output may still take the focus by a click, as the
        // typing below requires.
        EXPECT_EQ(bool(edit->focusPolicy() & Qt::TabFocus), !output);
        EXPECT_EQ(edit->palette().color(QPalette::Base) != inputBase, output);
    }
    const std::string total = text(Field::AverageTotalCost);
    typeInto(Field::AverageTotalCost, "999");
    EXPECT_EQ(text(Field::AverageTotalCost), total);
    // S-s and ST-st, inputs or outputs, take typing.
    typeAndLeave(Field::TimeSpread, "5");
    EXPECT_EQ(text(Field::TimeSpread), "5");

    // A whole round of Tab from A lands on no output field.
    click(Field::OrderCost);
    for (int step = 0; step < 60; ++step) {
        pressKey(Qt::Key_Tab);
        // Focus on a widget that is not a FieldEdit, such as a button, gives null here and passes.
        auto* edit = dynamic_cast<FieldEdit*>(QApplication::focusWidget());
        ASSERT_FALSE(edit && edit->isOutputOnly()) << edit->objectName().toStdString();
    }

    // Stays so after a command made the inputs read-only and back.
    click(Button::Run);
    EXPECT_TRUE(window_->field(Field::AverageTotalCost)->isReadOnly());
    EXPECT_FALSE(window_->field(Field::OrderCost)->isReadOnly());
}

// After Run or Optimize each long-run figure's tooltip gives it with its half-width, the one
// the same run keeping its batches gives.
TEST_F(Results, EachFiguresTooltipGivesItsHalfWidth)
{
    for (const Button command : {Button::Run, Button::Optimize}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(command));
        click(command);
        ASSERT_TRUE(errors_.empty()) << errors_.front();
        FigureBatches batches;
        RunHooks hooks;
        hooks.batches = &batches;
        // Read after the command, when Optimize has already written its safety stock. The
        // comparison relies on two runs of one scenario giving the same figures.
        const Scenario s = window_->form().LongRunScenario();
        // The leading :: is needed because inside a fixture the plain name Run finds the member of
        // testing::Test first.
        const RunPrecision p =
            *(command == Button::Run ? ::Run(s, hooks) : ::Optimize(s, hooks).result).precision;
        const QString expected = QString::fromStdString(text(Field::AverageTotalCost)).trimmed() + " \u00b1 " +
                                 QString::fromStdString(FormatFixed(*p.averageTotalCost.halfWidth, 0, 3)) +
                                 ", 95 %, " + QString::number(p.batches) + " batches of " +
                                 QString::number(p.batchPeriods) + " periods";
        // Splitting makes this a match of one entire tooltip line, so extra text on that line
        // fails, unlike the substring checks below.
        EXPECT_TRUE(toolTip(Field::AverageTotalCost).split('\n').contains(expected))
            << toolTip(Field::AverageTotalCost).toStdString() << "\nexpected " << expected.toStdString();
        for (const Field f : {Field::NonStockoutProbability, Field::AveragePenaltyCost, Field::MeanOrderQuantity})
            EXPECT_TRUE(toolTip(f).contains(" \u00b1 ")) << f;
        EXPECT_FALSE(toolTip(Field::ReorderLevel).contains(" \u00b1 "));
        // The fill rate, without a field of its own, goes with P{X>=0}.
        EXPECT_TRUE(toolTip(Field::NonStockoutProbability)
                        .contains("Fill rate " + QString::fromStdString(FormatFixed(
                                                      window_->form().model().FillRate[window_->form().model().PolicyCode], 0, 3)) +
                                  " \u00b1 " + QString::fromStdString(FormatFixed(*p.fillRate.halfWidth, 0, 3))))
            << toolTip(Field::NonStockoutProbability).toStdString();
    }
}

TEST_F(Results, ResultsGoOutOfDateWhenAnInputChangesUntilTheirCommandRunsAgain)
{
    click(Button::Run);
    click(Button::RunInstance);
    for (const Field f : kLongRun)
        EXPECT_FALSE(outOfDate(f)) << f;

    typeAndLeave(Field::PenaltyCost, "25");  // read by Run, not by Run instance
    for (const Field f : kLongRun) {
        EXPECT_TRUE(outOfDate(f)) << f;
        EXPECT_TRUE(toolTip(f).contains("Out of date: p changed")) << toolTip(f).toStdString();
    }
    for (const Field f : kPlan)
        EXPECT_FALSE(outOfDate(f)) << f;
    FieldEdit* total = window_->field(Field::AverageTotalCost);
    // The mark is the disabled text colour shown in the active colour group: the figure is greyed
    // while the field itself stays enabled.
    EXPECT_EQ(total->palette().color(QPalette::Active, QPalette::Text),
              window_->palette().color(QPalette::Disabled, QPalette::Text));

    selectItem(PolicyList::Instance, 2);
    for (const Field f : kPlan)
        EXPECT_TRUE(toolTip(f).contains("the policy changed")) << f;
    EXPECT_EQ(window_->grid(Grid::Instance)->rowsOutOfDate(), 2);

    typeAndLeave(Field::OrderCost, "120");  // both
    // Reasons accumulate in the order of the changes: p was typed before A, and for the plan the
    // policy was chosen before A.
    EXPECT_TRUE(toolTip(Field::AverageTotalCost).contains("p, A changed"));
    EXPECT_TRUE(toolTip(Field::PlanTotalCost).contains("the policy, A changed"));

    click(Button::Run);
    for (const Field f : kLongRun)
        EXPECT_FALSE(outOfDate(f)) << f;
    EXPECT_EQ(total->palette().color(QPalette::Active, QPalette::Text),
              window_->palette().color(QPalette::Active, QPalette::Text));
    EXPECT_FALSE(toolTip(Field::AverageTotalCost).contains("Out of date"));
    // Run clears only its own marks; the plan waits for Run instance.
    EXPECT_TRUE(outOfDate(Field::PlanTotalCost));

    // A failed command leaves its results out of date.
    typeIntoCell(Grid::Instance, 2, 1, "x");
    leave();
    click(Button::RunInstance);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(toolTip(Field::PlanTotalCost).contains("the requirements"));
    // The focus is on the cell the failure names: typing there corrects it.
    for (const char key : {'1', '0', '0'})
        QTest::keyClick(QApplication::focusWidget(), key);
    pressKey(Qt::Key_Return);
    leave();
    // Exactly "100" shows that the typing replaced the bad "x" instead of extending it to "x100".
    ASSERT_EQ(cell(Grid::Instance, 2, 1), "100");
    click(Button::RunInstance);
    // Still one, the earlier failure: the corrected run added no message.
    EXPECT_EQ(errors_.size(), 1u);
    for (const Field f : kPlan)
        EXPECT_FALSE(outOfDate(f)) << f;
    EXPECT_EQ(window_->grid(Grid::Instance)->rowsOutOfDate(), 0);
}

TEST_F(Results, RegeneratingThePatternOrEoqWritingSsMarksTheRunResults)
{
    click(Button::Run);
    click(Button::Eoq);  // writes S-s, which the run read
    EXPECT_TRUE(toolTip(Field::AverageTotalCost).contains("S-s changed"));
    EXPECT_FALSE(outOfDate(Field::TimeSpread));
    click(Button::Optimize);  // writes the safety stock and the results together
    // Optimize changes an input the figures depend on, yet that write must not count as a change
    // made after the results.
    EXPECT_FALSE(outOfDate(Field::AverageTotalCost));
    typeAndLeave(Field::PatternLength, "4");
    EXPECT_TRUE(toolTip(Field::AverageTotalCost).contains("the demand pattern"));
    EXPECT_TRUE(outOfDate(Field::TimeSpread));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Results, ThePatternsFiguresAndChartFollowTheGridTheUserSees)
{
    typeAndLeave(Field::PatternLength, "4");
    QApplication::clipboard()->setText("10\n20\n30\n40\n");
    GridWidget* g = window_->grid(Grid::Pattern);
    // The paste starts at the clicked cell, so the four lines fill the four periods set by the
    // pattern length.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->dataCellRect(1, 1).center());
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    // The mean is 25 and the squared deviations 225, 25, 25 and 225 sum to 500; 500 / 4 = 125,
    // whose root is 11.18. The divisor is the number of periods, not one less.
    EXPECT_EQ(text(Field::SignalStdev), "   11.18");  // before the grid is left
    ASSERT_TRUE(window_->form().charts().pattern);
    EXPECT_EQ(window_->form().charts().pattern->demand, (std::vector<Real>{10, 20, 30, 40}));
    leave();

    typeAndLeave(Field::MeanLevel, "200");  // a regeneration
    // Deviations of 50, 0, -50 and 0 from the mean of 200 give 5000 / 4 = 1250, whose root is
    // 35.36.
    EXPECT_EQ(text(Field::SignalStdev), "   35.36");
    EXPECT_EQ(window_->form().charts().pattern->demand, (std::vector<Real>{250, 200, 150, 200}));
    // The focus is now on the input file field, not the grid, and a single undo from there must
    // still bring back the whole pasted pattern with its figure and chart.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);  // and back
    EXPECT_EQ(text(Field::SignalStdev), "   11.18");
    EXPECT_EQ(window_->form().charts().pattern->demand, (std::vector<Real>{10, 20, 30, 40}));
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
