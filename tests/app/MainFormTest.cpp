/*
 * Drives the main window's command handlers without a screen: a test puts text in fields or grid
 * cells, calls a handler, and compares what that left in the controls and in the model. Setting a
 * text runs nothing by itself, so a test calls Initiate where leaving N or mu would have
 * regenerated the demand pattern. Commands such as Run read the controls into the model, compute
 * there and write results back as formatted text, which is why expected strings carry leading
 * blanks. The tests that loop over bad input build a new model, control set and form for each
 * case, so that no earlier result can hide a write.
 */
#include <cmath>

#include "app/WindowLayout.h"
#include "model/NumberText.h"
#include "tests/app/MainFormFixture.h"
#include "tests/support/SameModel.h"

using Strings = std::vector<std::string>;

TEST_F(MainFormTest, StartsWithTheDefaults)
{
    EXPECT_EQ(model->PatternLength, 1);
    EXPECT_EQ(model->Horizon, 10);
    EXPECT_EQ(model->MeanDemand, 0);  // nothing reads the grid at start
    EXPECT_EQ(PatternColumn(), Strings{"100.00"});
    // Parentheses make ten copies, one for each period of the default horizon; braces, as used for
    // the pattern, list the values themselves.
    EXPECT_EQ(InstanceRow(1), Strings(10, "100.00"));
    EXPECT_EQ(ui.Cell(Grid::Pattern, 0, 1), " 1");
    EXPECT_EQ(ui.Cell(Grid::Instance, 0, 4), "End Inv");
    EXPECT_EQ(ui.ColWidth(Grid::Instance, 0), 80);
    // The result fields must open blank, because later tests take a blank field as the sign that
    // no run got as far as showing its results.
    for (const Field empty : {Field::NonStockoutProbability, Field::AverageTotalCost, Field::AverageHoldingCost,
                              Field::MeanOrderQuantity, Field::ReorderLevel, Field::SignalStdev, Field::SignalToNoise,
                              Field::AveragePenaltyCost, Field::AverageOrderCost})
        EXPECT_EQ(ui.Text(empty), "") << empty;
}

TEST_F(MainFormTest, InitiateGeneratesASineAroundTheMean)
{
    ui.SetText(Field::PatternLength, "4");
    form.Initiate();
    // Row j holds mean + amplitude * sin(2 pi j / N) with j counted from 1. For N = 4 the sines
    // are 1, 0, -1, 0, so a mean of 100 and an amplitude of 50 give 150, 100, 50, 100.
    EXPECT_EQ(PatternColumn(), (Strings{"150.00", "100.00", " 50.00", "100.00"}));
    // Ten periods over a pattern of four end on its second value, so the last cycle is cut short.
    EXPECT_EQ(InstanceRow(1), (Strings{"150.00", "100.00", " 50.00", "100.00", "150.00", "100.00", " 50.00",
                                       "100.00", "150.00", "100.00"}));
}

TEST_F(MainFormTest, AmplitudeTakesEffectOnlyWhenNOrMuIsLeft)
{
    ui.SetText(Field::PatternLength, "4");
    form.Initiate();
    // Hand-typed values differ from generated ones, so a regeneration caused by the amplitude
    // alone would show in the next check.
    TypePattern({"1", "2", "3", "4"});
    ui.SetText(Field::Amplitude, "10");
    EXPECT_EQ(PatternColumn(), (Strings{"1", "2", "3", "4"}));
    form.Initiate();  // leaving mu
    // The typed rows are lost here: the pattern is generated afresh as 100 plus 10 times 1, 0, -1,
    // 0.
    EXPECT_EQ(PatternColumn(), (Strings{"110.00", "100.00", " 90.00", "100.00"}));
}

TEST_F(MainFormTest, SignalNoiseShowsPatternDeviationAndRatio)
{
    ui.SetText(Field::PatternLength, "4");
    form.Initiate();
    form.SignalNoise();
    // The deviations from the mean are 50, 0, -50, 0, so the variance is 5000 / 4 = 1250 (divided
    // by N, not N - 1) and its root is 35.36.
    EXPECT_EQ(ui.Text(Field::SignalStdev), "   35.36");
    // 35.36 over a forecast error deviation of 50 is 0.707.
    EXPECT_EQ(ui.Text(Field::SignalToNoise), "    0.71");
    EXPECT_EQ(model->MeanDemand, 100);
    // With no forecast error the ratio would divide by zero; the command must show INF, unpadded,
    // instead of failing.
    ui.SetText(Field::ForecastErrorSD, "0");
    form.SignalNoise();
    EXPECT_EQ(ui.Text(Field::SignalToNoise), "INF");
}

TEST_F(MainFormTest, ConstantPatternHasNoSignal)
{
    ui.SetText(Field::PatternLength, "3");
    form.Initiate();
    // 0.1 has no exact binary form, so rounding in the mean could leave a tiny variance, even a
    // negative one if it is taken as a difference. Both fields must still come out as plain zeros.
    TypePattern({"0.1", "0.1", "0.1"});
    form.SignalNoise();
    EXPECT_EQ(ui.Text(Field::SignalStdev), "    0.00");
    EXPECT_EQ(ui.Text(Field::SignalToNoise), "    0.00");
}

TEST_F(MainFormTest, ModifyInstanceRepeatsThePatternOverT)
{
    ui.SetText(Field::PatternLength, "4");
    form.Initiate();
    ui.SetText(Field::Horizon, "20");
    form.ModifyInstance();
    // Column 0 holds the labels, so 20 periods need 21 columns.
    EXPECT_EQ(ui.ColCount(Grid::Instance), 21);
    // The last column is checked as well as the first, since columns past the tenth are new with
    // this horizon and need their width set too.
    EXPECT_EQ(ui.ColWidth(Grid::Instance, 1), 31);
    EXPECT_EQ(ui.ColWidth(Grid::Instance, 20), 31);
    const Strings row = InstanceRow(1);
    for (int j = 0; j < 20; ++j)
        EXPECT_EQ(row[j], (Strings{"150.00", "100.00", " 50.00", "100.00"}[j % 4])) << j;
    EXPECT_EQ(ui.Cell(Grid::Instance, 20, 0), "20");
}

TEST_F(MainFormTest, EOQWritesSpreadAndTimeSpread)
{
    form.CalculateEoq();
    // The spread is sqrt(2 x 100 x 100 / 1) = 141.42 for an order cost of 100, a mean demand of
    // 100 and a holding cost of 1. Divided by the mean demand it lasts 1.41 periods.
    EXPECT_EQ(ui.Text(Field::Spread), "  141.42");
    EXPECT_EQ(ui.Text(Field::TimeSpread), "    1.41");
}

TEST_F(MainFormTest, FailedCommandsKeepEarlierFields)
{
    ui.SetText(Field::HoldingCost, "0");
    EXPECT_EQ(ErrorOf(&MainForm::CalculateEoq), "Division by zero");
    // These are the texts the window opened with, so the failed command has not written even one
    // of its two results.
    EXPECT_EQ(ui.Text(Field::Spread), "141");
    EXPECT_EQ(ui.Text(Field::TimeSpread), "1.41");

    EXPECT_EQ(ErrorOf(&MainForm::Run), "Division by zero");
    EXPECT_EQ(ui.Text(Field::NonStockoutProbability), "");
    EXPECT_EQ(model->HoldingCost, 0);  // read before the fault

    // A valid h leaves the zero mean as the one fault for the next command to meet.
    ui.SetText(Field::HoldingCost, "1");
    ui.SetText(Field::MeanLevel, "0");
    // The new mean has to reach the pattern grid first, because CalculateEoq takes the demand from
    // there.
    form.Initiate();
    // S-s / D would be 0 / 0: refused before it is computed.
    EXPECT_EQ(ErrorOf(&MainForm::CalculateEoq), "The mean demand is 0: the spread S-s has no length in periods of mean demand");
}

TEST_F(MainFormTest, RunDerivesLevelsAndShowsResults)
{
    form.Run();
    EXPECT_EQ(model->PolicyCode, kPolicyWagnerWhitin);
    EXPECT_EQ(model->ReorderLevel, 500);
    // S is s plus the spread text the window opens with: 500 + 141 = 641.
    EXPECT_EQ(model->OrderUpToLevel, 641);
    // This policy does not order by a reorder level, so the field says N/A although the model
    // holds 500.
    EXPECT_EQ(ui.Text(Field::ReorderLevel), "N/A");
    // The figures of `torix-cli run --run-length 2000`.
    EXPECT_EQ(ui.Text(Field::AverageTotalCost), "330.121");
    EXPECT_EQ(ui.Text(Field::NonStockoutProbability), "0.960");
    const std::string total = ui.Text(Field::AverageTotalCost);
    // Running again on the same fields must show the same cost, so the demand draws may not carry
    // on from where the previous run stopped.
    form.Run();
    EXPECT_EQ(ui.Text(Field::AverageTotalCost), total);
}

TEST_F(MainFormTest, RunOfSsAtZeroSpreadAddsOneMeanDemand)
{
    ui.SetItemIndex(PolicyList::LongRun, 2);
    ui.SetText(Field::Spread, "0");
    form.Run();
    EXPECT_EQ(model->PolicyCode, kPolicySs);
    // One mean demand of 100 goes on top of the 500 that the run with the default policy derives;
    // with S - s = 0 the order-up-to level is the same 600.
    EXPECT_EQ(model->ReorderLevel, 600);
    EXPECT_EQ(model->OrderUpToLevel, 600);
    EXPECT_EQ(ui.Text(Field::ReorderLevel), "  600.00");
}

TEST_F(MainFormTest, PolicyListMapsToCodes)
{
    // Indexed by list item. The list is not in code order: item 0 is code 2 and the last item is
    // code 0. Results such as AvgTotalCost are indexed by the code, so mixing up the two would
    // read another policy's figures.
    const int codes[] = {2, 1, 3, 4, 5, 0};
    for (int item = 0; item < 6; ++item) {
        ui.SetItemIndex(PolicyList::LongRun, item);
        ui.SetText(Field::RunLength, "50");
        form.Run();
        EXPECT_EQ(model->PolicyCode, codes[item]) << PolicyItems(PolicyList::LongRun)[item];
    }
}

TEST_F(MainFormTest, BoundsAreCheckedBeforeAnythingRuns)
{
    struct Case { Field field; const char* text; const char* message; };
    // The first message is given in full to pin the wording of the range; the others are
    // fragments, which is why the check below searches instead of comparing. L = 10 is refused
    // only because T is 10 by default: the horizon must be strictly greater than the lead time.
    const Case cases[] = {
        {Field::PatternLength, "0", "N = 0 is out of range: N must lie between 1 and 100"},
        {Field::PatternLength, "101", "N = 101"},
        {Field::Horizon, "151", "T = 151"},
        {Field::LeadTime, "-1", "L = -1"},
        {Field::LeadTime, "10", "T = 10 is not above L = 10"},
        {Field::RunLength, "0", "Run length = 0"},
    };
    for (const auto& c : cases) {
        for (auto handler : {&MainForm::Run, &MainForm::Optimize}) {
            // A window that has never run is needed for each pair of case and handler, since the
            // last two checks rely on the bin count and the result field still having their
            // starting values.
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
            EXPECT_EQ(fresh.Text(Field::NonStockoutProbability), "");
        }
    }
}

TEST_F(MainFormTest, TextThatIsNotANumberFailsTheCommandThatReadsIt)
{
    using Handler = void (MainForm::*)();
    struct Case {
        Handler handler;
        // Which alternative is held decides whether SetCell or SetText is used; col and row matter
        // only for a grid cell and stay 0 for a field.
        std::variant<Field, Grid> control;  // a field, or a grid cell
        int col, row;
        const char* text;
        std::string message;
    };
    // Messages are compared whole, with the text quoted exactly as typed, blanks included.
    // "1e5000" counts as no number because it lies beyond the range of Real, and "1e5" is refused
    // for a whole number although its value is one.
    const Case cases[] = {
        {&MainForm::Run, Field::OrderCost, 0, 0, "100abc", "A: \"100abc\" is not a number"},
        {&MainForm::Run, Field::HoldingCost, 0, 0, "", "h: \"\" is not a number"},
        {&MainForm::Run, Field::SafetyStock, 0, 0, "1,5", "Safety stock: \"1,5\" is not a number"},
        {&MainForm::Run, Field::Horizon, 0, 0, "2.5", "T: \"2.5\" is not a whole number"},
        {&MainForm::Run, Field::RunLength, 0, 0, "1e5", "Run length: \"1e5\" is not a whole number"},
        {&MainForm::Optimize, Field::LeadTime, 0, 0, " x ", "L: \" x \" is not a whole number"},
        {&MainForm::Optimize, Field::Spread, 0, 0, "1e5000", "S-s: \"1e5000\" is not a number"},
        {&MainForm::CalculateEoq, Field::PatternLength, 0, 0, " ", "N: \" \" is not a whole number"},
        {&MainForm::CalculateEoq, Grid::Pattern, 1, 1, "8o", "Demand, row 1: \"8o\" is not a number"},
        {&MainForm::RunInstance, Grid::Instance, 3, 1, "1,5", "Requirements, period 3: \"1,5\" is not a number"},
        {&MainForm::SignalNoise, Field::ForecastErrorSD, 0, 0, "-", "\u03c3: \"-\" is not a number"},
        {&MainForm::Initiate, Field::MeanLevel, 0, 0, "mu", "\u03bc: \"mu\" is not a number"},
        {&MainForm::ModifyInstance, Grid::Pattern, 1, 1, "", "Demand, row 1: \"\" is not a number"},
        {&MainForm::RunBatch, Field::RunLength, 0, 0, "", "Run length: \"\" is not a whole number"},
    };
    for (const auto& c : cases) {
        MemoryControls fresh;
        auto m = std::make_unique<ModelState>();
        MainForm window(*m, fresh);
        // Fills both grids with valid numbers, so that the text put in next is the only one a
        // command can stumble on.
        window.Initiate();
        if (const Grid* grid = std::get_if<Grid>(&c.control))
            fresh.SetCell(*grid, c.col, c.row, c.text);
        else
            fresh.SetText(std::get<Field>(c.control), c.text);
        // Drops what the setup wrote, so that the log checked below holds only the command's own
        // writes.
        fresh.ForgetWrites();
        try {
            (window.*c.handler)();
            ADD_FAILURE() << c.control << " = \"" << c.text << "\" was read";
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
    ui.SetText(Field::HoldingCost, "1e-4940");
    // Here 2 x 100 x 100 / h is 2e4944, past the 80-bit maximum of about 1.2e4932, while h itself
    // stays above zero.
    EXPECT_EQ(ErrorOf(&MainForm::CalculateEoq), "Floating point overflow");
    EXPECT_GT(model->HoldingCost, 0);
    // A deviation whose square overflows, with an invalid operation following from it.
    ui.SetText(Field::HoldingCost, "1");
    ui.SetText(Field::ForecastErrorSD, "1e1000");
    EXPECT_EQ(ErrorOf(&MainForm::Run), "Floating point overflow");
}

TEST_F(MainFormTest, OptimizeIgnoresTheSafetyStockField)
{
    form.Optimize();
    const std::string shown = ui.Text(Field::SafetyStock);
    const std::string total = ui.Text(Field::AverageTotalCost);
    // Eight characters wide with two decimals, the same format as the other padded result fields.
    EXPECT_EQ(shown, FormatFixed(model->SafetyStock, 8, 2));
    EXPECT_EQ(ui.Text(Field::ReorderLevel), "N/A");
    // Optimize writes its answer into this field, so the second call finds a wild value where its
    // own result stood. Equal figures afterwards show that the text was not taken as input.
    ui.SetText(Field::SafetyStock, "-5000");
    form.Optimize();
    EXPECT_EQ(ui.Text(Field::SafetyStock), shown);
    EXPECT_EQ(ui.Text(Field::AverageTotalCost), total);
}

TEST_F(MainFormTest, OptimizeOfSsReportsTheUndershootCorrection)
{
    ui.SetItemIndex(PolicyList::LongRun, 2);
    ui.SetText(Field::Spread, "0");
    form.Optimize();
    EXPECT_EQ(model->OrderUpToLevel, model->ReorderLevel);  // no extra mean demand at spread 0
    // The fractile s of `torix-cli optimize --policy ss --S-s 0 --run-length 2000`; the safety
    // stock is s less L times the mean (3 x 100) and the undershoot (100^2 + 50^2) / (2 x 100).
    EXPECT_EQ(ui.Text(Field::ReorderLevel), "  581.60");
    // 581.60 - 300 - 62.50 = 219.10.
    EXPECT_EQ(ui.Text(Field::SafetyStock), "  219.10");
    EXPECT_EQ(model->SafetyStock, model->ReorderLevel - 362.5L);  // both differences exact here
}

TEST_F(MainFormTest, OptimizeChangesOnlyTheSelectedPolicysResults)
{
    ui.SetItemIndex(PolicyList::LongRun, 1);
    form.Optimize();
    // Item 1 has code 1 and item 3 has code 4, so the two calls fill different slots and the first
    // must survive the second.
    const Real silverMeal = model->AvgTotalCost[1];
    ui.SetItemIndex(PolicyList::LongRun, 3);
    form.Optimize();
    EXPECT_EQ(model->AvgTotalCost[1], silverMeal);
    EXPECT_NE(model->AvgTotalCost[4], 0);
}

TEST_F(MainFormTest, TransientRunsOnWhatTheModelHolds)
{
    // This command works from the model and not from the fields, so it has to fail until a Run has
    // filled the model.
    EXPECT_NE(ErrorOf(&MainForm::OptimizeTransient), "");  // nothing filled yet
    form.Run();
    // Slot 2 belongs to the policy of item 0, the one Run has just used.
    const Real total = model->AvgTotalCost[2];
    EXPECT_EQ(ErrorOf(&MainForm::OptimizeTransient), "");
    EXPECT_EQ(model->HistogramUpper, 200 + 6 * 100);
    EXPECT_NE(model->AvgTotalCost[2], total);  // results were not cleared first
}

// With more than one job the window's runs draw their demand on a second thread: every field
// and the model come out as with one job.
TEST(MainFormJobs, RunsDrawingAheadLeaveWhatOneThreadLeaves)
{
    struct Window {
        explicit Window(int jobs) : form(*model, ui)
        {
            ui.SetText(Field::RunLength, "9000");
            form.Initiate();
            form.SetJobs(jobs);
        }
        // Members are built in the order they are declared, so form has to stay after the model
        // and the controls it is bound to; it is then also destroyed before them.
        std::unique_ptr<ModelState> model = std::make_unique<ModelState>();
        MemoryControls ui;
        MainForm form;
    };
    // Covers the default policy and (s, S), which derive their levels differently.
    for (const int item : {0, 2}) {
        Window one(1), two(2);
        // The three commands follow one another on the same model, so the comparison covers what
        // each leaves behind for the next as well as the final results.
        for (Window* w : {&one, &two}) {
            w->ui.SetItemIndex(PolicyList::LongRun, item);
            w->form.Run();
            w->form.OptimizeTransient();
            w->form.Optimize();
        }
        EXPECT_TRUE(SameModel(*one.model, *two.model)) << "item " << item;
        for (const Field f : {Field::SafetyStock, Field::AverageTotalCost, Field::NonStockoutProbability})
            EXPECT_EQ(one.ui.Text(f), two.ui.Text(f)) << f;
    }
}
