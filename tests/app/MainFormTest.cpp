#include <cmath>

#include "app/WindowLayout.h"
#include "model/NumberText.h"
#include "tests/app/MainFormFixture.h"

using Strings = std::vector<std::string>;

TEST_F(MainFormTest, StartsWithTheDefaults)
{
    EXPECT_EQ(model->PatternLength, 1);
    EXPECT_EQ(model->Horizon, 10);
    EXPECT_EQ(model->MeanDemand, 0);  // nothing reads the grid at start
    EXPECT_EQ(PatternColumn(), Strings{"100.00"});
    EXPECT_EQ(InstanceRow(1), Strings(10, "100.00"));
    EXPECT_EQ(ui.Cell("StringGrid1", 0, 1), " 1");
    EXPECT_EQ(ui.Cell("StringGrid2", 0, 4), "End Inv");
    EXPECT_EQ(ui.ColWidth("StringGrid2", 0), 80);
    for (const char* empty : {"Edit9", "Edit10", "Edit11", "Edit14", "Edit15", "Edit21", "Edit22", "Edit26", "Edit27"})
        EXPECT_EQ(ui.Text(empty), "") << empty;
}

TEST_F(MainFormTest, InitiateGeneratesASineAroundTheMean)
{
    ui.SetText("Edit4", "4");
    form.Initiate();
    EXPECT_EQ(PatternColumn(), (Strings{"150.00", "100.00", " 50.00", "100.00"}));
    EXPECT_EQ(InstanceRow(1), (Strings{"150.00", "100.00", " 50.00", "100.00", "150.00", "100.00", " 50.00",
                                       "100.00", "150.00", "100.00"}));
}

TEST_F(MainFormTest, AmplitudeTakesEffectOnlyWhenNOrMuIsLeft)
{
    ui.SetText("Edit4", "4");
    form.Initiate();
    TypePattern({"1", "2", "3", "4"});
    ui.SetText("Edit25", "10");
    EXPECT_EQ(PatternColumn(), (Strings{"1", "2", "3", "4"}));
    form.Initiate();  // leaving mu
    EXPECT_EQ(PatternColumn(), (Strings{"110.00", "100.00", " 90.00", "100.00"}));
}

TEST_F(MainFormTest, SignalNoiseShowsPatternDeviationAndRatio)
{
    ui.SetText("Edit4", "4");
    form.Initiate();
    form.SignalNoise();
    EXPECT_EQ(ui.Text("Edit21"), "   35.36");
    EXPECT_EQ(ui.Text("Edit22"), "    0.71");
    EXPECT_EQ(model->MeanDemand, 100);
    ui.SetText("Edit5", "0");
    form.SignalNoise();
    EXPECT_EQ(ui.Text("Edit22"), "INF");
}

TEST_F(MainFormTest, ConstantPatternHasNoSignal)
{
    ui.SetText("Edit4", "3");
    form.Initiate();
    TypePattern({"0.1", "0.1", "0.1"});
    form.SignalNoise();
    EXPECT_EQ(ui.Text("Edit21"), "    0.00");
    EXPECT_EQ(ui.Text("Edit22"), "    0.00");
}

TEST_F(MainFormTest, ModifyInstanceRepeatsThePatternOverT)
{
    ui.SetText("Edit4", "4");
    form.Initiate();
    ui.SetText("Edit7", "20");
    form.ModifyInstance();
    EXPECT_EQ(ui.ColCount("StringGrid2"), 21);
    EXPECT_EQ(ui.ColWidth("StringGrid2", 1), 31);
    EXPECT_EQ(ui.ColWidth("StringGrid2", 20), 31);
    const Strings row = InstanceRow(1);
    for (int j = 0; j < 20; ++j)
        EXPECT_EQ(row[j], (Strings{"150.00", "100.00", " 50.00", "100.00"}[j % 4])) << j;
    EXPECT_EQ(ui.Cell("StringGrid2", 20, 0), "20");
}

TEST_F(MainFormTest, EOQWritesSpreadAndTimeSpread)
{
    form.Button3Click();
    EXPECT_EQ(ui.Text("Edit12"), "  141.42");
    EXPECT_EQ(ui.Text("Edit28"), "    1.41");
}

TEST_F(MainFormTest, FailedCommandsKeepEarlierFields)
{
    ui.SetText("Edit2", "0");
    EXPECT_EQ(ErrorOf(&MainForm::Button3Click), "Division by zero");
    EXPECT_EQ(ui.Text("Edit12"), "141");
    EXPECT_EQ(ui.Text("Edit28"), "1.41");

    EXPECT_EQ(ErrorOf(&MainForm::Button1Click), "Division by zero");
    EXPECT_EQ(ui.Text("Edit9"), "");
    EXPECT_EQ(model->HoldingCost, 0);  // read before the fault

    ui.SetText("Edit2", "1");
    ui.SetText("Edit24", "0");
    form.Initiate();
    EXPECT_EQ(ErrorOf(&MainForm::Button3Click), "Invalid floating point operation");  // 0 / 0
}

TEST_F(MainFormTest, RunDerivesLevelsAndShowsResults)
{
    form.Button1Click();
    EXPECT_EQ(model->PolicyCode, kPolicyWagnerWhitin);
    EXPECT_EQ(model->ReorderLevel, 500);
    EXPECT_EQ(model->OrderUpToLevel, 641);
    EXPECT_EQ(ui.Text("Edit15"), "N/A");
    EXPECT_EQ(ui.Text("Edit10"), FormatFixed(model->AvgTotalCost[2], 5, 3));
    EXPECT_EQ(ui.Text("Edit9"), FormatFixed(model->NonStockoutProb[2], 5, 3));
    const std::string total = ui.Text("Edit10");
    form.Button1Click();
    EXPECT_EQ(ui.Text("Edit10"), total);
}

TEST_F(MainFormTest, RunOfSsAtZeroSpreadAddsOneMeanDemand)
{
    ui.SetItemIndex("RadioGroup1", 2);
    ui.SetText("Edit12", "0");
    form.Button1Click();
    EXPECT_EQ(model->PolicyCode, kPolicySs);
    EXPECT_EQ(model->ReorderLevel, 600);
    EXPECT_EQ(model->OrderUpToLevel, 600);
    EXPECT_EQ(ui.Text("Edit15"), "  600.00");
}

TEST_F(MainFormTest, PolicyListMapsToCodes)
{
    const int codes[] = {2, 1, 3, 4, 5, 0};
    for (int item = 0; item < 6; ++item) {
        ui.SetItemIndex("RadioGroup1", item);
        ui.SetText("Edit8", "50");
        form.Button1Click();
        EXPECT_EQ(model->PolicyCode, codes[item]) << PolicyItems()[item];
    }
}

TEST_F(MainFormTest, BoundsAreCheckedBeforeAnythingRuns)
{
    struct Case { const char* field; const char* text; const char* message; };
    const Case cases[] = {
        {"Edit4", "0", "N = 0 is out of range: N must lie between 1 and 100"},
        {"Edit4", "101", "N = 101"},
        {"Edit7", "151", "T = 151"},
        {"Edit13", "-1", "L = -1"},
        {"Edit13", "10", "T = 10 is not above L = 10"},
        {"Edit8", "0", "Run length = 0"},
    };
    for (const auto& c : cases) {
        for (auto handler : {&MainForm::Button1Click, &MainForm::Button4Click}) {
            MemoryControls fresh;
            auto m = std::make_unique<ModelState>();
            MainForm window(*m, fresh);
            fresh.SetText(c.field, c.text);
            try {
                (window.*handler)();
                ADD_FAILURE() << c.field << "=" << c.text;
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
            EXPECT_EQ(m->BinCount, 0);
            EXPECT_EQ(fresh.Text("Edit9"), "");
        }
    }
}

TEST_F(MainFormTest, TextThatIsNotANumberFailsTheCommandThatReadsIt)
{
    using Handler = void (MainForm::*)();
    struct Case {
        Handler handler;
        const char* field;  // a field, or a grid cell when col > 0
        int col, row;
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {&MainForm::Button1Click, "Edit1", 0, 0, "100abc", "A: \"100abc\" is not a number"},
        {&MainForm::Button1Click, "Edit2", 0, 0, "", "h: \"\" is not a number"},
        {&MainForm::Button1Click, "Edit6", 0, 0, "1,5", "Safety stock: \"1,5\" is not a number"},
        {&MainForm::Button1Click, "Edit7", 0, 0, "2.5", "T: \"2.5\" is not a whole number"},
        {&MainForm::Button1Click, "Edit8", 0, 0, "1e5", "Run length: \"1e5\" is not a whole number"},
        {&MainForm::Button4Click, "Edit13", 0, 0, " x ", "L: \" x \" is not a whole number"},
        {&MainForm::Button4Click, "Edit12", 0, 0, "1e5000", "S-s: \"1e5000\" is not a number"},
        {&MainForm::Button3Click, "Edit4", 0, 0, " ", "N: \" \" is not a whole number"},
        {&MainForm::Button3Click, "StringGrid1", 1, 1, "8o", "Demand, row 1: \"8o\" is not a number"},
        {&MainForm::Button6Click, "StringGrid2", 3, 1, "1,5", "Requirements, period 3: \"1,5\" is not a number"},
        {&MainForm::SignalNoise, "Edit5", 0, 0, "-", "\u03c3: \"-\" is not a number"},
        {&MainForm::Initiate, "Edit24", 0, 0, "mu", "\u03bc: \"mu\" is not a number"},
        {&MainForm::ModifyInstance, "StringGrid1", 1, 1, "", "Demand, row 1: \"\" is not a number"},
        {&MainForm::Button9Click, "Edit8", 0, 0, "", "Run length: \"\" is not a whole number"},
    };
    for (const auto& c : cases) {
        MemoryControls fresh;
        auto m = std::make_unique<ModelState>();
        MainForm window(*m, fresh);
        window.Initiate();
        if (c.col > 0)
            fresh.SetCell(c.field, c.col, c.row, c.text);
        else
            fresh.SetText(c.field, c.text);
        fresh.ForgetWrites();
        try {
            (window.*c.handler)();
            ADD_FAILURE() << c.field << " = \"" << c.text << "\" was read";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // Nothing computed: no run, no field or data cell written (Initiate labels the
        // pattern grid's fixed row first).
        EXPECT_EQ(m->BinCount, 0) << c.message;
        for (const auto& write : fresh.Writes())
            EXPECT_EQ(write.row, 0) << c.message << ": wrote " << write.control;
    }
}

TEST_F(MainFormTest, SeveralFaultsAtOnceNameTheirCause)
{
    // A subnormal h keeps its value: the EOQ overflows instead of dividing by zero.
    ui.SetText("Edit2", "1e-4940");
    EXPECT_EQ(ErrorOf(&MainForm::Button3Click), "Floating point overflow");
    EXPECT_GT(model->HoldingCost, 0);
    // A deviation whose square overflows, with an invalid operation following from it.
    ui.SetText("Edit2", "1");
    ui.SetText("Edit5", "1e1000");
    EXPECT_EQ(ErrorOf(&MainForm::Button1Click), "Floating point overflow");
}

TEST_F(MainFormTest, OptimizeIgnoresTheSafetyStockField)
{
    form.Button4Click();
    const std::string shown = ui.Text("Edit6");
    const std::string total = ui.Text("Edit10");
    EXPECT_EQ(shown, FormatFixed(model->SafetyStock, 8, 2));
    EXPECT_EQ(ui.Text("Edit15"), "N/A");
    ui.SetText("Edit6", "-5000");
    form.Button4Click();
    EXPECT_EQ(ui.Text("Edit6"), shown);
    EXPECT_EQ(ui.Text("Edit10"), total);
}

TEST_F(MainFormTest, OptimizeOfSsReportsTheUndershootCorrection)
{
    ui.SetItemIndex("RadioGroup1", 2);
    ui.SetText("Edit12", "0");
    form.Button4Click();
    const Real m = model->MeanDemand;
    const Real fractile = model->ReorderLevel - 3 * m;
    EXPECT_EQ(model->OrderUpToLevel, model->ReorderLevel);  // no extra mean demand at spread 0
    EXPECT_EQ(ui.Text("Edit15"), FormatFixed(model->ReorderLevel, 8, 2));
    EXPECT_EQ(model->SafetyStock, model->ReorderLevel - 3 * m - (m * m + 50 * 50) / 2 / m);
    EXPECT_EQ(ui.Text("Edit6"), FormatFixed(fractile - (m * m + 2500) / 2 / m, 8, 2));
}

TEST_F(MainFormTest, OptimizeChangesOnlyTheSelectedPolicysResults)
{
    ui.SetItemIndex("RadioGroup1", 1);
    form.Button4Click();
    const Real silverMeal = model->AvgTotalCost[1];
    ui.SetItemIndex("RadioGroup1", 3);
    form.Button4Click();
    EXPECT_EQ(model->AvgTotalCost[1], silverMeal);
    EXPECT_NE(model->AvgTotalCost[4], 0);
}

TEST_F(MainFormTest, TransientRunsOnWhatTheModelHolds)
{
    EXPECT_NE(ErrorOf(&MainForm::Button7Click), "");  // nothing filled yet
    form.Button1Click();
    const Real total = model->AvgTotalCost[2];
    EXPECT_EQ(ErrorOf(&MainForm::Button7Click), "");
    EXPECT_EQ(model->HistogramUpper, 200 + 6 * 100);
    EXPECT_NE(model->AvgTotalCost[2], total);  // results were not cleared first
}
