/*
 * Runs the chosen policies on one scenario and shows the outcome as a table and a bar chart. run()
 * copies the inputs and hands the window two functions: one computes into a shared result, the
 * other moves that result into the tab and returns the demand warnings as text. show() stores the
 * comparison with the settings it was made with, so the table, the chart and the exported text
 * describe that run even after the controls have changed.
 */
#include "gui/CompareTab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "app/ExperimentSeries.h"
#include "core/ComparisonTable.h"
#include "core/DemandWarnings.h"
#include "gui/ChartParts.h"
#include "gui/ExperimentCharts.h"
#include "gui/ExperimentFiles.h"
#include "gui/ExperimentsWindow.h"
#include "gui/ExperimentSource.h"

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

CompareTab::CompareTab(ExperimentsWindow& window)
    : window_(window), table_(new QTableWidget(this))
{
    auto* controls = new QVBoxLayout;
    controls->addWidget(policies_);
    controls->addWidget(fractile_);
    controls->addWidget(run_);
    controls->addStretch(1);
    const std::vector<std::string> headings = ComparisonHeadings();
    table_->setColumnCount(static_cast<int>(headings.size()));
    for (std::size_t k = 0; k < headings.size(); ++k)
        table_->setHorizontalHeaderItem(static_cast<int>(k), new QTableWidgetItem(Q(headings[k])));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    // comparison_ is still empty here, so this puts up the titled chart without bars.
    showChart();
    auto* results = new QVBoxLayout;
    results->addWidget(table_, 2);
    results->addWidget(view_, 3);
    // The export buttons get functions, not contents, so each call reads the comparison held at
    // that moment.
    results->addLayout(ExportButtons(this, QStringLiteral("compare"), [this] { return tsv(); }, view_,
                                     [this] { return chartOf(); }));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(results, 1);
    chainTabs({}, {table_});
    connect(run_, &QPushButton::clicked, this, &CompareTab::run);
}

void CompareTab::run()
{
    Scenario scenario;
    // An exception while reading the scenario is reported to the window and nothing is started;
    // the table and chart stay as they were.
    try {
        scenario = window_.source().ExperimentScenario().scenario;
    } catch (const std::exception& e) {
        window_.report(QString::fromUtf8(e.what()));
        return;
    }
    const std::vector<int> policies = policies_->chosen();
    const bool atFractile = fractile_->isChecked();
    const CompareAt at = atFractile ? CompareAt::FractileSafetyStock : CompareAt::ScenarioSafetyStock;
    // Both functions below hold this result: the first fills it and the second moves its contents
    // out, so `completed` can use it once.
    auto result = std::make_shared<PolicyComparison>();
    ExperimentsWindow::Work work;
    work.caption = QStringLiteral("Compare");
    work.unit = ProgressUnit::Runs;
    // The count doubles at the fractile safety stocks: 3 policies make 6 runs there, otherwise 3.
    work.runs = static_cast<int>(policies.size()) * (atFractile ? 2 : 1);
    work.work = [scenario, policies, at, result](CommandProgress& progress) {
        *result = ComparePolicies(scenario, policies, at, &progress);
    };
    work.completed = [this, scenario, result, atFractile] {
        show(std::move(*result), atFractile, RunChoicesOf(scenario));
        QString notes;
        for (const std::string& note : DemandWarningTexts(scenario))
            notes += (notes.isEmpty() ? QString() : QStringLiteral("  ")) + Q(note);
        return notes;
    };
    window_.start(std::move(work));
}

void CompareTab::show(PolicyComparison comparison, bool atFractile, const ModelChoices& choices)
{
    // These three fields are set before showChart(), because chartOf() reads them.
    comparison_ = std::move(comparison);
    atFractile_ = atFractile;
    choices_ = choices;
    const std::vector<std::vector<std::string>> rows = ComparisonRows(*comparison_);
    // The rows must exist before setItem(), which does not place a cell out of range. A shorter
    // comparison also drops the rows left over from the one before.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t k = 0; k < rows[r].size(); ++k) {
            auto* item = new QTableWidgetItem(Q(rows[r][k]));
            if (k > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(r), static_cast<int>(k), item);
        }
    table_->resizeColumnsToContents();
    showChart();
}


QChart* CompareTab::chartOf() const
{
    const QString what = Q(FigureCaption(ExperimentFigures()[0]));
    if (!comparison_)
        return ErrorBarChartOf({}, QStringLiteral("Compare: no comparison yet"), what);
    const QString title = QStringLiteral("Compare: %1 per period with 95 % intervals, %2")
                              .arg(what, atFractile_ ? QStringLiteral("each at its fractile safety stock")
                                                     : QStringLiteral("at the safety stock given"));
    return ErrorBarChartOf(TotalCostBars(*comparison_), WithChoices(title, choices_), what);
}

std::string CompareTab::tsv() const
{
    return comparison_ ? ComparisonTsv(*comparison_) : std::string();
}
