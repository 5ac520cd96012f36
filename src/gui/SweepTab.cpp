/*
 * Lets the user set up a sweep, starts it through the ExperimentsWindow and charts the result. run
 * gathers the controls into a SweepDesign and hands the window a job; its completion step stores
 * design_ and rows_ together. The chart and the exported table are built from those two members,
 * not from the input controls, so editing the inputs afterwards doesn't alter a sweep already
 * shown. Only the choice of figure is read from its control at drawing time.
 */
#include "gui/SweepTab.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "app/ExperimentInputs.h"
#include "app/ExperimentSeries.h"
#include "core/SweepLevels.h"
#include "core/SweepTable.h"
#include "gui/ChartParts.h"
#include "gui/ExperimentCharts.h"
#include "gui/ExperimentFiles.h"
#include "gui/ExperimentsWindow.h"
#include "gui/ExperimentSource.h"

namespace {

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The sweepable inputs in the table's order, each with its Input as its data.
QComboBox* InputList(QWidget* parent, bool withNone)
{
    auto* list = new QComboBox(parent);
    // This item carries no data, so currentData is invalid for it; factors skips a list on that
    // sign.
    if (withNone)
        list->addItem(QStringLiteral("(none)"));
    for (const Parameter& p : kParameters)
        if (IsSweepable(p))
            list->addItem(Q(p.caption), static_cast<int>(p.input));
    return list;
}

}  // namespace

SweepTab::SweepTab(ExperimentsWindow& window)
    : window_(window), figure_(new QComboBox(this))
{
    auto* form = new QFormLayout;
    for (int k = 0; k < 2; ++k) {
        inputs_[k] = InputList(this, k == 1);
        levels_[k] = new QLineEdit(this);
        levels_[k]->setPlaceholderText(Q(kSweepLevelsSyntax));
        form->addRow(k == 0 ? QStringLiteral("&Vary") : QStringLiteral("&And"), inputs_[k]);
        form->addRow(QStringLiteral("Levels"), levels_[k]);
    }
    chooseInput(0, Input::ForecastErrorSD);
    // The items must keep this order, because chartOf uses the list's index to pick from
    // ExperimentFigures.
    for (const ExperimentFigure& f : ExperimentFigures())
        figure_->addItem(Q(FigureCaption(f)));
    form->addRow(QStringLiteral("F&igure"), figure_);
    auto* controls = new QVBoxLayout;
    controls->addLayout(form);
    controls->addWidget(policies_);
    controls->addWidget(fractile_);
    controls->addWidget(run_);
    controls->addStretch(1);
    showChart();
    auto* results = new QVBoxLayout;
    results->addWidget(view_, 1);
    results->addLayout(ExportButtons(this, QStringLiteral("sweep"), [this] { return tsv(); }, view_,
                                     [this] { return chartOf(); }));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(results, 1);
    chainTabs({inputs_[0], levels_[0], inputs_[1], levels_[1], figure_}, {});
    connect(run_, &QPushButton::clicked, this, &SweepTab::run);
    // Connected after the list is filled, since adding the first item already changes the current
    // index.
    connect(figure_, &QComboBox::currentIndexChanged, this, &SweepTab::showChart);
}

void SweepTab::chooseInput(int which, Input input)
{
    // The lookup needs the same int form InputList stored. An input that isn't listed gives -1,
    // which clears the selection, and factors then skips the list.
    inputs_[which]->setCurrentIndex(inputs_[which]->findData(static_cast<int>(input)));
}

std::optional<std::vector<SweepFactor>> SweepTab::factors()
{
    std::vector<SweepFactor> factors;
    for (int k = 0; k < 2; ++k) {
        const QVariant data = inputs_[k]->currentData();
        if (!data.isValid())
            continue;
        const Input input = static_cast<Input>(data.toInt());
        const std::optional<std::vector<Real>> levels = SweepLevelsOf(levels_[k]->text().trimmed().toStdString());
        if (!levels) {
            window_.report(QStringLiteral("Levels of %1: expected %2")
                               .arg(Q(ParameterOf(input).caption), Q(kSweepLevelsSyntax)));
            // Stops at the first bad levels text, so one message is reported and the cursor is in
            // the field it is about.
            levels_[k]->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
        // The first list's factor goes in first; chartOf takes factors[0] as the horizontal axis.
        factors.push_back({input, *levels});
    }
    return factors;
}

void SweepTab::run()
{
    const std::optional<std::vector<SweepFactor>> chosen = factors();
    if (!chosen)
        return;
    std::optional<ExperimentBase> base;
    try {
        base = window_.source().ExperimentScenario();
    } catch (const std::exception& e) {
        window_.report(QString::fromUtf8(e.what()));
        return;
    }
    const SweepDesign design{base->scenario, base->generated, *chosen, policies_->chosen(), fractile_->isChecked()};
    const int jobs = window_.source().ExperimentJobs();
    // Shared by the two steps below: the work fills the rows and the completion takes them over.
    // Both hold copies of the design, so changes to the controls during the run don't affect it.
    auto rows = std::make_shared<std::vector<SweepRow>>();
    ExperimentsWindow::Work work;
    work.caption = QStringLiteral("Sweep");
    work.unit = ProgressUnit::Records;
    work.work = [design, jobs, rows](CommandProgress& progress) { *rows = Sweep(design, jobs, &progress); };
    work.completed = [this, design, rows] {
        // Both members are replaced before showChart draws from them. A run that never gets here
        // leaves the previous sweep in place.
        design_ = design;
        rows_ = std::move(*rows);
        showChart();
        QString notes;
        // Uses rows_, as the shared rows were moved from above.
        for (const std::string& note : SweepDemandNotes(design, rows_))
            notes += (notes.isEmpty() ? QString() : QStringLiteral("  ")) + QString::fromStdString(note);
        return notes;
    };
    window_.start(std::move(work));
}

QChart* SweepTab::chartOf() const
{
    // The index is -1 while nothing is selected; without the max it would turn into a huge
    // unsigned one.
    const std::size_t chosen = static_cast<std::size_t>(std::max(0, figure_->currentIndex()));
    const ExperimentFigure& figure = ExperimentFigures()[chosen];
    const QString what = Q(FigureCaption(figure));
    if (!design_ || design_->factors.empty())
        return SeriesChartOf({}, QStringLiteral("Sweep: no sweep yet"), {}, what);
    const QString across = Q(ParameterOf(design_->factors[0].input).caption);
    QString title = QStringLiteral("Sweep: %1 against %2 with 95 % bands").arg(what, across);
    // Taken from the stored design rather than the check box, so the title describes the sweep
    // shown even after the box is changed.
    if (design_->optimize)
        title += QStringLiteral(", each policy at its fractile safety stock");
    return SeriesChartOf(SweepSeriesOf(*design_, rows_, figure), WithChoices(title, RunChoicesOf(design_->base)), across,
                         what);
}

std::string SweepTab::tsv() const
{
    return design_ ? SweepTable(*design_, rows_) : std::string();
}
