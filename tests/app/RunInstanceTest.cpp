/*
 * Plans orders for ten known requirements and checks the plan rows, the stocks and the costs shown
 * by RunInstance. The fixture's constructor sets the order cost and types the requirements into
 * row 1 of the instance grid; RunInstance then fills row 2 with orders, row 3 with opening stocks
 * and row 4 with closing stocks. In each period the closing stock is opening stock plus order less
 * requirement, and the cost fields follow from those rows.
 */
#include "tests/app/MainFormFixture.h"

using Strings = std::vector<std::string>;

class RunInstanceTest : public MainFormTest {
protected:
    RunInstanceTest()
    {
        ui.SetText(Field::OrderCost, "300");
        const int requirements[] = {50, 60, 70, 80, 90, 100, 110, 120, 130, 140};
        // Periods count from 1 because column 0 holds the labels, while the array counts from 0.
        for (int t = 1; t <= 10; ++t)
            ui.SetCell(Grid::Instance, t, 1, std::to_string(requirements[t - 1]));
    }
    Strings Costs()
    {
        return {ui.Text(Field::PlanTotalCost), ui.Text(Field::PlanHoldingCost), ui.Text(Field::PlanOrderCost)};
    }
};

TEST_F(RunInstanceTest, WagnerWhitinPlanWithStocks)
{
    form.RunInstance();
    // The mean requirement is 95, so the cost per period is sqrt(2 x 300 x 95 x 1) = 238.747, and
    // ten periods make 2387.47.
    EXPECT_EQ(ui.Text(Field::EoqCost), " 2387.47");
    EXPECT_EQ(InstanceRow(2), (Strings{"  180.00", "    0.00", "    0.00", "  270.00", "    0.00", "    0.00",
                                       "  230.00", "    0.00", "  270.00", "    0.00"}));
    EXPECT_EQ(InstanceRow(3), (Strings{"    0.00", "  130.00", "   70.00", "    0.00", "  190.00", "  100.00",
                                       "    0.00", "  120.00", "    0.00", "  140.00"}));
    EXPECT_EQ(InstanceRow(4), (Strings{"  130.00", "   70.00", "    0.00", "  190.00", "  100.00", "    0.00",
                                       "  120.00", "    0.00", "  140.00", "    0.00"}));
    // Four orders at 300 make 1200; the closing stocks add up to 750 at a holding cost of 1.
    EXPECT_EQ(Costs(), (Strings{" 1950.00", "  750.00", " 1200.00"}));
}

TEST_F(RunInstanceTest, EveryItemOfThePolicyList)
{
    struct Case { int item; Strings costs; };
    // Total, holding and order cost for each item after the first. No total falls below the 1950
    // of the Wagner-Whitin plan, which is optimal.
    const Case cases[] = {
        {1, {" 2030.00", "  530.00", " 1500.00"}},
        {2, {" 2390.00", "  890.00", " 1500.00"}},
        {3, {" 2000.00", "  800.00", " 1200.00"}},
        {4, {" 1950.00", "  750.00", " 1200.00"}},
        {5, {" 2070.00", "  870.00", " 1200.00"}},
    };
    for (const auto& c : cases) {
        ui.SetItemIndex(PolicyList::Instance, c.item);
        form.RunInstance();
        EXPECT_EQ(Costs(), c.costs) << c.item;
        EXPECT_EQ(ui.Text(Field::EoqCost), " 2387.47");
    }
}

TEST_F(RunInstanceTest, ReorderPointPlanLiftsStockToS)
{
    ui.SetItemIndex(PolicyList::Instance, 2);
    // Marks the model with values that this plan must leave alone, so that planning one instance
    // does not disturb the results of a long run.
    model->PolicyCode = 4;
    model->AvgTotalCost[4] = 9;
    form.RunInstance();
    // An order is placed when the requirement would take the stock below s = 0, and it brings the
    // closing stock up to 141. In period 4 the stock is 11 and the requirement 80, so the order is
    // 141 + 80 - 11 = 210.
    EXPECT_EQ(InstanceRow(2), (Strings{"  191.00", "    0.00", "    0.00", "  210.00", "    0.00", "  190.00",
                                       "    0.00", "  230.00", "    0.00", "  270.00"}));
    EXPECT_EQ(InstanceRow(4), (Strings{"  141.00", "   81.00", "   11.00", "  141.00", "   51.00", "  141.00",
                                       "   31.00", "  141.00", "   11.00", "  141.00"}));
    EXPECT_EQ(model->ReorderLevel, 0);
    EXPECT_EQ(model->OrderUpToLevel, 141);
    EXPECT_EQ(model->PolicyCode, 4);
    EXPECT_EQ(model->AvgTotalCost[4], 9);
}

TEST_F(RunInstanceTest, HorizonOutOfRangeIsRefused)
{
    ui.SetText(Field::Horizon, "151");
    EXPECT_NE(ErrorOf(&MainForm::RunInstance).find("T = 151"), std::string::npos);
    // A blank field shows that the horizon was refused before any cost was displayed.
    EXPECT_EQ(ui.Text(Field::EoqCost), "");
}
