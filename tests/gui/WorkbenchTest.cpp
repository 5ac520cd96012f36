// The window as a workbench: long commands off the window's thread with progress and
// Cancel, closing during a command, file messages, charts, and the grids' keys.
#include <QAbstractItemView>
#include <QApplication>
#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineSeries>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <cmath>
#include <set>
#include <tuple>

#include "WindowTestBase.h"
#include "app/MemoryControls.h"
#include "app/Version.h"
#include "gui/AboutText.h"
#include "gui/ChartsWindow.h"

namespace {

// Drives the main window with clicks, typed text and shortcuts, and checks what a user would meet:
// field texts, the status line, enabled controls, written files, charts and focus. Tests share
// nothing: the fixture gives each a new window and a new temporary folder. A command that must be
// watched or interrupted is started with press(), which returns while it runs, and followed
// through waitUntil(). Other commands go through click(), which waits for their end, so results
// can be read on the next line. Tests that provoke a failure expect its text in errors_.
class Workbench : public WindowTest {
protected:
    // Collects the displayed texts, not numbers, so two equal snapshots mean that no field looks
    // different. The stock-out probability comes first, and the caller uses that element to tell
    // that a run has filled the fields.
    std::vector<std::string> runResults() const
    {
        std::vector<std::string> results;
        for (const Field f : {Field::NonStockoutProbability, Field::AverageTotalCost, Field::AverageHoldingCost,
                              Field::AveragePenaltyCost, Field::AverageOrderCost, Field::MeanOrderQuantity,
                              Field::ReorderLevel, Field::SafetyStock})
            results.push_back(text(f));
        return results;
    }

    // A batch input of `records` identical records, in a fresh folder.
    QString writeBatchInput(int records)
    {
        // Opened without text mode, so the "\r\n" goes into the file as written on every platform.
        // A second call in the same test replaces the file, and the file is closed when `file`
        // goes out of scope on return.
        QFile file(dir_.filePath("in.dat"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < records; ++i)
            file.write("W_W 0 100 1 19 3 10 50 4 50 100 150 100\r\n");
        return file.fileName();
    }

    // Takes a name inside dir_. A file that is absent or can't be opened gives an empty array, so
    // a search for expected content fails in the caller as an ordinary assertion.
    QByteArray readFile(const QString& name) const
    {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Deleted with all its contents when the fixture is destroyed, so tests may reuse names such
    // as in.dat.
    QTemporaryDir dir_;
};

TEST_F(Workbench, ALongRunKeepsTheWindowAnsweringAndCancelKeepsThePreviousResults)
{
    // A short run, waited for, supplies the reference texts. It must have filled the fields, or
    // the comparison after Cancel would hold between blanks.
    typeAndLeave(Field::RunLength, "20000");
    click(Button::Run);
    const auto before = runResults();
    ASSERT_FALSE(before[0].empty());

    // 2500 times the length of the first run, so that it is still going while the checks below are
    // made.
    typeAndLeave(Field::RunLength, "50000000");
    int ticks = 0;
    QTimer ticker;
    // The timer lives on the window's thread and fires only when that thread handles events. The
    // ticks therefore count how often the window was free during the run, which a command blocking
    // the thread would hold near zero.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    press(Button::Run);
    // Everything up to Cancel presumes a running command, so the test stops here if none is.
    ASSERT_TRUE(window_->isBusy());
    for (const Button name : {Button::Run, Button::Eoq, Button::Optimize, Button::RunInstance, Button::RunBatch})
        EXPECT_FALSE(window_->button(name)->isEnabled()) << name;
    EXPECT_TRUE(window_->button(Button::Close)->isEnabled());
    EXPECT_TRUE(window_->button(Button::Cancel)->isVisible());
    EXPECT_TRUE(window_->progressBar()->isVisible());
    EXPECT_TRUE(window_->field(Field::RunLength)->isReadOnly());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

    // The bar moves while events go on being handled.
    std::set<int> values;
    // The condition is called again and again between events, and the set keeps distinct values
    // only. Three of them mean that the bar has moved at least twice, whatever the values are and
    // however many the polling missed.
    ASSERT_TRUE(waitUntil([&] {
        values.insert(window_->progressBar()->value());
        return values.size() >= 3;
    }));
    EXPECT_GT(ticks, 3);
    EXPECT_TRUE(window_->statusText().startsWith("Run: period ")) << window_->statusText().toStdString();
    EXPECT_TRUE(window_->statusText().contains(" of 50000000"));
    // A second click on the disabled Run does nothing.
    press(Button::Run);

    // click() waits until the command has ended, so the idle state and the status can be checked
    // at once, with no further polling.
    click(Button::Cancel);
    EXPECT_FALSE(window_->isBusy());
    EXPECT_EQ(window_->statusText(), "Cancelled");
    EXPECT_EQ(runResults(), before);
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(window_->button(Button::Run)->isEnabled());
    EXPECT_FALSE(window_->button(Button::Cancel)->isVisible());
    EXPECT_FALSE(window_->field(Field::RunLength)->isReadOnly());
    // Qt keeps override cursors on a stack and returns null when it is empty. Null here shows that
    // the busy cursor set for the run was taken off again, and not merely covered by another.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Workbench, ClosingDuringABatchClosesAndLeavesWholeLines)
{
    typeAndLeave(Field::InputFile, writeBatchInput(200));
    typeAndLeave(Field::OutputFile, dir_.filePath("out.xla"));
    typeAndLeave(Field::RunLength, "100000");
    press(Button::RunBatch);
    // The status is polled: under load it may pass over record 3 on its way.
    const QRegularExpression recordShown(QStringLiteral("^Run batch: record (\\d+) of 200"));
    // Once record 3 is shown, records 1 and 2 are done, which is what the lower bound on the line
    // count below relies on. A number above 3 serves as well.
    ASSERT_TRUE(waitUntil([&] {
        const QRegularExpressionMatch match = recordShown.match(window_->statusText());
        return match.hasMatch() && match.captured(1).toInt() >= 3;
    })) << window_->statusText().toStdString();
    // closeAnswer_ is true unless a test changes it, so a question about the running command is
    // answered with yes and the window may close.
    click(Button::Close);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(window_->isBusy());

    const QByteArray result = readFile("out.xla");
    const QList<QByteArray> lines = result.split('\n');
    ASSERT_GE(lines.size(), 4);  // the header, two records or more, nothing after the last line end
    EXPECT_TRUE(lines.last().isEmpty());
    // A finished batch would give 202 pieces: the header, 200 records and the empty piece after
    // the last line end. Fewer show that closing cut the batch short.
    EXPECT_LT(lines.size(), 202);
    EXPECT_TRUE(lines[0].startsWith("Policy;Safety Stock;"));
    // Runs over the records only, leaving out the header and the empty last piece. Splitting at
    // "\n" leaves the "\r" on each line, so a line ending in ";\r" was written to its end.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith("W_W;") && lines[i].endsWith(";\r")) << i;
}

TEST_F(Workbench, FileCommandsNameTheAbsolutePath)
{
    // Bare file names are typed below, so the working directory has to be the test's folder while
    // the commands run. It belongs to the whole process.
    writeBatchInput(3);
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    typeAndLeave(Field::InputFile, "bad.dat");
    click(Button::RunBatch);
    typeAndLeave(Field::InputFile, "in.dat");
    typeAndLeave(Field::OutputFile, "out.xla");
    typeAndLeave(Field::RunLength, "1000");
    click(Button::RunBatch);
    // Put back before the first ASSERT, which would leave the test at once on failure and let
    // later tests run in a folder that is about to be deleted.
    QDir::setCurrent(before);
    // Exactly one error: the absent bad.dat gave it, and the second batch, with a file that
    // exists, added none.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "File not found: " + dir_.filePath("bad.dat").toStdString());
    EXPECT_EQ(window_->statusText(), "3 records written to " + dir_.filePath("out.xla"));
}

TEST_F(Workbench, CommandsShowTheFiguresOfTheSameCommandRunDirectly)
{
    struct Case {
        Button button;
        // A pointer to the form's method lets one loop run each command both ways: through the
        // button and by a direct call.
        void (MainForm::*handler)();
        Field fields[4];
    };
    const Case cases[] = {
        {Button::Run, &MainForm::Run,
         {Field::NonStockoutProbability, Field::AverageTotalCost, Field::MeanOrderQuantity, Field::ReorderLevel}},
        {Button::Optimize, &MainForm::Optimize,
         {Field::SafetyStock, Field::AverageTotalCost, Field::AverageHoldingCost, Field::NonStockoutProbability}},
        {Button::RunInstance, &MainForm::RunInstance,
         {Field::EoqCost, Field::PlanTotalCost, Field::PlanHoldingCost, Field::PlanOrderCost}},
    };
    typeAndLeave(Field::PatternLength, "4");
    typeAndLeave(Field::RunLength, "30000");
    // The direct form is built anew for each case, while the window carries its state from one
    // case to the next. The fields listed for a case must therefore not depend on what the
    // commands of earlier cases left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto model = std::make_unique<ModelState>();
        MemoryControls ui;
        // The form works on the model and the controls declared before it, and so is destroyed
        // before them. Both lengths are set ahead of Initiate(), so that it starts from the same
        // inputs as were typed into the window.
        MainForm direct(*model, ui);
        ui.SetText(Field::PatternLength, "4");
        ui.SetText(Field::RunLength, "30000");
        direct.Initiate();
        (direct.*c.handler)();
        click(c.button);
        for (const Field f : c.fields)
            EXPECT_EQ(text(f), ui.Text(f)) << f;
    }
}

TEST_F(Workbench, ChartsShowWhatTheCommandsComputedAndSaveAsPngAndSvg)
{
    // Different lengths for the pattern and the horizon, so that 6 points in one chart and 12 bars
    // in another can't be mistaken for each other.
    typeAndLeave(Field::PatternLength, "6");
    typeAndLeave(Field::Horizon, "12");
    typeAndLeave(Field::RunLength, "30000");
    click(Button::Optimize);
    click(Button::RunInstance);
    click(Button::Run);
    click(Button::Charts);
    ChartsWindow* charts = window_->charts();
    ASSERT_TRUE(charts->isVisible());
    EXPECT_EQ(charts->windowTitle(), "TORIX charts");

    // The histogram's areas hold every period recorded, as the table says.
    long double recorded = 0;
    // Bins are numbered from 1 to BinCount inclusive.
    for (int b = 1; b <= model_->BinCount; ++b)
        recorded += model_->NetStockCounts[b];
    QList<QPointF> histogram;
    // The histogram may be spread over several area series. Their upper lines are joined in series
    // order, with one point for each bin, so the heights add up to the number of periods recorded.
    for (QAbstractSeries* s : charts->chart(ChartsWindow::Distribution)->series())
        if (auto* area = qobject_cast<QAreaSeries*>(s))
            histogram += area->upperSeries()->points();
    double sum = 0;
    for (const QPointF& p : histogram)
        sum += p.y();
    EXPECT_EQ(sum, static_cast<double>(recorded));
    const QStringList rows = charts->dataText(ChartsWindow::Distribution).split('\n', Qt::SkipEmptyParts);
    // The table has a heading row and then one row for each point, so row i belongs to point i -
    // 1. The sizes must agree before the loop indexes both.
    ASSERT_EQ(rows.size(), histogram.size() + 1);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split('\t');
        const QPointF& p = histogram[i - 1];
        // The position is compared with a tolerance because the table shows it rounded; the count
        // must match exactly.
        EXPECT_NEAR(cells[0].toDouble(), p.x(), 1e-4);
        EXPECT_EQ(cells[1].toDouble(), p.y());
    }

    // `kind` only carries the series type to look for. Callers pass a typed null pointer, which is
    // never dereferenced. The series come back in the chart's order.
    auto seriesOf = [&](ChartsWindow::Chart which, auto* kind) {
        using Series = std::remove_pointer_t<decltype(kind)>;
        std::vector<Series*> found;
        for (QAbstractSeries* s : charts->chart(which)->series())
            if (auto* series = qobject_cast<Series*>(s))
                found.push_back(series);
        return found;
    };
    const auto pattern = seriesOf(ChartsWindow::Pattern, static_cast<QLineSeries*>(nullptr));
    ASSERT_EQ(pattern.size(), 1u);
    EXPECT_EQ(pattern[0]->count(), 6);
    const auto plan = seriesOf(ChartsWindow::Plan, static_cast<QBarSeries*>(nullptr));
    ASSERT_EQ(plan.size(), 1u);
    ASSERT_EQ(plan[0]->count(), 2);
    EXPECT_EQ(plan[0]->barSets()[1]->count(), 12);
    for (int t = 1; t <= 12; ++t) {
        // Grid columns count periods from 1 and bar sets count from 0, so period 1 in column 1 is
        // bar 0. The first set mirrors row 1 and the second row 2; std::stod skips the blanks that
        // pad a cell.
        EXPECT_EQ(plan[0]->barSets()[0]->at(t - 1), std::stod(cell(Grid::Instance, t, 1))) << t;
        EXPECT_EQ(plan[0]->barSets()[1]->at(t - 1), std::stod(cell(Grid::Instance, t, 2))) << t;
    }
    const QString total = QString::fromStdString(text(Field::PlanTotalCost)).trimmed();
    EXPECT_TRUE(charts->chart(ChartsWindow::Plan)->title().contains(total));
    const auto costs = seriesOf(ChartsWindow::Costs, static_cast<QScatterSeries*>(nullptr));
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0]->count(), 2);

    for (int which = 0; which < ChartsWindow::kChartCount; ++which) {
        SCOPED_TRACE(which);
        const auto chart = static_cast<ChartsWindow::Chart>(which);
        const QString png = dir_.filePath(QStringLiteral("chart%1.png").arg(which));
        const QString svg = dir_.filePath(QStringLiteral("chart%1.svg").arg(which));
        ASSERT_TRUE(charts->savePng(chart, png));
        ASSERT_TRUE(charts->saveSvg(chart, svg));
        const QImage image(png);
        EXPECT_FALSE(image.isNull());
        // A view's size is in logical pixels and the image's in device pixels. For instance, a
        // view of 640 x 480 at a ratio of 1.5 must give an image of 960 x 720.
        EXPECT_EQ(image.size(), charts->view(chart)->size() * charts->view(chart)->devicePixelRatio());
        QSvgRenderer renderer(svg);
        EXPECT_TRUE(renderer.isValid());
        EXPECT_TRUE(readFile(QFileInfo(svg).fileName()).contains("<svg"));
    }

    // A chosen size at twice the pixels.
    const QString both = dir_.filePath(QStringLiteral("both.png"));
    ASSERT_TRUE(charts->savePng(ChartsWindow::Distribution, both, QSize(400, 300), 2));
    EXPECT_EQ(QImage(both).size(), QSize(800, 600));

    // At a chosen size, and at twice the pixels for print: the chart laid out to fill it.
    const QString large = dir_.filePath(QStringLiteral("large.png"));
    const QString print = dir_.filePath(QStringLiteral("print.png"));
    ASSERT_TRUE(charts->savePng(ChartsWindow::Pattern, large, QSize(1600, 1000)));
    // The braces make an invalid QSize, which stands for the view's own size, as the size check on
    // printImage requires.
    ASSERT_TRUE(charts->savePng(ChartsWindow::Pattern, print, {}, 2));
    const qreal dpr = charts->view(ChartsWindow::Pattern)->devicePixelRatio();
    const QImage largeImage(large), printImage(print);
    EXPECT_EQ(largeImage.size(), QSize(1600, 1000) * dpr);
    EXPECT_EQ(printImage.size(), charts->view(ChartsWindow::Pattern)->size() * 2 * dpr);
    for (const QImage* image : {&largeImage, &printImage}) {
        // The pattern's dark blue line reaches the right quarter, which a chart laid out at a
        // smaller size would leave to the background.
        int line = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = image->width() * 3 / 4; x < image->width(); ++x) {
                const QColor c = image->pixelColor(x, y);
                // Each pixel within 30 of the line's colour in all three channels adds 1. The scan
                // covers the last quarter of the width: in an image 1600 pixels wide, columns 1200
                // to 1599. More than 20 hits are asked for, so that a few stray pixels don't count
                // as the line.
                line += std::abs(c.red() - 20) < 30 && std::abs(c.green() - 50) < 30 && std::abs(c.blue() - 140) < 30;
            }
        EXPECT_GT(line, 20);
    }

    // Copy data puts the table on the clipboard.
    for (QPushButton* b : charts->findChildren<QPushButton*>())
        if (b->text() == "Copy data") {
            b->click();
            break;
        }
    EXPECT_EQ(QApplication::clipboard()->text(), charts->dataText(ChartsWindow::Distribution));
}

TEST_F(Workbench, ChartAxesAreRoundThroughZeroAndOnlyAnSsRunDrawsItsReorderLevel)
{
    typeAndLeave(Field::PatternLength, "12");
    typeAndLeave(Field::RunLength, "5000");
    click(Button::Optimize);
    click(Button::RunInstance);
    click(Button::Run);  // Wagner-Whitin: no reorder level
    click(Button::Charts);
    ChartsWindow* charts = window_->charts();
    // Reads the series anew at each call, so it can be used again after a later run has changed
    // the chart.
    auto seriesNames = [&] {
        QStringList names;
        for (QAbstractSeries* s : charts->chart(ChartsWindow::Distribution)->series())
            names << s->name();
        return names.join('|');
    };
    EXPECT_FALSE(seriesNames().contains("reorder level"));
    const QString title = charts->chart(ChartsWindow::Distribution)->title();
    // Kept in a variable because the title after the (s,S) run further down is checked against
    // this same value.
    const QString safetyStock = QString::fromStdString(text(Field::SafetyStock)).trimmed();  // Optimize's
    EXPECT_TRUE(title.contains("Wagner-Whitin, safety stock " + safetyStock + ", L = 3, T = 10")) << title.toStdString();
    EXPECT_TRUE(title.contains(
        "P{X>=0} = " + QString::fromStdString(text(Field::NonStockoutProbability)).trimmed()))
        << title.toStdString();

    for (int which = 0; which < ChartsWindow::kChartCount; ++which) {
        for (QAbstractAxis* a : charts->chart(static_cast<ChartsWindow::Chart>(which))->axes()) {
            auto* axis = qobject_cast<QValueAxis*>(a);
            if (!axis)
                continue;  // the plan's periods are categories
            SCOPED_TRACE(testing::Message() << which << " " << axis->titleText().toStdString());
            EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
            const double step = axis->tickInterval();
            // Scales the step into the range from 1 to below 10 to get its leading digit: 500
            // becomes 50, then 5, and 0.02 becomes 0.2, then 2. Repeated scaling can leave
            // rounding errors, hence the tolerance when comparing with 1, 2 and 5.
            double mantissa = step;
            while (mantissa >= 10)
                mantissa /= 10;
            while (mantissa < 1)
                mantissa *= 10;
            EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
                << step;
            if (axis->titleText() == "period of the cycle") {  // whole periods, on the points
                // With 12 periods the axis runs half a period beyond the first and last points.
                // Ticks anchored at 1 with a step of 2 fall on 1, 3, 5, 7, 9 and 11; an anchor of
                // 0 would label the even periods instead.
                EXPECT_EQ(axis->tickAnchor(), 1);
                EXPECT_EQ(axis->min(), 0.5);
                EXPECT_EQ(axis->max(), 12.5);
                EXPECT_EQ(step, 2);
                continue;
            }
            EXPECT_EQ(axis->tickAnchor(), 0);
            EXPECT_LE(axis->min(), 0);
            EXPECT_GE(axis->max(), 0);
            // std::remainder gives the signed distance to the nearest multiple, so a minimum of
            // -150 with a step of 50 gives 0. std::fmod could return almost a whole step when
            // rounding puts the quotient just below a whole number.
            EXPECT_NEAR(std::remainder(axis->min(), step), 0, 1e-9);
        }
    }

    // Item 2 is the (s,S) policy, as the title check below shows. The charts window stays open and
    // Charts isn't clicked again, so the new run has to reach the open charts by itself.
    selectItem(PolicyList::LongRun, 2);
    click(Button::Run);
    EXPECT_TRUE(seriesNames().contains("reorder level s " + QString::fromStdString(text(Field::ReorderLevel)).trimmed()));
    EXPECT_TRUE(charts->chart(ChartsWindow::Distribution)->title().contains("(s,S), safety stock " + safetyStock));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(Workbench, ARangeOfCellsCopiesAndPastesAsTabSeparatedText)
{
    GridWidget* g = window_->grid(Grid::Instance);
    // Typed without decimals, so that the copy shows whether a cell's text is taken as it stands
    // or formatted anew like its neighbours.
    typeIntoCell(Grid::Instance, 2, 1, "25");
    pressKey(Qt::Key_Return);
    // Mouse events go to the viewport, where the cells are drawn and dataCellRect() is measured;
    // key events go to the grid itself. The Shift click then extends the selection from column 1
    // to column 3.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->dataCellRect(1, 1).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, g->dataCellRect(3, 1).center());
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "100.00\t25\t100.00\n");

    // A single current cell is enough for pasting: the three values fill columns 5 to 7 from
    // there.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->dataCellRect(5, 1).center());
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(Grid::Instance, 5, 1), "100.00");
    EXPECT_EQ(cell(Grid::Instance, 6, 1), "25");
    EXPECT_EQ(cell(Grid::Instance, 7, 1), "100.00");

    // A column pasted into the pattern grid; what lies below the last row is dropped when
    // the user does not want N grown.
    answer_ = false;
    typeAndLeave(Field::PatternLength, "3");
    GridWidget* p = window_->grid(Grid::Pattern);
    // Four values for three rows, with both kinds of line end in one text. The closing line end
    // must not count as a fifth, empty value.
    QApplication::clipboard()->setText("10\n20\r\n30\n40\n");
    QTest::mouseClick(p->viewport(), Qt::LeftButton, {}, p->dataCellRect(1, 1).center());
    QTest::keyClick(p, Qt::Key_V, Qt::ControlModifier);
    leave();
    EXPECT_EQ(cell(Grid::Pattern, 1, 1), "10");
    EXPECT_EQ(cell(Grid::Pattern, 1, 3), "30");
    // One fixed heading row and three data rows: N has stayed at 3, and 40 was dropped after a
    // single question.
    EXPECT_EQ(p->gridRows(), 4);
    EXPECT_EQ(questions_.size(), 1u);
    // For 10, 20 and 30 the mean is 20 and the squared deviations add up to 200. Divided by N = 3
    // that is 66.67, whose root is 8.16; dividing by N - 1 would give 10.00.
    EXPECT_EQ(text(Field::SignalStdev), "    8.16");  // the pasted pattern's standard deviation
}

TEST_F(Workbench, BrowseButtonsChooseFilesInAFileDialog)
{
    const QString input = writeBatchInput(1);
    const QString output = dir_.filePath("chosen.xla");
    for (const auto& [browse, field, path] : {std::tuple{Button::BrowseInput, Field::InputFile, input},
                                              std::tuple{Button::BrowseOutput, Field::OutputFile, output}}) {
        // `browse` is a structured binding, and the init-capture gives the lambda an ordinary
        // variable of its own to hold. The press has to happen inside the lambda, because
        // chooseFile() must be ready for the dialog that the button opens.
        EXPECT_TRUE(chooseFile(path, [&, browse = browse] { press(browse); })) << browse;
        EXPECT_EQ(text(field), path.toStdString());
    }
}

// Ctrl+S saves the inputs as a scenario file and Ctrl+O shows one again, as it was saved;
// the title names the file and marks a change; a bad file changes nothing.
TEST_F(Workbench, ScenarioFilesSaveAndOpenWhatTheWindowHolds)
{
    typeAndLeave(Field::PatternLength, "4");
    typeIntoCell(Grid::Pattern, 1, 2, "140");
    pressKey(Qt::Key_Return);
    typeAndLeave(Field::ForecastErrorSD, "30");
    selectItem(PolicyList::LongRun, 2);
    // The cells' texts are noted before anything is saved or changed, for comparison once the file
    // has been opened again.
    const std::vector<std::string> pattern = {cell(Grid::Pattern, 1, 1), cell(Grid::Pattern, 1, 2),
                                              cell(Grid::Pattern, 1, 3), cell(Grid::Pattern, 1, 4)};
    const QString path = dir_.filePath("study.scenario");
    auto keys = [&](const QKeySequence& sequence) {
        // The sequence is captured by value, since the parameter may refer to a temporary, and the
        // keys are sent only when chooseFile() calls the result.
        return [this, sequence] { QTest::keySequence(window_.get(), sequence); };
    };
    ASSERT_TRUE(chooseFile(path, keys(QKeySequence::Save)));
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it unreplaced,
    // whether or not there are changes, so isWindowModified() is checked separately.
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("study.scenario[*] \u2014 TORIX"));
    EXPECT_FALSE(window_->isWindowModified());
    EXPECT_EQ(readFile("study.scenario").left(17), "TORIX scenario 1\n");

    typeAndLeave(Field::PatternLength, "2");
    typeAndLeave(Field::ForecastErrorSD, "45");
    selectItem(PolicyList::LongRun, 0);
    EXPECT_TRUE(window_->isWindowModified());

    // The window has unsaved edits at this point. unsavedAnswer_ is Discard by default, so the
    // question doesn't keep the dialog from opening.
    ASSERT_TRUE(chooseFile(path, keys(QKeySequence::Open)));
    EXPECT_EQ(text(Field::PatternLength), "4");
    EXPECT_EQ(text(Field::ForecastErrorSD), "30");
    EXPECT_EQ(window_->policyList(PolicyList::LongRun)->itemIndex(), 2);
    // The cells' texts come back without the blanks that pad them in the grid.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(QString::fromStdString(cell(Grid::Pattern, 1, i + 1)).trimmed(),
                  QString::fromStdString(pattern[i]).trimmed()) << i;
    EXPECT_FALSE(window_->isWindowModified());

    QFile bad(dir_.filePath("bad.scenario"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The valid sigma stands before the unknown key on purpose. The field still showing 30
    // afterwards proves that nothing of a file is applied when a later line is bad.
    bad.write("TORIX scenario 1\nsigma = 10\nlead = 3\n");
    bad.close();
    ASSERT_TRUE(chooseFile(bad.fileName(), keys(QKeySequence::Open)));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "bad.scenario, line 3: \"lead\" is not a key of a scenario");
    EXPECT_EQ(text(Field::ForecastErrorSD), "30");
    errors_.clear();

    // N typed and not yet left: saving leaves the field first, so the file holds N values.
    typeInto(Field::PatternLength, "6");
    ASSERT_TRUE(chooseFile(dir_.filePath("typed.scenario"), keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))));
    const QString saved = readFile("typed.scenario");
    const qsizetype at = saved.indexOf("\npattern = ");
    ASSERT_NE(at, -1) << saved.toStdString();
    // "\npattern = " is 11 characters long, so the values start at at + 11 and run to the next
    // line end, searched from at + 1 to pass over the one that was matched. With at = 40 and the
    // next line end at 70, that is 19 characters from 51.
    const QString values = saved.mid(at + 11, saved.indexOf('\n', at + 1) - at - 11);
    EXPECT_EQ(values.split(' ', Qt::SkipEmptyParts).size(), 6) << saved.toStdString();
}

// A named scenario's edits are never lost without a word: closing (the title bar, Close
// program, Ctrl+Q) and opening another ask to save, discard or cancel; Save writes to the
// file without asking, Save as asks, and a name typed without an ending gets ".scenario".
TEST_F(Workbench, UnsavedScenarioEditsAreAskedAboutBeforeTheyAreLost)
{
    auto keys = [&](const QKeySequence& sequence) {
        return [this, sequence] { QTest::keySequence(window_.get(), sequence); };
    };
    ASSERT_TRUE(chooseFile(dir_.filePath("plan1"), keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("plan1.scenario[*] \u2014 TORIX"));
    const QString path = dir_.filePath("plan1.scenario");
    ASSERT_TRUE(QFile::exists(path));

    typeAndLeave(Field::ForecastErrorSD, "35");
    ASSERT_TRUE(window_->isWindowModified());
    // Cancel keeps the window and its edits, whichever way it was to close.
    unsavedAnswer_ = MainWindow::UnsavedAnswer::Cancel;
    window_->close();
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_TRUE(window_->isVisible());
    // One entry for each attempt to close, so neither way skipped the question or asked it twice.
    EXPECT_EQ(unsavedQuestions_, (std::vector<std::string>{"plan1.scenario", "plan1.scenario"}));
    EXPECT_FALSE(chooseFile(dir_.filePath("plan1.scenario"), keys(QKeySequence::Open)));  // no dialog
    EXPECT_EQ(text(Field::ForecastErrorSD), "35");

    // Save, without a dialog: the file holds the edit, and the window is unmodified.
    QTest::keySequence(window_.get(), QKeySequence::Save);
    EXPECT_FALSE(window_->isWindowModified());
    // The line end belongs to the search text, so that a longer number beginning with 35 wouldn't
    // match.
    EXPECT_NE(readFile("plan1.scenario").indexOf("sigma = 35\n"), -1);
    EXPECT_EQ(window_->statusText(), "Scenario saved to " + path);

    // Saved when asked, then closed.
    typeAndLeave(Field::ForecastErrorSD, "40");
    unsavedAnswer_ = MainWindow::UnsavedAnswer::Save;
    // close() returns true only if the window accepted it. No file dialog is handled here: the
    // scenario has a name already, so the answer Save writes straight to that file.
    EXPECT_TRUE(window_->close());
    EXPECT_NE(readFile("plan1.scenario").indexOf("sigma = 40\n"), -1);
}

TEST_F(Workbench, TabLeavesAGridAndCtrlTabMovesInsideIt)
{
    GridWidget* g = window_->grid(Grid::Instance);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->dataCellRect(1, 1).center());
    QTest::keyClick(g, Qt::Key_Tab, Qt::ControlModifier);
    // The index counts data cells from 0, so the cell clicked as column 1 had index 0, and 1 is
    // its right-hand neighbour.
    EXPECT_EQ(g->currentIndex().column(), 1);
    EXPECT_TRUE(g->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    EXPECT_NE(now, g);
    // isAncestorOf() is false for the grid itself, so both checks are needed: the focus is neither
    // on the grid nor on a widget inside it, such as a cell's editor.
    EXPECT_FALSE(g->isAncestorOf(now));
}

TEST_F(Workbench, AResultTooLongForItsFieldIsInItsTooltip)
{
    FieldEdit* total = window_->field(Field::AverageTotalCost);
    window_->form().controls().SetText(Field::AverageTotalCost, "1899999973.125");
    EXPECT_TRUE(total->overflows());
    // The whole text first, then what the field is.
    EXPECT_EQ(total->toolTip(), "1899999973.125\nAverage total cost, in money per period");
    // A shorter text in the same field must take the earlier value out of the tooltip again.
    window_->form().controls().SetText(Field::AverageTotalCost, "337.492");
    EXPECT_FALSE(total->overflows());
    EXPECT_EQ(total->toolTip(), "Average total cost, in money per period");
    // alignment() combines horizontal and vertical flags; the mask keeps only the horizontal part
    // for the comparison.
    EXPECT_EQ(total->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(Workbench, PolicyListsShowEveryItemWhole)
{
    for (const PolicyList list : {PolicyList::LongRun, PolicyList::Instance})
        for (int i = 0; i < window_->policyList(list)->itemCount(); ++i) {
            QRadioButton* item = window_->policyList(list)->item(i);
            // A button narrower than its size hint would cut off its text.
            EXPECT_LE(item->sizeHint().width(), item->width()) << item->text().toStdString();
        }
}

// Needs no window, only the text, so it stands outside the fixture.
TEST(About, NamesTheVersionAndTheLibrariesLicences)
{
    const QString about = AboutText();
    EXPECT_TRUE(about.contains(QString::fromUtf8(kTorixVersion.data(), kTorixVersion.size())));
    for (const char* part : {"Qt Charts", "GPL", "LGPL", "CLI11", "BSD"})
        EXPECT_TRUE(about.contains(part)) << part;
}

}  // namespace
