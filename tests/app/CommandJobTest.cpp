// A window command on its own thread leaves the form as running it directly would: same
// fields, same model state, same chart data; a cancelled one leaves the form untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <tuple>

#include "app/CommandJob.h"
#include "app/ControlsCopy.h"
#include "app/WindowLayout.h"
#include "model/ArithmeticError.h"
#include "tests/support/ControlRoleText.h"
#include "tests/support/SameModel.h"
#include "tests/batch/ScratchDir.h"

namespace {

// A form in memory, as the window is after start, with some fields typed.
using Fields = std::map<Field, std::string>;

// One window with its own model and controls, so two of them built from the same fields can be
// taken through different paths and compared afterwards.
struct Form {
    explicit Form(const Fields& fields = {})
    {
        // The texts go in before Initiate, so the form starts from them; a field the caller leaves
        // out keeps whatever the controls hold by default.
        for (const auto& [field, text] : fields)
            ui.SetText(field, text);
        form.Initiate();
        form.SetJobs(1);
    }
    // The order of the members matters: `form` is built from references to the model and to `ui`,
    // so both must be constructed before it and destroyed after it.
    std::unique_ptr<ModelState> model = std::make_unique<ModelState>();
    MemoryControls ui;
    MainForm form{*model, ui};
};

// The job starts on the form when it is constructed, and Finish takes the same form again because
// that is where the command's results are put. Nothing happens between the two calls, so callers
// see only the end state and the outcome.
CommandJob::Result RunOnJob(const WindowCommand& command, MainForm& form)
{
    CommandJob job(command, form);
    return job.Finish(form);
}

// Every field, grid (sizes, column widths, cells) and selected list item of two control
// layers, each read through the layer itself.
::testing::AssertionResult SameControls(const Controls& a, const Controls& b)
{
    // A role is a variant, so for each control at most one of the three get_if calls gives a
    // pointer, and a control with another role is passed over. The first difference ends the
    // comparison and is named in the failure.
    for (const ControlSpec& c : WindowControls()) {
        if (const Field* f = std::get_if<Field>(&c.role); f && a.Text(*f) != b.Text(*f))
            return ::testing::AssertionFailure() << *f << ": " << a.Text(*f) << " / " << b.Text(*f);
        if (const PolicyList* l = std::get_if<PolicyList>(&c.role); l && a.ItemIndex(*l) != b.ItemIndex(*l))
            return ::testing::AssertionFailure() << *l << ": item " << a.ItemIndex(*l) << " / " << b.ItemIndex(*l);
        const Grid* grid = std::get_if<Grid>(&c.role);
        if (!grid)
            continue;
        const Grid g = *grid;
        // The sizes are compared first because the loops below take their bounds from `a` alone
        // and use them to read `b` as well.
        if (a.RowCount(g) != b.RowCount(g) || a.ColCount(g) != b.ColCount(g))
            return ::testing::AssertionFailure() << g << " sizes differ";
        for (int col = 0; col < a.ColCount(g); ++col) {
            if (a.ColWidth(g, col) != b.ColWidth(g, col))
                return ::testing::AssertionFailure() << g << " column " << col << " width";
            for (int row = 0; row < a.RowCount(g); ++row)
                if (a.Cell(g, col, row) != b.Cell(g, col, row))
                    return ::testing::AssertionFailure() << g << " " << col << "," << row;
        }
    }
    return ::testing::AssertionSuccess();
}

// Each command runs twice from equal starting points, once called on the form and once through a
// job; then the controls, the model and the chart data of the two forms must agree.
TEST(CommandJob, LeavesWhatRunningDirectlyLeaves)
{
    const Fields fields = {
        {Field::PatternLength, "4"}, {Field::Horizon, "12"}, {Field::RunLength, "5000"},
        {Field::SafetyStock, "150"}};
    for (const char* name : {"run", "optimize", "instance", "eoq", "transient"}) {
        SCOPED_TRACE(name);
        const WindowCommand& command = *CommandNamed(name);
        Form direct(fields), threaded(fields);
        for (Form* f : {&direct, &threaded})
            f->ui.SetItemIndex(PolicyList::LongRun, 1);
        // A run first, so that the transient run has a model to work on.
        direct.form.Run();
        // This form's first run is a direct call too, so the command under test is the one step in
        // which the two forms differ.
        threaded.form.Run();
        (direct.form.*command.handler)();
        const CommandJob::Result result = RunOnJob(command, threaded.form);
        EXPECT_EQ(result.outcome, CommandJob::Outcome::Completed);
        EXPECT_TRUE(SameControls(direct.ui, threaded.ui));
        EXPECT_TRUE(SameModel(*direct.model, *threaded.model));
        // Dereferencing the distribution relies on the run made before the command: it has to be
        // there whichever command is being tested.
        EXPECT_EQ(DistributionTable(*direct.form.charts().distribution),
                  DistributionTable(*threaded.form.charts().distribution));
        EXPECT_EQ(EvaluationTable(direct.form.charts().evaluations),
                  EvaluationTable(threaded.form.charts().evaluations));
        // For the plan it is only checked that both forms have one or both have none; its contents
        // are not compared here.
        EXPECT_EQ(direct.form.charts().plan.has_value(), threaded.form.charts().plan.has_value());
    }
}

// The job runs with the form's choices: what the form itself would give with them, which is
// not what the defaults give; the cost curve, a command without a button, likewise.
TEST(CommandJob, RunsWithTheFormsChoices)
{
    const Fields fields = {{Field::RunLength, "5000"}, {Field::ForecastErrorSD, "60"}};
    ModelChoices chosen;
    chosen.demand = {UniformSource::Mrg32k3a, DemandModel::Gamma};
    ModelChoices target = chosen;
    target.fillRateTarget = 0.9L;
    ModelChoices lost;
    lost.unmet = UnmetDemand::Lost;
    // Each case names the field in which its choices must show. A demand model or the handling of
    // unmet demand moves the average total cost, while a fill rate target moves the safety stock
    // that "optimize" finds.
    const std::tuple<const WindowCommand*, ModelChoices, Field> cases[] = {
        {CommandNamed("run"), chosen, Field::AverageTotalCost},
        {CommandNamed("run"), lost, Field::AverageTotalCost},
        {CommandNamed("optimize"), target, Field::SafetyStock},
    };
    for (const auto& [command, choices, figure] : cases) {
        SCOPED_TRACE(command->name);
        // Three forms with the same fields: `defaults` never gets the choices, `direct` gets them
        // and calls the handler, `threaded` gets them and goes through a job.
        Form defaults(fields), direct(fields), threaded(fields);
        direct.form.SetChoices(choices);
        threaded.form.SetChoices(choices);
        (defaults.form.*command->handler)();
        (direct.form.*command->handler)();
        EXPECT_EQ(RunOnJob(*command, threaded.form).outcome, CommandJob::Outcome::Completed);
        EXPECT_EQ(threaded.ui.Text(figure), direct.ui.Text(figure));
        // Equality with `direct` alone would also hold if the choices had no effect on the figure.
        // The difference from `defaults` shows that they reached the computation.
        EXPECT_NE(threaded.ui.Text(figure), defaults.ui.Text(figure));
        EXPECT_TRUE(SameModel(*direct.model, *threaded.model));
    }
    Form direct(fields), threaded(fields);
    direct.form.SetChoices(chosen);
    threaded.form.SetChoices(chosen);
    direct.form.CalculateCostCurve();
    EXPECT_EQ(RunOnJob(CostCurveCommand(), threaded.form).outcome, CommandJob::Outcome::Completed);
    // Must stop the test when the curve is missing, since the next line dereferences it.
    ASSERT_TRUE(threaded.form.charts().curve);
    EXPECT_EQ(CurveTable(*threaded.form.charts().curve), CurveTable(*direct.form.charts().curve));
}

// A direct call lets the exception out to the caller, whereas a job turns it into a Failed result
// carrying the message. What the command had written up to that point must reach the form in both
// cases, so Finish has to apply changes after a failure as well, unlike after a cancel.
TEST(CommandJob, AFailureKeepsWhatWasWrittenBeforeIt)
{
    // h = 0: Run fails inside the engine, after the fields have been read into the model.
    Form direct(Fields{{Field::HoldingCost, "0"}}), threaded(Fields{{Field::HoldingCost, "0"}});
    // The exception leaves Run, but the direct form keeps the state reached by then; that state is
    // the expected value for the comparisons below.
    EXPECT_THROW(direct.form.Run(), ArithmeticError);
    const CommandJob::Result result = RunOnJob(*CommandNamed("run"), threaded.form);
    EXPECT_EQ(result.outcome, CommandJob::Outcome::Failed);
    EXPECT_EQ(result.message, "Division by zero");
    EXPECT_TRUE(SameControls(direct.ui, threaded.ui));
    EXPECT_TRUE(SameModel(*direct.model, *threaded.model));
}

TEST(CommandJob, ACancelledCommandLeavesTheFormAsItWas)
{
    // `shown` goes through the same steps without the cancelled command.
    Form form(Fields{{Field::RunLength, "5000"}}), shown(Fields{{Field::RunLength, "5000"}});
    for (Form* f : {&form, &shown}) {
        f->ui.SetItemIndex(PolicyList::LongRun, 2);
        f->form.Run();
        // Raised only after the first, short run: 50,000,000 periods instead of 5,000 keep the
        // second run going long enough for the cancel to meet it at work. `shown` gets the same
        // text, otherwise the controls would differ in this field.
        f->ui.SetText(Field::RunLength, "50000000");
    }
    // Copied after the first run and before the job starts, so it holds the results of a completed
    // run, which the cancelled one must not disturb.
    const auto before = std::make_unique<ModelState>(*form.model);

    CommandJob job(*CommandNamed("run"), form.form);
    // Waits until the run has counted some periods. Without this the cancel could come before the
    // command had done anything, and an untouched form would prove little.
    while (job.Counts().periodsDone == 0)
        std::this_thread::yield();
    job.Cancel();
    const CommandJob::Result result = job.Finish(form.form);
    EXPECT_EQ(result.outcome, CommandJob::Outcome::Cancelled);
    EXPECT_EQ(result.message, "Cancelled");
    EXPECT_TRUE(SameControls(form.ui, shown.ui));
    EXPECT_TRUE(SameModel(*form.model, *before));
}

// A file command cannot take back the records already in its output file, so its message has to
// tell how many there are and where, instead of the bare "Cancelled".
TEST(CommandJob, ACancelledFileCommandSaysWhatItWrote)
{
    ScratchDir dir;
    std::string records;
    // Thirty equal records leave plenty of work after the second one, at which the cancel is sent.
    for (int i = 0; i < 30; ++i)
        records += "W_W 0 100 1 19 3 10 50 1 100\r\n";
    Form form(Fields{{Field::InputFile, dir.Write("in.dat", records)},
                     {Field::OutputFile, dir.Path("out.xla")},
                     {Field::RunLength, "20000"}});
    CommandJob job(*CommandNamed("batch"), form.form);
    // With two records done, the output file has something in it when the command stops.
    while (job.Counts().recordsDone < 2)
        std::this_thread::yield();
    job.Cancel();
    const CommandJob::Result result = job.Finish(form.form);
    EXPECT_EQ(result.outcome, CommandJob::Outcome::Cancelled);
    // Read only after Finish, when the job no longer writes to the file.
    const std::string written = dir.Read("out.xla");
    // How many records get done before the stop depends on timing, so the expected count comes
    // from the file itself. One line is not a record: 4 line ends, for example, mean 3 records
    // written.
    const auto lines = std::count(written.begin(), written.end(), '\n');
    EXPECT_EQ(result.message, "Cancelled: " + std::to_string(lines - 1) + " records written to " + dir.Path("out.xla"));
}

TEST(CommandJob, SaysOnItsOwnThreadThatItHasEnded)
{
    // Completed, failed and cancelled commands alike call back once, after Ended() holds.
    Form ok, failing(Fields{{Field::HoldingCost, "0"}}), cancelled(Fields{{Field::RunLength, "50000000"}});
    for (Form* f : {&ok, &failing, &cancelled}) {
        // These variables are declared before the job because its callback uses them by reference
        // from the other thread; they must outlive it.
        std::atomic<int> calls{0};
        std::atomic<bool> endedWhenCalled{false}, onJobThread{false};
        const std::thread::id caller = std::this_thread::get_id();
        // The callback needs the job's address, which is not known until the constructor has
        // returned, while the thread may reach the callback earlier. It therefore spins on
        // `started`. Since `self` is set before the atomic store, the callback sees the pointer
        // once it reads true.
        CommandJob* self = nullptr;
        std::atomic<bool> started{false};
        CommandJob job(*CommandNamed("run"), f->form, [&] {
            while (!started.load())
                std::this_thread::yield();
            // Asked from inside the callback: a caller that is notified may rely on Ended() at
            // once, without waiting further.
            endedWhenCalled = self->Ended();
            onJobThread = std::this_thread::get_id() != caller;
            ++calls;
        });
        self = &job;
        started = true;
        if (f == &cancelled)
            job.Cancel();
        job.Finish(f->form);
        // Checked straight after Finish, so the callback must also have run by the time Finish
        // returns.
        EXPECT_EQ(calls.load(), 1);
        EXPECT_TRUE(endedWhenCalled.load());
        EXPECT_TRUE(onJobThread.load());
    }
}

// Changes made on a copy are carried over to controls that may have been edited since the copy was
// taken. Only differences between `before` and `after` are written, so an edit to a field the
// command left alone survives.
TEST(ControlsCopy, AppliesOnlyWhatChanged)
{
    MemoryControls before, target;
    before.SetText(Field::OrderCost, "100");
    before.SetText(Field::NonStockoutProbability, "");
    // Starts equal to `before`; the two writes that follow are then the whole difference between
    // them.
    MemoryControls after = before;
    after.SetText(Field::NonStockoutProbability, "0.966");
    after.SetCell(Grid::Instance, 3, 2, "  100.00");
    target.SetText(Field::OrderCost, "typed meanwhile");
    // Drops the record of the setup write above, so that Writes() counts only what ApplyChanges
    // does: one field and one cell, hence 2.
    target.ForgetWrites();
    ApplyChanges(before, after, target);
    EXPECT_EQ(target.Text(Field::OrderCost), "typed meanwhile");
    EXPECT_EQ(target.Text(Field::NonStockoutProbability), "0.966");
    EXPECT_EQ(target.Cell(Grid::Instance, 3, 2), "  100.00");
    ASSERT_EQ(target.Writes().size(), 2u);
}

}  // namespace
