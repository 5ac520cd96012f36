// The experiments window: Compare and Sweep on the scenario Run would run, their tables and
// charts against the core's and torix-cli's, exports, Cancel, errors, and the precision of
// the last Run.
#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "WindowTestBase.h"
#include "app/ModelChoices.h"
#include "app/WindowCommands.h"
#include "core/Compare.h"
#include "core/ComparisonTable.h"
#include "core/Sweep.h"
#include "gui/CompareTab.h"
#include "gui/ExperimentsWindow.h"
#include "gui/PrecisionTab.h"
#include "gui/SweepTab.h"
#include "model/Policies.h"

namespace {

// Reads in binary, so line ends stay as they are on disk and two tables can be compared byte for
// byte. A file that cannot be opened gives an empty string, not a failure, so a caller that
// compares two files has to check for emptiness itself.
std::string ReadFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at runs of white space, so the padding of aligned text makes no difference. An empty
// column leaves no word behind and shifts the indexes after it, and a policy label must be one
// word for the fixed indexes of the compare test to hold.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A newline at the end of the text adds no empty last line, and the newlines themselves are
// dropped: a caller that rebuilds the text must put them back.
std::vector<std::string> Lines(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Splits at single tabs, so an empty cell between two tabs keeps its place and the column indexes
// hold, unlike in Words. An empty cell after the last tab is dropped: "a", tab, tab, "b", tab
// gives "a", "" and "b".
std::vector<std::string> Cells(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> cells;
    for (std::string c; std::getline(in, c, '\t');)
        cells.push_back(c);
    return cells;
}

// The result of PolicyOfCode is dereferenced unchecked, so the code must be one it finds. The
// label is what the compare table shows in its first column and what the names of the sweep's
// lines begin with.
std::string Label(int policy)
{
    return std::string(PolicyOfCode(policy)->listLabel);
}

// Drives the main window and the experiments window together, with the errors of both collected in
// errors_. A test sets a tab's controls through choose or sweep, presses its button through
// runAndWait, then checks what the tab shows against the same calculation made by the core or by
// torix-cli. The figures can be compared exactly because both sides use the same scenario and run
// length.
class Experiments : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // The same 20000 is written into the command line in torixCli. Change both together, or
        // the window's tables and torix-cli's no longer come from runs of equal length.
        typeAndLeave(Field::RunLength, "20000");
        ex_ = window_->experiments();
        // Messages go into the list the main window's errors go to, so a test that compares the
        // two windows' messages clears errors_ between its steps.
        ex_->setErrorReporter([this](const QString& message) { errors_.push_back(message.toStdString()); });
        // Beside the main window, which keeps the focus for typing.
        ex_->setAttribute(Qt::WA_ShowWithoutActivating);
        ex_->show();
    }

    // Types into a field of the main window, gone back to as a user would (a click in the
    // experiments window made that one active).
    void typeInMain(Field field, const QString& text)
    {
        window_->activateWindow();
        // A failed ASSERT in a helper leaves the helper, not the test: the typing is skipped and
        // the test goes on with its next line.
        ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == window_.get(); }, 5));
        typeAndLeave(field, text);
    }

    // Leaves only these policies checked in a tab's choice.
    static void choose(PolicyChoice* choice, const std::vector<int>& policies)
    {
        // Goes over all the policies and sets each box on or off, so nothing stays from an earlier
        // choice. An empty list clears them all, which is how the failure test gets its "No
        // policy" messages.
        for (const Policy& p : kPolicies)
            choice->box(p.code)->setChecked(std::find(policies.begin(), policies.end(), p.code) != policies.end());
    }

    // Waits for the experiment to end, however it ends. One refused at the click is not busy, so
    // the wait is over at once; callers look at errors_ to tell success from failure.
    void runAndWait(QPushButton* run)
    {
        QTest::mouseClick(run, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([this] { return !ex_->isBusy(); }, 120));
    }

    // Sets up the whole Sweep tab and runs it, with the forecast error's deviation as the first
    // input and second, when given, as the other. Since each control is set anew, one call does
    // not depend on what the last left behind. It checks no errors, so a call with bad levels can
    // be used to provoke one.
    void sweep(const QString& sigmaLevels, std::optional<std::pair<Input, QString>> second,
               const std::vector<int>& policies)
    {
        SweepTab* tab = ex_->sweep();
        tab->chooseInput(0, Input::ForecastErrorSD);
        tab->levels(0)->setText(sigmaLevels);
        if (second) {
            tab->chooseInput(1, second->first);
            tab->levels(1)->setText(second->second);
        } else {
            // Takes back a second input chosen by an earlier call; otherwise its levels would
            // still multiply the rows.
            tab->input(1)->setCurrentIndex(0);
        }
        choose(tab->policies(), policies);
        runAndWait(tab->runButton());
    }

    // torix-cli's standard output for the arguments (with the window's run length).
    std::string torixCli(const std::string& args)
    {
        // Each call overwrites the same file, so the text is read back before the next call.
        const QString out = dir_.filePath("cli.out");
        const std::string command = std::string(TORIX_CLI) + " " + args + " --run-length 20000 > " + out.toStdString();
        // std::system returns when the command has ended, so the redirected output is complete
        // when it is read. A nonzero exit fails the test and shows the command, but the text is
        // still returned.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadFile(out);
    }

    // Compares the whole text, mnemonic ampersand included: "&Export TSV..." matches, "Export
    // TSV..." does not. When there is no such button the test is marked failed and the caller gets
    // null.
    QPushButton* buttonOf(QWidget* tab, const QString& text)
    {
        for (QPushButton* b : tab->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }

    // The lines of a chart by name (the bands are areas).
    static std::map<std::string, QLineSeries*> linesOf(QChart* chart)
    {
        // Keyed by name, so of two lines with equal names the later one stays. The series belong
        // to the chart: fetch the map again after anything that may redraw it.
        std::map<std::string, QLineSeries*> lines;
        for (QAbstractSeries* s : chart->series())
            if (auto* line = qobject_cast<QLineSeries*>(s))
                lines[line->name().toStdString()] = line;
        return lines;
    }

    QTemporaryDir dir_;
    ExperimentsWindow* ex_ = nullptr;
};

TEST_F(Experiments, TheMenuEntryOpensTheWindowBesideTheCharts)
{
    // SetUp has already shown the window, so it is closed first; otherwise its being visible after
    // the shortcut would prove nothing.
    ex_->close();
    QAction* entry = window_->menuAction(QStringLiteral("Experiments"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QTest::keyClick(window_.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(ex_->isVisible());
    EXPECT_EQ(ex_->windowTitle(), "TORIX experiments");
    EXPECT_EQ(window_->experiments(), ex_);
    EXPECT_EQ(ex_->tabs()->count(), 3);
}

// Repeats the comparison through ComparePolicies and checks the table cell by cell against the
// core's aligned text, the fill rate against its TSV, and the chart against the unrounded results.
// Both ways of setting the safety stock are run in the same window, so the second also shows that
// the first one's table and chart are replaced.
TEST_F(Experiments, TheCompareTableIsTheCoresComparison)
{
    for (const bool fractile : {false, true}) {
        SCOPED_TRACE(fractile);
        const std::vector<int> policies = {kPolicyWagnerWhitin, kPolicySilverMeal, kPolicySs};
        choose(ex_->compare()->policies(), policies);
        ex_->compare()->fractile()->setChecked(fractile);
        runAndWait(ex_->compare()->runButton());
        ASSERT_TRUE(errors_.empty()) << errors_.front();
        EXPECT_TRUE(ex_->statusText().startsWith("Compare done in"));

        // The form is read again here, which gives the scenario just run because nothing was typed
        // in between. The policies are in the order the table is expected to list them.
        const PolicyComparison core =
            ComparePolicies(window_->form().LongRunScenario(), policies,
                            fractile ? CompareAt::FractileSafetyStock : CompareAt::ScenarioSafetyStock);
        const std::vector<std::string> text = Lines(ComparisonText(core));
        const std::vector<std::string> tsv = Lines(ComparisonTsv(core));
        QTableWidget* table = ex_->compare()->table();
        ASSERT_EQ(table->rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            auto cell = [&](int k) { return table->item(r, k)->text().toStdString(); };
            // policy, safety stock, cost ± hw, P ± hw, [difference ± hw], [verdict], K x B
            const std::vector<std::string> w = Words(text[static_cast<std::size_t>(r) + 1]);
            const bool best = r == core.best;
            // The ± signs are words of their own and are stepped over: the cost is w[2], its half
            // width w[4], the probability w[5] and its half width w[7].
            EXPECT_EQ(cell(0), Label(policies[static_cast<std::size_t>(r)]));
            EXPECT_EQ(cell(1), w[1]);
            EXPECT_EQ(cell(2), w[2]);
            EXPECT_EQ(cell(3), w[4]);
            EXPECT_EQ(cell(4), w[5]);
            EXPECT_EQ(cell(5), w[7]);
            // The best policy is not compared with itself, so its line has no difference and w[8]
            // would be a word of some later column. The table must leave both difference cells
            // empty there.
            EXPECT_EQ(cell(8), best ? "" : w[8]);
            EXPECT_EQ(cell(9), best ? "" : w[10]);
            EXPECT_EQ(cell(10), best ? "best" : core.policies[r].worse ? "worse" : "");
            // Counted from the end, because the difference and the verdict make the number of
            // words before it vary. The last three words are the two numbers with the "x" between
            // them.
            EXPECT_EQ(cell(11), w[w.size() - 3] + " x " + w.back());
            // The fill rate, which the aligned text leaves out, to its 4 decimals.
            const std::vector<std::string> cells = Cells(tsv[static_cast<std::size_t>(r) + 1]);
            // The table rounds to 4 decimals, so it may be off by half a unit of the last one:
            // 0.98764 shown as 0.9876 differs by 0.00004 and passes.
            EXPECT_NEAR(std::stod(cell(6)), std::stod(cells[11]), 0.5e-4);
            EXPECT_NEAR(std::stod(cell(7)), std::stod(cells[12]), 0.5e-4);
        }
        // A bar per policy at its Total Cost, a whisker at each end of its interval.
        QChart* chart = ex_->compare()->chartView()->chart();
        // Counts the line series met so far and serves as the policy index too, so the whiskers
        // must stand in the chart in the order of the policies.
        int whiskers = 0;
        for (QAbstractSeries* s : chart->series()) {
            if (auto* bars = qobject_cast<QBarSeries*>(s)) {
                ASSERT_EQ(bars->barSets().size(), 1);
                for (int i = 0; i < 3; ++i)
                    EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(i),
                                     static_cast<double>(core.policies[i].result.averageTotalCost));
            } else if (auto* whisker = qobject_cast<QLineSeries*>(s)) {
                const Real cost = core.policies[whiskers].result.averageTotalCost;
                // Dereferenced without a check: the run must be long enough to give each policy a
                // half width.
                const Real half = *core.policies[whiskers].result.precision->averageTotalCost.halfWidth;
                // The points of a whisker may come in any order and include its end strokes, so
                // the ends of the interval are taken as the lowest and highest y. The start values
                // make the first point replace both.
                double low = 1e300, high = -1e300;
                for (const QPointF& p : whisker->points()) {
                    // The bars stand at x = 0, 1 and 2, so a whisker within 0.2 of its index lies
                    // over its own policy's bar.
                    EXPECT_NEAR(p.x(), whiskers, 0.2);
                    low = std::min(low, p.y());
                    high = std::max(high, p.y());
                }
                EXPECT_DOUBLE_EQ(low, static_cast<double>(cost - half));
                EXPECT_DOUBLE_EQ(high, static_cast<double>(cost + half));
                ++whiskers;
            }
        }
        EXPECT_EQ(whiskers, 3);
    }
}

// The charts name the Model menu's choices their runs were made with when they are not the
// defaults, as the charts window does; the choices are those of the runs shown, not of the
// menu since.
TEST_F(Experiments, TheChartTitlesNameChoicesThatAreNotTheDefaults)
{
    // Asks the charts afresh at each call, so it gives the titles as they are after the latest
    // run.
    auto titles = [this] {
        return std::pair{ex_->compare()->chartView()->chart()->title(), ex_->sweep()->chartView()->chart()->title()};
    };
    choose(ex_->compare()->policies(), {kPolicyWagnerWhitin, kPolicySs});
    runAndWait(ex_->compare()->runButton());
    sweep("20:30:10", std::nullopt, {kPolicySs});
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_FALSE(titles().first.contains("Model")) << titles().first.toStdString();
    EXPECT_FALSE(titles().second.contains("Model")) << titles().second.toStdString();

    ModelChoices choices;
    choices.demand.model = DemandModel::Gamma;
    choices.unmet = UnmetDemand::Lost;
    window_->form().SetChoices(choices);
    runAndWait(ex_->compare()->runButton());
    sweep("20:30:10", std::nullopt, {kPolicySs});
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    // The menu goes back to the defaults before the titles are read. A title made from the menu's
    // present choices would lose its "Model" part here.
    window_->form().SetChoices({});
    for (const QString& title : {titles().first, titles().second})
        EXPECT_TRUE(title.endsWith("<br>Model: demand gamma, unmet lost")) << title.toStdString();
}

// Tab goes through a tab's controls as they stand, top to bottom, then to what is beside them.
TEST_F(Experiments, TabGoesThroughTheControlsAsTheyStand)
{
    // Follows Qt's focus chain from each widget to the next expected one, passing over widgets
    // that Tab does not stop at. The walk ends at the first that takes Tab, so a stray control
    // between two expected ones fails the check, with the index of the second.
    auto expectChain = [](std::vector<QWidget*> chain) {
        for (std::size_t i = 1; i < chain.size(); ++i) {
            QWidget* next = chain[i - 1]->nextInFocusChain();
            while (next != chain[i] && !(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            EXPECT_EQ(next, chain[i]) << i;
        }
    };
    // Takes the chain by value and adds the part the two tabs share: policy boxes, fractile box,
    // Run button. What stands above them is passed in, and what lies beside them is added by the
    // caller.
    auto policiesThenRun = [](ChartedTab* tab, std::vector<QWidget*> chain) {
        chain.insert(chain.end(), tab->policies()->boxes().begin(), tab->policies()->boxes().end());
        chain.push_back(tab->fractile());
        chain.push_back(tab->runButton());
        return chain;
    };
    SweepTab* sweep = ex_->sweep();
    expectChain(policiesThenRun(sweep, {sweep->input(0), sweep->levels(0), sweep->input(1), sweep->levels(1),
                                        sweep->figure()}));
    std::vector<QWidget*> compare = policiesThenRun(ex_->compare(), {});
    compare.push_back(ex_->compare()->table());
    expectChain(compare);
}

// Three deviations, two lead times and two policies make 12 rows. The chart draws a line for each
// policy and lead time, so there are 4 lines of 3 points, each with a band for its interval.
TEST_F(Experiments, TheSweepsLinesAreTheCoresRows)
{
    const std::vector<int> policies = {kPolicyWagnerWhitin, kPolicySs};
    sweep("20:40:10", std::pair{Input::LeadTime, QStringLiteral("1,2")}, policies);
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    SweepDesign design{window_->form().LongRunScenario(), std::nullopt,
                       {{Input::ForecastErrorSD, {20, 30, 40}}, {Input::LeadTime, {1, 2}}}, policies, false};
    const std::vector<SweepRow> rows = Sweep(design, 1);
    ASSERT_EQ(rows.size(), 12u);
    // Some figures, by their place in the figure list: Total Cost, ..., P{X>=0}, fill rate.
    struct Figure {
        int item;
        // Pointers to members let one loop read the same figure from the result and its half width
        // from the precision. The two must name the same figure.
        Real LongRunResult::*value;
        FigurePrecision RunPrecision::*precision;
    };
    for (const Figure& f : {Figure{0, &LongRunResult::averageTotalCost, &RunPrecision::averageTotalCost},
                            Figure{4, &LongRunResult::nonStockoutProbability, &RunPrecision::nonStockoutProbability},
                            Figure{5, &LongRunResult::fillRate, &RunPrecision::fillRate}}) {
        SCOPED_TRACE(f.item);
        // The chart is read right after the choice with no new run, so changing the figure has to
        // redraw it at once from the rows already there.
        ex_->sweep()->figure()->setCurrentIndex(f.item);
        QChart* chart = ex_->sweep()->chartView()->chart();
        std::map<std::string, QLineSeries*> lines = linesOf(chart);
        // A band is named after its line with " ± " and more behind it, so the name is cut at that
        // sign to get the line's key.
        std::map<std::string, QAreaSeries*> bands;  // by their line's name
        for (QAbstractSeries* s : chart->series())
            if (auto* band = qobject_cast<QAreaSeries*>(s))
                bands[band->name().toStdString().substr(0, band->name().toStdString().find(" \u00b1 "))] = band;
        ASSERT_EQ(lines.size(), 4u);
        ASSERT_EQ(bands.size(), 4u);
        // The rows in design order: along each line, sigma ascending.
        std::map<std::string, int> along;
        // Counts the rows seen for each line, which gives the index of the point on it. For L = 1
        // the rows at 20, 30 and 40 become points 0, 1 and 2, even when rows of other lines come
        // between them.
        for (const SweepRow& row : rows) {
            const std::string name = Label(row.policy) + ", L = " + std::to_string(static_cast<int>(row.levels[1]));
            // Checked before the maps are indexed: operator[] would add a null series for an
            // unknown name, and the next lines dereference it.
            ASSERT_TRUE(lines.count(name) && bands.count(name)) << name;
            const int i = along[name]++;
            const Real y = row.result.*f.value;
            const Real half = *((*row.result.precision).*f.precision).halfWidth;
            EXPECT_DOUBLE_EQ(lines[name]->at(i).x(), static_cast<double>(row.levels[0]));
            EXPECT_DOUBLE_EQ(lines[name]->at(i).y(), static_cast<double>(y)) << name;
            EXPECT_DOUBLE_EQ(bands[name]->upperSeries()->at(i).y(), static_cast<double>(y + half));
            EXPECT_DOUBLE_EQ(bands[name]->lowerSeries()->at(i).y(), static_cast<double>(y - half));
        }
    }
}

// Exports both tables through their buttons and has torix-cli write the same experiments to files.
// The two must be equal byte for byte, so the policies, inputs and levels set in the window have
// to match the arguments below.
TEST_F(Experiments, ExportsAreTorixCliTablesAndCharts)
{
    choose(ex_->compare()->policies(), {kPolicyWagnerWhitin, kPolicySilverMeal, kPolicyEOQ});
    runAndWait(ex_->compare()->runButton());
    sweep("20,40", std::pair{Input::PatternLength, QStringLiteral("2,4")}, {kPolicyWagnerWhitin, kPolicySs});
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    struct Case {
        QWidget* tab;
        const char* file;
        std::string cliArgs;
    };
    // The slash matters: each cliArgs ends in "--table " and the path is simply joined on, giving
    // for example "--table", the directory and then "cli-compare.tsv".
    const std::string cliDir = dir_.path().toStdString() + "/";
    for (const Case& c : {Case{ex_->compare(), "compare.tsv", "compare --policies ww,sm,eoq --table "},
                          Case{ex_->sweep(), "sweep.tsv", "sweep --vary sigma=20,40 --vary N=2,4 --policies ww,ss "
                                                          "--table "}}) {
        SCOPED_TRACE(c.file);
        ex_->tabs()->setCurrentWidget(c.tab);
        const QString path = dir_.filePath(c.file);
        ASSERT_TRUE(chooseFile(path, [&] { QTest::mouseClick(buttonOf(c.tab, "&Export TSV..."), Qt::LeftButton); }));
        torixCli(c.cliArgs + cliDir + "cli-" + c.file);
        const std::string exported = ReadFile(path);
        // Without this, an export that was never written and a torix-cli table that was never
        // written would both read as empty and pass as equal.
        EXPECT_FALSE(exported.empty());
        EXPECT_EQ(exported, ReadFile(dir_.filePath(QStringLiteral("cli-") + c.file)));
    }
    // The charts as the charts window saves them.
    for (const auto& [png, svg] : {std::pair{ex_->compare()->savePng(dir_.filePath("c.png"), QSize(400, 300), 2),
                                             ex_->compare()->saveSvg(dir_.filePath("c.svg"))},
                                   std::pair{ex_->sweep()->savePng(dir_.filePath("s.png"), QSize(400, 300), 2),
                                             ex_->sweep()->saveSvg(dir_.filePath("s.svg"))}}) {
        EXPECT_TRUE(png);
        EXPECT_TRUE(svg);
    }
    for (const char* name : {"c", "s"}) {
        // The size asked for is 400 x 300 at scale 2, so the image has 800 x 600 pixels.
        EXPECT_EQ(QImage(dir_.filePath(QString(name) + ".png")).size(), QSize(800, 600));
        EXPECT_NE(ReadFile(dir_.filePath(QString(name) + ".svg")).find("<svg"), std::string::npos);
    }
}

TEST_F(Experiments, CancelStopsALongSweepAndLeavesWhatWasShown)
{
    // A short sweep first, so that there is a table and a chart of one line for the cancelled one
    // to leave alone.
    sweep("20,40", std::nullopt, {kPolicyWagnerWhitin});
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    const std::string before = ex_->sweep()->tsv();
    ASSERT_FALSE(before.empty());

    // A thousand times the usual run length, and more levels and policies below, so the sweep is
    // still going while the checks are made. If it ended early, they would find the buttons
    // enabled again.
    typeInMain(Field::RunLength, "20000000");
    SweepTab* tab = ex_->sweep();
    tab->levels(0)->setText("10:100:10");
    choose(tab->policies(), {kPolicyWagnerWhitin, kPolicySilverMeal, kPolicySs});
    QTest::mouseClick(tab->runButton(), Qt::LeftButton);
    ASSERT_TRUE(ex_->isBusy());
    // Meanwhile the main window's commands wait, and so does another experiment.
    for (const WindowCommand& command : WindowCommands())
        EXPECT_FALSE(window_->button(*command.button)->isEnabled()) << command.name;
    EXPECT_FALSE(window_->menuAction(QStringLiteral("batch"))->isEnabled());
    EXPECT_FALSE(tab->runButton()->isEnabled());
    EXPECT_FALSE(ex_->compare()->runButton()->isEnabled());
    EXPECT_TRUE(ex_->progressBar()->isVisible());
    // Waits until records are being counted, so that Cancel interrupts work under way and not a
    // sweep that is just starting.
    ASSERT_TRUE(waitUntil([this] { return ex_->statusText().startsWith("Sweep: record"); }, 10));
    QTest::mouseClick(ex_->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !ex_->isBusy(); }, 10));

    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(ex_->statusText(), "Cancelled");
    EXPECT_EQ(tab->tsv(), before);
    // The new design would have drawn a line for each of its three policies; one line means the
    // old chart is still there.
    EXPECT_EQ(linesOf(tab->chartView()->chart()).size(), 1u);
    EXPECT_FALSE(ex_->progressBar()->isVisible());
    EXPECT_FALSE(ex_->cancelButton()->isVisible());
    for (const WindowCommand& command : WindowCommands())
        EXPECT_TRUE(window_->button(*command.button)->isEnabled()) << command.name;
    EXPECT_TRUE(window_->menuAction(QStringLiteral("batch"))->isEnabled());
    EXPECT_TRUE(tab->runButton()->isEnabled());
}

TEST_F(Experiments, AFieldStillBeingTypedIsLeftFirstAsForRun)
{
    // N typed and not left: the pattern is set up for it once the focus goes to the experiments.
    typeInto(Field::PatternLength, "4");
    // Two rows are the heading and the single period of N = 1: typing 4 has changed nothing yet.
    // After the field is left there are five, the heading and four periods.
    ASSERT_EQ(window_->grid(Grid::Pattern)->gridRows(), 2);
    choose(ex_->compare()->policies(), {kPolicyWagnerWhitin});
    // A click on the experiments window makes it active before the button's click ends.
    ex_->activateWindow();
    ASSERT_TRUE(waitUntil([this] { return QApplication::activeWindow() == ex_; }, 5));
    EXPECT_EQ(window_->grid(Grid::Pattern)->gridRows(), 5);
    runAndWait(ex_->compare()->runButton());
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    const PolicyComparison core =
        ComparePolicies(window_->form().LongRunScenario(), {kPolicyWagnerWhitin}, CompareAt::ScenarioSafetyStock);
    EXPECT_EQ(ex_->compare()->tsv(), ComparisonTsv(core));
    EXPECT_EQ(window_->form().LongRunScenario().pattern.size(), 4u);
}

// The main window's Run is started and left running, so the click on Compare must be turned away.
// That is told in the status line and not as an error.
TEST_F(Experiments, NoneStartsWhileACommandOfTheMainWindowRuns)
{
    typeAndLeave(Field::RunLength, "20000000");
    press(Button::Run);
    ASSERT_TRUE(window_->isBusy());
    QTest::mouseClick(ex_->compare()->runButton(), Qt::LeftButton);
    EXPECT_FALSE(ex_->isBusy());
    EXPECT_EQ(ex_->statusText(), "Compare not started: a command of the main window is running");
    QTest::mouseClick(window_->button(Button::Cancel), Qt::LeftButton);
    ASSERT_TRUE(waitIdle(10));
    // Looked at after Run has ended, so it also shows that the refused experiment was not put off
    // and started later.
    EXPECT_FALSE(ex_->compare()->comparison());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Experiments, FailuresShowTheirMessages)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string message;
    };
    // Shared by two cases: a level that is no number and a range that stops after its colon get
    // the same message.
    const std::string levels = "Levels of \u03c3: expected LOW:HIGH:STEP, LOW:HIGH or V1,V2,...";
    const Case cases[] = {
        {"no policy to compare", [this] {
             choose(ex_->compare()->policies(), {});
             runAndWait(ex_->compare()->runButton());
         }, "No policy to compare"},
        {"no policy to sweep", [this] { sweep("20,40", std::nullopt, {}); }, "No policy to sweep"},
        {"a bad level text", [this] { sweep("20:x", std::nullopt, {kPolicySs}); }, levels},
        {"a range without its end", [this] { sweep("20:", std::nullopt, {kPolicySs}); }, levels},
        {"an input swept twice",
         [this] { sweep("20,40", std::pair{Input::ForecastErrorSD, QStringLiteral("1")}, {kPolicySs}); },
         "\u03c3 is swept twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each case, so the count of 1 below means this case reported once, neither
        // silently nor twice.
        errors_.clear();
        c.act();
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(errors_[0], c.message);
    }
    // A field Run cannot read fails an experiment with Run's own message.
    typeInMain(Field::HoldingCost, "abc");
    errors_.clear();
    click(Button::Run);
    ASSERT_EQ(errors_.size(), 1u);
    // Taken from Run itself and not written out, so the test asks for the same message whatever
    // its wording.
    const std::string runs = errors_[0];
    // The Sweep tab still has the last case's design, with one input swept twice. That Run's
    // message is expected all the same means the fields are read before the design is checked.
    for (QPushButton* run : {ex_->compare()->runButton(), ex_->sweep()->runButton()}) {
        errors_.clear();
        // The first case left Compare without a policy, which is an error of its own.
        choose(ex_->compare()->policies(), {kPolicySs});
        runAndWait(run);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(errors_[0], runs);
    }
}

TEST_F(Experiments, PrecisionIsTheLastRunsAsTorixCliPrintsIt)
{
    // Nothing has run yet, so both the table and its TSV are empty; they fill from the main
    // window's Run, not from an experiment.
    EXPECT_EQ(ex_->precision()->table()->rowCount(), 0);
    EXPECT_TRUE(ex_->precision()->tsv().empty());
    click(Button::Run);
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    // The precision lines of torix-cli run --intervals --extended, in their order.
    std::string expected;
    // Precision lines are known by a name that ends in " ±" right before the tab. Lines dropped
    // the newlines, so each is added again to match the tab's TSV.
    for (const std::string& line : Lines(torixCli("run --intervals --extended")))
        if (line.find(" \u00b1\t") != std::string::npos)
            expected += line + '\n';
    EXPECT_EQ(ex_->precision()->tsv(), expected);
    QTableWidget* table = ex_->precision()->table();
    ASSERT_EQ(table->rowCount(), 7);
    EXPECT_EQ(table->item(1, 0)->text(), "Total Cost");
    // The field pads its number with spaces and the table does not, hence the trim.
    EXPECT_EQ(table->item(1, 1)->text(), window_->field(Field::AverageTotalCost)->text().trimmed());
    EXPECT_EQ(table->item(6, 0)->text(), "Fill rate");
    const std::vector<std::string> totalCost = Cells(Lines(expected).at(1));
    EXPECT_EQ(table->item(1, 2)->text().toStdString(), totalCost[1]);
    EXPECT_EQ(table->item(1, 3)->text().toStdString(), totalCost[2]);
}

}  // namespace
