// The Model menu: the choices beside the fields give the figures torix-cli gives with the
// matching options, are named in the status line and the chart titles when they are not the
// defaults, and go into scenario files; the cost curve is the core's, copies as torix-cli
// writes it, and a cancelled one leaves the charts as they were.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <map>

#include "WindowTestBase.h"
#include "app/ScenarioFile.h"
#include "core/CostCurve.h"
#include "gui/ChartsWindow.h"
#include "model/NumberText.h"

namespace {

// Used for the window and for torix-cli alike. The figures of a simulation depend on its length,
// so the two agree only when both take it from here.
constexpr const char* kRunLength = "20000";

// The result fields Run and Optimize write.
constexpr Field kResults[] = {Field::NonStockoutProbability, Field::AverageTotalCost, Field::AverageHoldingCost,
                              Field::AveragePenaltyCost, Field::AverageOrderCost, Field::MeanOrderQuantity,
                              Field::ReorderLevel, Field::SafetyStock};

// Compares the window with torix-cli run as a separate process. The value dialog is replaced by
// value_, which a test sets before choosing an entry that asks for a value, and asked_ keeps what
// the dialog would have shown as its current text.
class ModelMenu : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // An empty value_ stands for a cancelled dialog. The answer is not used up: it stays the
        // same for later questions until a test sets another.
        window_->setValueAsker([this](const QString&, const QString& current) {
            asked_.push_back(current.toStdString());
            return value_;
        });
        typeAndLeave(Field::RunLength, kRunLength);
    }

    // ASSERT_ cannot be used in a function that returns a value, so an unknown name is reported
    // with EXPECT_.
    QAction* entry(const char* name) const
    {
        QAction* action = window_->menuAction(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    void choose(const char* name) { entry(name)->trigger(); }
    void chooseDefaults()
    {
        // One entry from each of the four groups: random numbers, demand, unmet demand and
        // service. Choosing all four undoes whatever an earlier step picked.
        for (const char* name : {"rng-stream", "demand-chain", "unmet-backorder", "service-cost"})
            choose(name);
    }

    // torix-cli's output lines ("caption<TAB>text") by caption; `file`, when named, is read
    // back afterwards.
    std::map<std::string, std::string> cli(QStringList args, QByteArray* tableOut = nullptr) const
    {
        const QString table = dir_.filePath("table.tsv");
        // The curve table is asked for only when the caller wants it back; it goes to a file in
        // the test's own directory and is read after the process has ended.
        if (tableOut)
            args << "--curve" << table;
        // Added here for every call, so the callers list only the options they are about.
        args << "--run-length" << kRunLength;
        QProcess p;
        p.start(QStringLiteral(TORIX_CLI), QStringList{"--quiet"} + args);
        // Up to two minutes, because the process runs whole simulations and the default wait of 30
        // seconds might be too short on a slow machine.
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        std::map<std::string, std::string> lines;
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            // Splits at the first tab, so "caption<TAB>text" becomes key and value. A line without
            // a tab gives -1, and both left(-1) and mid(0) then return the whole line, which ends
            // up as its own key and value.
            const qsizetype tab = line.indexOf('\t');
            lines[line.left(tab).toStdString()] = line.mid(tab + 1).toStdString();
        }
        if (tableOut) {
            QFile file(table);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            *tableOut = file.readAll();
        }
        return lines;
    }

    QString title(ChartsWindow::Chart which) { return window_->charts()->chart(which)->title(); }

    template <class Series>
    std::vector<Series*> series(ChartsWindow::Chart which)
    {
        // Keeps the series of the class asked for, in the chart's order. Asked for QAbstractSeries
        // it returns them all, which is how the test of a cancelled curve counts them.
        std::vector<Series*> found;
        for (QAbstractSeries* s : window_->charts()->chart(which)->series())
            if (auto* typed = qobject_cast<Series*>(s))
                found.push_back(typed);
        return found;
    }
    // Gives the first line series whose name starts with the prefix, or null when there is none,
    // so callers check the result before using it.
    QLineSeries* line(ChartsWindow::Chart which, const QString& namePrefix)
    {
        for (QLineSeries* s : series<QLineSeries>(which))
            if (s->name().startsWith(namePrefix))
                return s;
        return nullptr;
    }

    QTemporaryDir dir_;
    std::optional<QString> value_;    // what the value dialog answers
    std::vector<std::string> asked_;  // the current texts it was shown
};

// Each entry makes Run or Optimize give torix-cli's figures with the matching option.
TEST_F(ModelMenu, EachChoiceGivesTheFiguresOfTorixCliWithItsOption)
{
    // policyItem is the index in the long-run list and must agree with the arguments: 0 is
    // Wagner-Whitin, for which no --policy is passed, and 2 is (s,S), passed as "--policy ss".
    struct Case {
        std::vector<const char*> entries;
        const char* target;  // the fill-rate target typed, for service-fill-rate
        int policyItem;
        Button command;
        QStringList args;
    };
    const Case cases[] = {
        {{"rng-mrg32k3a"}, nullptr, 0, Button::Run, {"run", "--rng", "mrg32k3a"}},
        {{"demand-gamma"}, nullptr, 0, Button::Run, {"run", "--demand", "gamma"}},
        {{"demand-normal", "rng-mrg32k3a"}, nullptr, 2, Button::Optimize,
         {"optimize", "--policy", "ss", "--demand", "normal", "--rng", "mrg32k3a"}},
        {{"unmet-lost"}, nullptr, 2, Button::Run, {"run", "--policy", "ss", "--unmet", "lost"}},
        {{"service-fill-rate"}, "0.98", 0, Button::Optimize, {"optimize", "--service", "fill-rate", "0.98"}},
        {{"service-fill-rate", "demand-gamma"}, "0.9", 2, Button::Optimize,
         {"optimize", "--policy", "ss", "--service", "fill-rate", "0.9", "--demand", "gamma"}},
    };
    // A run with the defaults comes first, to have a cost from which the cases below must differ.
    click(Button::Run);
    const std::string defaultCost = text(Field::AverageTotalCost);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Without this the choices of one case would carry over into the next, while torix-cli
        // gets only the options of its own case.
        chooseDefaults();
        selectItem(PolicyList::LongRun, c.policyItem);
        // Has to be set before the entry is chosen, because triggering service-fill-rate asks for
        // the value straight away.
        if (c.target)
            value_ = QString::fromLatin1(c.target);
        for (const char* name : c.entries) {
            choose(name);
            EXPECT_TRUE(entry(name)->isChecked()) << name;
        }
        click(c.command);
        ASSERT_TRUE(errors_.empty()) << errors_.front();
        // Run at the safety stock the window holds (an earlier Optimize's).
        const QString safetyStock = window_->field(Field::SafetyStock)->text().trimmed();
        // Optimize writes its own result into the safety stock field, so later cases no longer
        // start from the default 200. Handing torix-cli the field's present text keeps both sides
        // at the same value.
        const auto lines = cli(c.args + QStringList{"--safety-stock", safetyStock});
        ASSERT_FALSE(lines.empty());
        for (const Field f : kResults) {
            // Compares only the captions torix-cli has printed and skips the other fields. The
            // ASSERT_FALSE above makes sure that there is something to compare at all.
            if (const auto it = lines.find(std::string(ControlOf(f).caption)); it != lines.end()) {
                EXPECT_EQ(text(f), it->second) << f;
            }
        }
        // Agreeing with torix-cli would not show that the choice had an effect, so the cost must
        // also differ from the default run's. This holds for the first two cases, which come
        // before any Optimize and so still use the safety stock of that default run; an Optimize
        // case placed before them would change the stock as well.
        if (c.policyItem == 0 && c.command == Button::Run) {
            EXPECT_NE(text(Field::AverageTotalCost), defaultCost);
        }
    }
}

// The file commands draw their demand as chosen, as torix-cli's batch with the options does.
TEST_F(ModelMenu, RunBatchDrawsTheDemandChosen)
{
    QFile input(dir_.filePath("in.dat"));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    // Two instances with different policies, horizons and pattern lengths, so the demand drawn is
    // compared over more than one line of the file.
    input.write("W_W 0 100 1 19 3 10 50 4 50 100 150 100\ns_S 20 100 1 19 1 10 80 2 90 110\n");
    // Closing writes the buffered text to the disk, where both the window and torix-cli read it.
    input.close();
    typeAndLeave(Field::InputFile, input.fileName());
    typeAndLeave(Field::OutputFile, dir_.filePath("window.xla"));
    choose("rng-mrg32k3a");
    choose("demand-normal");
    click(Button::RunBatch);
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    QProcess p;
    p.start(QStringLiteral(TORIX_CLI), {"--quiet", "batch", "--input", input.fileName(), "--output",
                                        dir_.filePath("cli.xla"), "--run-length", kRunLength, "--rng", "mrg32k3a",
                                        "--demand", "normal"});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile window(dir_.filePath("window.xla")), cli(dir_.filePath("cli.xla"));
    ASSERT_TRUE(window.open(QIODevice::ReadOnly) && cli.open(QIODevice::ReadOnly));
    const QByteArray written = window.readAll();
    // The files are compared byte for byte, so the layout of the output has to match as well as
    // the figures.
    EXPECT_EQ(written, cli.readAll());
    // Two empty files would be equal too, so the output must also hold something.
    EXPECT_FALSE(written.isEmpty());
}

// Only the choices that are not the defaults are named, and only while they are chosen; the
// results of Run and Optimize go out of date when one changes.
TEST_F(ModelMenu, TheStatusLineAndTheChartTitlesNameChoicesThatAreNotTheDefaults)
{
    click(Button::Run);
    click(Button::Charts);
    EXPECT_TRUE(window_->statusText().startsWith("Run done in ")) << window_->statusText().toStdString();
    EXPECT_FALSE(window_->statusText().contains("Model"));
    // The titles are checked for every chart, since a choice may be named in more than one of
    // them.
    for (int which = 0; which < ChartsWindow::kChartCount; ++which)
        EXPECT_FALSE(title(static_cast<ChartsWindow::Chart>(which)).contains("Model")) << which;
    // The run's fill rate beside its P{X>=0}.
    const QString shares = QStringLiteral("P{X>=0} = %1, fill rate = %2")
                               .arg(QString::fromStdString(text(Field::NonStockoutProbability)).trimmed(),
                                    QString::fromStdString(FormatFixed(model_->FillRate[kPolicyWagnerWhitin], 0, 3)));
    EXPECT_TRUE(title(ChartsWindow::Distribution).contains(shares)) << title(ChartsWindow::Distribution).toStdString();

    choose("demand-gamma");
    EXPECT_EQ(window_->statusText(), "Model: demand gamma");
    // The figures on display were made with the demand before, so changing a choice marks them as
    // out of date until the next run.
    EXPECT_TRUE(window_->field(Field::AverageTotalCost)->isOutOfDate());
    choose("unmet-lost");
    click(Button::Run);
    // A new run makes the results current again, and the status line then carries the run's
    // message and the choices together.
    EXPECT_FALSE(window_->field(Field::AverageTotalCost)->isOutOfDate());
    EXPECT_TRUE(window_->statusText().startsWith("Run done in "));
    EXPECT_TRUE(window_->statusText().endsWith("  Model: demand gamma, unmet lost"))
        << window_->statusText().toStdString();
    // The title is rich text, so the line break before the choices is written as a tag.
    EXPECT_TRUE(title(ChartsWindow::Distribution).endsWith("<br>Model: demand gamma, unmet lost"))
        << title(ChartsWindow::Distribution).toStdString();

    choose("unmet-backorder");
    value_ = QStringLiteral("0.98");
    choose("service-fill-rate");
    EXPECT_EQ(window_->statusText(), "Model: demand gamma, service fill-rate 0.98");
    click(Button::Optimize);
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    // Optimize brings both charts up to date, so the two titles must name the same choices.
    EXPECT_TRUE(title(ChartsWindow::Costs).endsWith("<br>Model: demand gamma, service fill-rate 0.98"))
        << title(ChartsWindow::Costs).toStdString();
    EXPECT_TRUE(title(ChartsWindow::Distribution).endsWith("<br>Model: demand gamma, service fill-rate 0.98"));

    // Back at the defaults there is nothing to name: the status line becomes empty at once, and
    // the next run's message and title no longer mention the model.
    chooseDefaults();
    EXPECT_EQ(window_->statusText(), "");
    click(Button::Run);
    EXPECT_FALSE(window_->statusText().contains("Model"));
    EXPECT_FALSE(title(ChartsWindow::Distribution).contains("Model"));
}

// After a fill-rate target, the cost chart draws the evaluations' fill rates on an axis of
// their own, with the target.
TEST_F(ModelMenu, AFillRateTargetDrawsTheFillRatesOfTheEvaluations)
{
    value_ = QStringLiteral("0.95");
    choose("service-fill-rate");
    click(Button::Optimize);
    click(Button::Charts);
    const std::vector<Evaluation>& evaluations = window_->form().charts().evaluations;
    // The two names differ in a hyphen, "fill rate" against "fill-rate target", so each prefix
    // finds its own line.
    QLineSeries* rates = line(ChartsWindow::Costs, "fill rate");
    QLineSeries* target = line(ChartsWindow::Costs, "fill-rate target 0.95");
    ASSERT_TRUE(rates && target);
    // One point for each evaluation that Optimize made, none left out or merged.
    EXPECT_EQ(rates->count(), static_cast<int>(evaluations.size()));
    // The target is a level line: whatever the safety stock, its height is 0.95.
    for (const QPointF& p : target->points())
        EXPECT_EQ(p.y(), 0.95);
    const auto axes = rates->attachedAxes();
    // The fill rates share the horizontal axis with the costs but have a vertical one of their
    // own, since shares between 0 and 1 would lie flat on the scale of the costs. That gives the
    // chart two vertical axes.
    ASSERT_EQ(axes.size(), 2);
    EXPECT_EQ(window_->charts()->chart(ChartsWindow::Costs)->axes(Qt::Vertical).size(), 2);
    EXPECT_TRUE(axes.contains(window_->charts()->chart(ChartsWindow::Costs)->axes(Qt::Horizontal).front()));
    // The copy is torix-cli's --evaluations table in this mode, with its fill-rate column.
    EXPECT_TRUE(
        window_->charts()->dataText(ChartsWindow::Costs).startsWith("safety stock\tS-s\ttotal cost\tfill rate\n"));
}

TEST_F(ModelMenu, AFillRateTargetThatIsNoShareIsRefusedWithAMessage)
{
    // Both ends of the range are tried. 0 is refused although 1 would be allowed, and a text that
    // is no number gets a message of its own, not the one about the range.
    const std::pair<const char*, const char*> cases[] = {
        {"1.5", "Fill-rate target = 1.500000 is out of range: the fill-rate target must lie above 0 and at most 1"},
        {"0", "Fill-rate target = 0.000000 is out of range: the fill-rate target must lie above 0 and at most 1"},
        {"high", "Fill-rate target: \"high\" is not a number"},
    };
    for (const auto& [typed, message] : cases) {
        value_ = QString::fromLatin1(typed);
        choose("service-fill-rate");
        ASSERT_EQ(errors_.size(), 1u) << typed;
        EXPECT_EQ(errors_[0], message);
        errors_.clear();
        // Triggering the entry has already moved the check mark, so after a refusal the window
        // must put it back on the entry that still applies.
        EXPECT_TRUE(entry("service-cost")->isChecked());
        EXPECT_FALSE(entry("service-fill-rate")->isChecked());
        EXPECT_EQ(window_->form().Choices(), ModelChoices{});
    }
    value_.reset();  // the dialog cancelled: nothing changes, nothing said
    choose("service-fill-rate");
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(entry("service-cost")->isChecked());

    value_ = QStringLiteral("0.9");
    choose("service-fill-rate");
    // The expected value is read by the same function as the typed one, so the comparison is exact
    // and does not depend on how 0.9 is rounded.
    EXPECT_EQ(window_->form().Choices().fillRateTarget, ReadFillRateTarget("0.9"));
    value_ = QStringLiteral("2");  // a refused change keeps the target before it
    choose("service-fill-rate");
    // The dialog is offered the target in force, so the user starts from 0.9 and not from an empty
    // text.
    EXPECT_EQ(asked_.back(), "0.9");
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(window_->form().Choices().fillRateTarget, ReadFillRateTarget("0.9"));
    EXPECT_TRUE(entry("service-fill-rate")->isChecked());
}

// The curve from the charts window's button: the core's points for the scenario of the
// fields, its band and marks, and the copy of its data as torix-cli optimize --curve writes it.
TEST_F(ModelMenu, TheCostCurveIsTheCoresAndCopiesAsTorixCliWritesIt)
{
    // Item 2 is (s,S), the policy named with "--policy ss" further down; the two must match for
    // the tables to agree.
    selectItem(PolicyList::LongRun, 2);
    click(Button::Charts);
    QPushButton* button = window_->charts()->curveButton();
    ASSERT_TRUE(button->isEnabled());
    button->click();
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_TRUE(window_->statusText().startsWith("Cost curve done in "));
    // The curve is calculated again directly from the scenario the form gives, so any difference
    // below comes from the chart and not from other input.
    const CostCurve core = CostCurveAround(window_->form().LongRunScenario());
    QLineSeries* curve = line(ChartsWindow::Costs, "cost curve");
    ASSERT_NE(curve, nullptr);
    // Fatal, because the loop below uses the chart's count as an index into the core's points.
    ASSERT_EQ(curve->count(), static_cast<int>(core.points.size()));
    for (int i = 0; i < curve->count(); ++i) {
        // The chart stores its points as double, so the core's values are converted in the same
        // way before they are compared exactly.
        EXPECT_EQ(curve->at(i).x(), static_cast<double>(core.points[i].safetyStock)) << i;
        EXPECT_EQ(curve->at(i).y(), static_cast<double>(core.points[i].result.averageTotalCost)) << i;
    }
    const QString fractile =
        QStringLiteral("fractile value %1").arg(QString::fromStdString(FormatFixed(core.fractileSafetyStock, 0, 2)));
    bool marked = false;
    // Looks through all series by name, because line() finds only line series and the mark may be
    // of another class.
    for (QAbstractSeries* s : window_->charts()->chart(ChartsWindow::Costs)->series())
        marked = marked || s->name() == fractile;
    EXPECT_TRUE(marked) << fractile.toStdString();

    QByteArray table;
    // Passes no other input: apart from the policy and the run length the window still holds its
    // defaults, and torix-cli has to start from the same ones.
    cli({"optimize", "--policy", "ss"}, &table);
    // More than one button may read "Copy data". The right one has the same parent widget as the
    // view of the cost chart.
    for (QPushButton* b : window_->charts()->findChildren<QPushButton*>())
        if (b->text() == "Copy data" &&
            b->parentWidget() == window_->charts()->view(ChartsWindow::Costs)->parentWidget())
            b->click();
    EXPECT_EQ(QApplication::clipboard()->text().toUtf8(), table);
    // The curve changed no field: Optimize's results are not the curve's business.
    EXPECT_EQ(text(Field::AverageTotalCost), "");
}

TEST_F(ModelMenu, ACancelledCurveLeavesTheChartsAsTheyWere)
{
    // Fills the cost chart first, so that there is something a cancelled curve could spoil.
    click(Button::Optimize);
    click(Button::Charts);
    ChartsWindow* charts = window_->charts();
    // The data, the title and the number of series are noted before the curve starts and compared
    // after the cancel.
    const QString data = charts->dataText(ChartsWindow::Costs);
    const QString chartTitle = title(ChartsWindow::Costs);
    const auto before = series<QAbstractSeries>(ChartsWindow::Costs).size();
    // Fifty million periods for each run leave time to look at the busy window and to cancel.
    typeAndLeave(Field::RunLength, "50000000");
    choose("curve");
    ASSERT_TRUE(window_->isBusy());
    // While the curve is calculated neither a second one nor a change of the model can be started,
    // so the choices stay those it was begun with.
    EXPECT_FALSE(charts->curveButton()->isEnabled());
    EXPECT_FALSE(entry("curve")->isEnabled());
    EXPECT_FALSE(entry("demand-gamma")->isEnabled());
    EXPECT_TRUE(window_->progressBar()->isVisible());
    // Waits for the first progress message, so the cancel comes in the middle of the calculation
    // and not before it has begun.
    ASSERT_TRUE(waitUntil([&] { return window_->statusText().startsWith("Cost curve: run 1 of 22"); }))
        << window_->statusText().toStdString();
    click(Button::Cancel);
    EXPECT_FALSE(window_->isBusy());
    EXPECT_EQ(window_->statusText(), "Cancelled");
    EXPECT_EQ(charts->dataText(ChartsWindow::Costs), data);
    EXPECT_EQ(title(ChartsWindow::Costs), chartTitle);
    EXPECT_EQ(series<QAbstractSeries>(ChartsWindow::Costs).size(), before);
    // No part of the curve is kept either: the form holds none, so a later redraw has nothing half
    // finished to show.
    EXPECT_FALSE(window_->form().charts().curve);
    EXPECT_TRUE(charts->curveButton()->isEnabled());
}

// The choices go into a scenario file and come back from it; with the defaults the file is
// what it always was, and a file without them opens with the defaults.
TEST_F(ModelMenu, ScenarioFilesKeepTheChoices)
{
    auto save = [this](const QString& name) {
        // Saves under a new name each time, with chooseFile answering the file dialog, and returns
        // what was written so that the bytes can be compared.
        EXPECT_TRUE(
            chooseFile(dir_.filePath(name), [this] { QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)); }));
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    auto open = [this](const QString& name) {
        EXPECT_TRUE(chooseFile(dir_.filePath(name), [this] { QTest::keySequence(window_.get(), QKeySequence::Open); }));
    };
    const QByteArray plain = save("plain.scenario");
    // With the defaults the text comes from the controls alone, without a line about the model.
    EXPECT_EQ(plain.toStdString(), ScenarioFileText(CaptureScenario(window_->form().controls())));

    choose("rng-mrg32k3a");
    choose("demand-normal");
    choose("unmet-lost");
    value_ = QStringLiteral("0.975");
    choose("service-fill-rate");
    // The [*] is Qt's placeholder for the sign of unsaved changes. windowTitle returns it as it
    // stands, so the modified state is asked for separately.
    EXPECT_TRUE(window_->windowTitle().startsWith("plain.scenario[*]"));
    EXPECT_TRUE(window_->isWindowModified());
    const QByteArray chosen = save("chosen.scenario");
    // The choices are added after the unchanged text of the plain file, one line each. Their order
    // in the file, rng before demand, is not that of the status line, which names demand first.
    EXPECT_EQ(chosen, plain + "rng = mrg32k3a\ndemand = normal\nunmet = lost\nservice = fill-rate 0.975\n");
    const ModelChoices choices = window_->form().Choices();

    // All four choices are still set at this point, so a file that does not mention them must put
    // them back to the defaults and not leave them as they are.
    open("plain.scenario");
    EXPECT_EQ(window_->form().Choices(), ModelChoices{});
    for (const char* name : {"rng-stream", "demand-chain", "unmet-backorder", "service-cost"})
        EXPECT_TRUE(entry(name)->isChecked()) << name;
    EXPECT_EQ(window_->statusText(), "");
    open("chosen.scenario");
    EXPECT_EQ(window_->form().Choices(), choices);
    // The check marks in the menu have to follow the file as well as the form's choices, or the
    // menu would show something other than what the next run uses.
    for (const char* name : {"rng-mrg32k3a", "demand-normal", "unmet-lost", "service-fill-rate"})
        EXPECT_TRUE(entry(name)->isChecked()) << name;
    EXPECT_EQ(window_->statusText(), "Model: demand normal, rng mrg32k3a, unmet lost, service fill-rate 0.975");
    chooseDefaults();
    // After the choices have been set, saved, opened and undone, the file is again the same as the
    // first one, byte for byte.
    EXPECT_EQ(save("again.scenario"), plain);
}

}  // namespace
