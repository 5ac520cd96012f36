// The window's inputs as a record of a Run batch input file: written as the fields hold
// them, read back by the batch command as the same run.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ResultTable.h"
#include "core/FileCommands.h"
#include "model/NumberText.h"
#include "tests/app/MainFormFixture.h"

namespace {

using BatchRecord = MainFormTest;

TEST_F(BatchRecord, HoldsThePolicyTagTheFieldsAndThePatternAsTyped)
{
    EXPECT_EQ(form.BatchRecord(), "W_W 200 100 1 19 3 10 50 1 100.00");

    ui.SetText(Field::PatternLength, "4");
    form.Initiate();
    TypePattern({" 60", "100.5", "1.4e2 ", "100"});
    ui.SetText(Field::SafetyStock, " 12.25");
    ui.SetText(Field::LeadTime, "+2");
    ui.SetItemIndex(PolicyList::LongRun, 2);
    EXPECT_EQ(form.BatchRecord(), "s_S 12.25 100 1 19 +2 10 50 4 60 100.5 1.4e2 100");
}

TEST_F(BatchRecord, FailsAsRunDoesOnATextThatIsNoNumberOrOutOfBounds)
{
    const std::pair<Field, const char*> bad[] = {{Field::OrderCost, "x"}, {Field::Horizon, "2"}};
    for (const auto& [field, text] : bad) {
        const std::string before = ui.Text(field);
        ui.SetText(field, text);
        const std::string message = ErrorOf(&MainForm::BatchRecord);
        EXPECT_EQ(message, ErrorOf(&MainForm::Run)) << field;
        EXPECT_FALSE(message.empty()) << field;
        ui.SetText(field, before);
    }
}

// Run batch reads the record as the inputs it came from: its echo of them, and its total
// cost that of Run on them (each to the decimals it is shown with).
TEST_F(BatchRecord, RunBatchReadsItAsTheRunOfTheSameInputs)
{
    ui.SetText(Field::PatternLength, "3");
    form.Initiate();
    TypePattern({"80", "120.5", "95"});
    ui.SetText(Field::SafetyStock, "35");
    ui.SetText(Field::ForecastErrorSD, "30");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "torix-batch-record";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in.dat") << form.BatchRecord() << "\n";
    RunFileCommand(FileCommandKind::RunBatch, {(dir / "in.dat").string(), (dir / "out.xla").string(), 2000});
    std::stringstream text;
    text << std::ifstream(dir / "out.xla").rdbuf();
    std::filesystem::remove_all(dir);
    const ResultTable result = ReadResultTable(text.str());
    ASSERT_EQ(result.rows.size(), 1u);
    const std::vector<std::string>& row = result.rows[0];
    EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 9),
              (std::vector<std::string>{"W_W", "35.00", "100.00", "1.00", "19.00", "3", "10", "30.00", "3"}));
    EXPECT_EQ(std::vector<std::string>(row.end() - 3, row.end()),
              (std::vector<std::string>{"80.00", "120.50", "95.00"}));

    form.Run();
    long double run = 0, batch = 0;
    ASSERT_TRUE(ParseReal(ui.Text(Field::AverageTotalCost), run));
    ASSERT_TRUE(ParseReal(row[11], batch));  // Total Cost
    EXPECT_NEAR(static_cast<double>(run), static_cast<double>(batch), 0.0051);
}

}  // namespace
