/*
 * Runs the three file commands through the window and checks the result files they write, the run
 * length they take from its field, and that they touch no control. Each case gets its own model
 * and form but shares one scratch folder, so every command overwrites the result file of the one
 * before.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/MainForm.h"
#include "app/MemoryControls.h"
#include "batch/FileError.h"
#include "batch/RunBatch.h"
#include "batch/RunFromInput.h"
#include "batch/OptFromPartialInput.h"
#include "tests/batch/ScratchDir.h"

// The three buttons read the input file, the result file and the run length from the
// window's fields, and write no field.
TEST(FileButtons, ReadTheirFieldsAndWriteNoControl)
{
    struct Case {
        void (MainForm::*click)();
        // The three commands expect different record layouts, so each case brings a line of its
        // own kind.
        const char* record;
        std::string_view header;
    };
    const Case cases[] = {
        {&MainForm::RunBatch, "S_M 0 100 1 19 1 5 25 2 90 110\r\n", kBatchHeader},
        {&MainForm::RunFromInput, "100 1 19 2 8 30 2 120 80\r\n", kFromInputHeader},
        {&MainForm::OptFromPartialInput, "100 1 19 2 8 100 30 4 0.5\r\n", kPartialInputHeader},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        auto model = std::make_unique<ModelState>();
        MemoryControls ui;
        MainForm form(*model, ui);
        form.Initiate();
        ui.SetText(Field::InputFile, dir.Write("records.dat", c.record));
        ui.SetText(Field::OutputFile, dir.Path("results.xla"));
        ui.SetText(Field::RunLength, "150");
        // Initiate and the three texts above count as writes too, so the log must be emptied just
        // before the click.
        ui.ForgetWrites();
        (form.*c.click)();
        EXPECT_TRUE(ui.Writes().empty());
        EXPECT_EQ(model->RunLength, 150);
        const std::string result = dir.Read("results.xla");
        // The two extra characters are the CR LF after the header.
        EXPECT_EQ(result.substr(0, c.header.size() + 2), std::string(c.header) + "\r\n");
        // A result line ends with a semicolon before its CR LF, so a file cut off inside the last
        // record would fail here.
        EXPECT_EQ(result.substr(result.size() - 3), ";\r\n");
    }
}

TEST(FileButtons, DefaultFileNames)
{
    auto model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form(*model, ui);
    EXPECT_EQ(ui.Text(Field::InputFile), "Input.dat");
    EXPECT_EQ(ui.Text(Field::OutputFile), "Output.xla");
    // The folder does not exist, so opening the input has to fail with the NotFound fault and not
    // some other error.
    ui.SetText(Field::InputFile, "/nonexistent-torix-folder/Input.dat");
    try {
        form.RunBatch();
        FAIL() << "no failure";
    } catch (const FileError& e) {
        EXPECT_EQ(e.fault(), FileFault::NotFound);
    }
}
