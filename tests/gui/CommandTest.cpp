// The buttons: EOQ, Run, Optimize, Run instance, Close program, and the hidden ones.
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <clocale>

#include "WindowTestBase.h"

namespace {

// Drives the window as a user does, typing into fields and grids and clicking buttons, then reads
// back the shown texts and, where the text does not tell enough, the model. Reported errors
// collect in errors_, which the tests check so that a refused command is not mistaken for a wrong
// figure. Results are compared as formatted text, padding included, so a change of number format
// fails here too. The expected instance figures all belong to the one ten-period instance that
// typeInstance enters.
class Commands : public WindowTest {
protected:
    // The instance of ten periods with requirements 50, 60, ..., 140 and A = 300.
    void typeInstance()
    {
        typeAndLeave(Field::OrderCost, "300");
        // Period t gets 40 + 10t: 50 in period 1 and 140 in period 10, 950 in all.
        for (int t = 1; t <= 10; ++t)
            typeIntoCell(Grid::Instance, t, 1, QString::number(40 + 10 * t));
        leave();
    }

    // One row of the instance grid over its ten periods. Row 1 holds the requirements; in the
    // plans below, row 2 holds the orders, row 3 the stock before the order and row 4 the stock
    // left at the end of the period.
    std::vector<std::string> row(int r) const
    {
        std::vector<std::string> cells;
        for (int t = 1; t <= 10; ++t)
            cells.push_back(cell(Grid::Instance, t, r));
        return cells;
    }

    // Total first, then its two parts, so a plan can be checked by adding: 750 + 1200 = 1950.
    std::vector<std::string> costs() const
    {
        return {text(Field::PlanTotalCost), text(Field::PlanHoldingCost), text(Field::PlanOrderCost)};
    }

    // The tests index into this order: 1 is the average total cost and 6 the reorder level, which
    // shows N/A unless the policy run is (s,S).
    std::vector<std::string> runResults() const
    {
        std::vector<std::string> results;
        for (const Field f : {Field::NonStockoutProbability, Field::AverageTotalCost, Field::AverageHoldingCost,
                              Field::AveragePenaltyCost, Field::AverageOrderCost, Field::MeanOrderQuantity,
                              Field::ReorderLevel})
            results.push_back(text(f));
        return results;
    }
};

// Right-aligns each value in 8 characters, as the window shows results: 0.00 gets four leading
// blanks. Longer values are left whole.
std::vector<std::string> Padded(std::initializer_list<const char*> values)
{
    std::vector<std::string> cells;
    for (std::string v : values) {
        if (v.size() < 8)
            v.insert(0, 8 - v.size(), ' ');
        cells.push_back(v);
    }
    return cells;
}

// 141.42 is the square root of 20000, the 2AD/h of the EOQ formula, and 1.41 is that quantity over
// a demand of 100 a period.
TEST_F(Commands, EoqWithTheDefaults)
{
    click(Button::Eoq);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(text(Field::Spread), "  141.42");
    EXPECT_EQ(text(Field::TimeSpread), "    1.41");
}

TEST_F(Commands, RunInstanceWagnerWhitin)
{
    typeInstance();
    EXPECT_EQ(cell(Grid::Instance, 10, 1), "140");
    click(Button::RunInstance);
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    // With A = 300, h = 1 and a mean requirement of 95, the square root of 2 * 300 * 95 is 238.747
    // a period, or 2387.47 over ten periods.
    EXPECT_EQ(text(Field::EoqCost), " 2387.47");
    // The first order covers periods 1 to 3: 50 + 60 + 70 = 180, leaving 130, then 70, then 0.
    // Four orders at 300 cost 1200, and the closing stocks add up to the 750 of holding cost.
    EXPECT_EQ(row(2), Padded({"180.00", "0.00", "0.00", "270.00", "0.00", "0.00", "230.00", "0.00",
                              "270.00", "0.00"}));
    EXPECT_EQ(row(3), Padded({"0.00", "130.00", "70.00", "0.00", "190.00", "100.00", "0.00",
                              "120.00", "0.00", "140.00"}));
    EXPECT_EQ(row(4), Padded({"130.00", "70.00", "0.00", "190.00", "100.00", "0.00", "120.00",
                              "0.00", "140.00", "0.00"}));
    EXPECT_EQ(costs(), Padded({"1950.00", "750.00", "1200.00"}));
}

TEST_F(Commands, RunInstanceWithTheOtherPolicies)
{
    typeInstance();
    // Item 2, the (s,S) policy, comes last on purpose: the grid rows checked after the loop are
    // those of the last plan run.
    const std::pair<int, std::vector<std::string>> expected[] = {
        {1, Padded({"2030.00", "530.00", "1500.00"})},
        {3, Padded({"2000.00", "800.00", "1200.00"})},
        {4, Padded({"1950.00", "750.00", "1200.00"})},
        {5, Padded({"2070.00", "870.00", "1200.00"})},
        {2, Padded({"2390.00", "890.00", "1500.00"})},
    };
    for (const auto& [item, costsShown] : expected) {
        selectItem(PolicyList::Instance, item);
        click(Button::RunInstance);
        EXPECT_EQ(costs(), costsShown) << "item " << item;
        EXPECT_EQ(text(Field::EoqCost), " 2387.47");
    }
    // The (s,S) plan with S-s = 141.
    EXPECT_EQ(row(2), Padded({"191.00", "0.00", "0.00", "210.00", "0.00", "190.00", "0.00", "230.00",
                              "0.00", "270.00"}));
    // An order is placed when the stock cannot cover the period and leaves 141 after it: period 4
    // starts with 11, needs 80 and orders 80 + 141 - 11 = 210.
    EXPECT_EQ(row(4), Padded({"141.00", "81.00", "11.00", "141.00", "51.00", "141.00", "31.00",
                              "141.00", "11.00", "141.00"}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Commands, RunShowsTheResultsOfTheSelectedPolicy)
{
    typeAndLeave(Field::RunLength, "2000");
    click(Button::Run);
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    const auto first = runResults();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(first[i].empty()) << i;
    // The field shows N/A for this policy although the model still holds both levels, 500 and 500
    // + 141 = 641.
    EXPECT_EQ(first[6], "N/A");
    EXPECT_EQ(model_->PolicyCode, 2);
    EXPECT_EQ(model_->ReorderLevel, 500);
    EXPECT_EQ(model_->OrderUpToLevel, 641);
    // Fields outside the results stay as they are.
    EXPECT_EQ(text(Field::SafetyStock), "200");
    EXPECT_EQ(text(Field::Spread), "141");

    // A second run has to start afresh; demand carried on from the first would change the figures.
    click(Button::Run);
    EXPECT_EQ(runResults(), first);
}

// Demand that the default chain draws otherwise than asked is noted in the status line, after
// what the command says; nothing asks the user anything, and the results are shown as always.
TEST_F(Commands, RunNotesInaccurateDemandInTheStatusLine)
{
    typeAndLeave(Field::RunLength, "2000");
    click(Button::Run);
    EXPECT_FALSE(window_->statusText().contains(QStringLiteral("Note:"))) << window_->statusText().toStdString();
    // A sigma of 150 over a mean of 100 gives the 1.50 of the note.
    typeAndLeave(Field::ForecastErrorSD, "150");
    click(Button::Run);
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    const QString status = window_->statusText();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Run done in "))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("  Note: sigma / mean reaches 1.50 in the pattern;")))
        << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("--demand gamma"))) << status.toStdString();
    EXPECT_FALSE(runResults()[1].empty());
}

TEST_F(Commands, RunWithSsAndNoSpreadShowsTheReorderLevel)
{
    typeAndLeave(Field::RunLength, "2000");
    typeAndLeave(Field::Spread, "0");
    selectItem(PolicyList::LongRun, 2);
    click(Button::Run);
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(text(Field::ReorderLevel), "  600.00");
    EXPECT_EQ(model_->PolicyCode, 3);

    // List items and policy codes are numbered differently: item 2 is code 3 and item 5 is code 0.
    // The reorder level of the earlier run must give way to N/A.
    selectItem(PolicyList::LongRun, 5);
    click(Button::Run);
    EXPECT_EQ(model_->PolicyCode, 0);
    EXPECT_EQ(text(Field::ReorderLevel), "N/A");
}

TEST_F(Commands, OptimizeIgnoresTheSafetyStockTyped)
{
    typeAndLeave(Field::RunLength, "2000");
    click(Button::Optimize);
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    const std::string safetyStock = text(Field::SafetyStock);
    const auto results = runResults();
    EXPECT_NE(safetyStock, "200");
    // Eight characters show that the command wrote the field, as a typed text keeps its own
    // length.
    EXPECT_EQ(safetyStock.size(), 8u);
    EXPECT_EQ(results[6], "N/A");

    typeAndLeave(Field::SafetyStock, "999");
    click(Button::Optimize);
    EXPECT_EQ(text(Field::SafetyStock), safetyStock);
    EXPECT_EQ(runResults(), results);
}

TEST_F(Commands, NumbersIgnoreACommaDecimalLocale)
{
    // Copied into a string, because the buffer setlocale returns may be overwritten by the next
    // call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    typeAndLeave(Field::HoldingCost, "0.5");
    click(Button::Eoq);
    typeInstance();
    click(Button::RunInstance);
    // Both locales are put back before the checks, so later tests in this process do not inherit
    // the German ones.
    std::setlocale(LC_ALL, before.c_str());
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(errors_.empty());
    // Half the holding cost doubles 2AD/h from 20000 to 40000, whose root is 200. The cost falls
    // to ten times the root of 2 * 300 * 0.5 * 95, or 1688.19. A 0.5 misread under the comma
    // locale would miss both.
    EXPECT_EQ(text(Field::Spread), "  200.00");
    EXPECT_EQ(text(Field::TimeSpread), "    2.00");
    EXPECT_EQ(text(Field::EoqCost), " 1688.19");
}

TEST_F(Commands, ClosingTheProgramClosesTheWindow)
{
    ASSERT_TRUE(window_->isVisible());
    click(Button::Close);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(errors_.empty());
}

// With a missing input file and a missing output directory, each file command must report exactly
// one error; none at all would mean a button connected to nothing.
TEST_F(Commands, FileCommandsAreWiredEvenWhenHidden)
{
    typeAndLeave(Field::InputFile, "no-such-input.dat");
    typeAndLeave(Field::OutputFile, "no-such-dir/output.xla");
    typeAndLeave(Field::RunLength, "2000");
    for (const Button name : {Button::RunBatch, Button::RunFromInput, Button::OptPartial}) {
        errors_.clear();
        window_->button(name)->click();
        ASSERT_TRUE(waitIdle()) << name;
        EXPECT_EQ(errors_.size(), 1u) << name;
    }
    // The transient run works on the model as the last Run left it.
    click(Button::Run);
    // The last file command left its error here, which would otherwise be taken for one of the
    // transient run.
    errors_.clear();
    const auto shown = runResults();
    window_->button(Button::Transient)->click();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(runResults(), shown);
}

}  // namespace
