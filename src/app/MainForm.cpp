/*
 * Turns the texts of the window's controls into scenarios and instances, hands them to the
 * calculations, and writes what comes back into fields, grids and charts_. The set-up handlers
 * fill the grids and leave N and T in m_, where SignalNoise finds its N; the long-run commands
 * read their fields afresh into a Scenario instead. Run, Optimize and CalculateCostCurve share
 * ReadNotedScenario. A refused text throws out of it, so these three change no result field or
 * chart before their inputs are complete.
 */
#include "app/MainForm.h"

#include <cmath>
#include <stdexcept>

#include "app/FieldReading.h"
#include "app/InputFields.h"
#include "app/WindowLayout.h"
#include "core/CostCurve.h"
#include "core/DemandWarnings.h"
#include "core/Figures.h"
#include "core/Deterministic.h"
#include "core/LongRun.h"
#include "core/Precision.h"
#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "model/NumberText.h"
#include "model/Policies.h"
#include "stats/SinePattern.h"

namespace {

// Instance grid rows.
constexpr int kRequirementsRow = 1;
constexpr int kOrderRow = 2;
constexpr int kStartRow = 3;
constexpr int kEndRow = 4;

// The result field of each figure the window shows.
Field FieldOfFigure(Figure figure)
{
    switch (figure) {
    case Figure::NonStockoutProbability:
        return Field::NonStockoutProbability;
    case Figure::TotalCost:
        return Field::AverageTotalCost;
    case Figure::HoldingCost:
        return Field::AverageHoldingCost;
    case Figure::PenaltyCost:
        return Field::AveragePenaltyCost;
    case Figure::OrderCost:
        return Field::AverageOrderCost;
    case Figure::MeanOrderQuantity:
        return Field::MeanOrderQuantity;
    case Figure::ReorderLevel:
        return Field::ReorderLevel;
    // These two have no result field, so they leave the switch and reach the throw; kShownFigures
    // must not hold either.
    case Figure::FillRate:
    case Figure::OrderUpToLevel:
        break;
    }
    throw std::logic_error("a figure without a result field");
}

}  // namespace

int MainForm::SelectedPolicy(PolicyList list) const
{
    return PolicyCodeOfItem(list, ui_.ItemIndex(list));
}

std::vector<Real> MainForm::ReadPattern(int n) const
{
    std::vector<Real> pattern;
    for (int i = 1; i <= n; ++i)
        pattern.push_back(ReadRealCell(ui_, Grid::Pattern, 1, i, {"Demand", "row", i}));
    return pattern;
}

void MainForm::ReadPatternGrid()
{
    // Takes N from the model, so a caller must have set and bounded m_.PatternLength first. The
    // cells go through a vector so that a refused cell throws before DemandPattern is touched.
    const std::vector<Real> pattern = ReadPattern(m_.PatternLength);
    std::copy(pattern.begin(), pattern.end(), m_.DemandPattern);
}

void MainForm::TypeGrids(const std::optional<std::vector<std::string>>& pattern,
                         const std::optional<std::vector<std::string>>& requirements)
{
    if (pattern) {
        for (std::size_t i = 0; i < pattern->size(); ++i)
            ui_.SetCell(Grid::Pattern, 1, static_cast<int>(i) + 1, (*pattern)[i]);
        // SignalNoise takes N from m_, which Initiate has just set when ShowScenario calls this.
        // ModifyInstance then rewrites the whole requirements row from the pattern, so typed
        // requirements have to come after it or they would be lost.
        SignalNoise();
        ModifyInstance();
    }
    if (requirements)
        for (std::size_t j = 0; j < requirements->size(); ++j)
            ui_.SetCell(Grid::Instance, static_cast<int>(j) + 1, 1, (*requirements)[j]);
}

void MainForm::ShowScenario(const ScenarioText& scenario)
{
    for (const auto& [input, text] : scenario.fields)
        ui_.SetText(FieldOf(input), text);
    if (scenario.policy)
        ui_.SetItemIndex(PolicyList::LongRun, PolicyOfCode(*scenario.policy)->listItem);
    if (scenario.rule)
        ui_.SetItemIndex(PolicyList::Instance, PolicyOfCode(*scenario.rule)->instanceListItem);
    choices_ = ChoicesOf(scenario);
    // The order matters: Initiate reads N, mu, the amplitude and T from the fields just set and
    // overwrites both grids, so the scenario's own pattern and requirements are typed last.
    Initiate();
    TypeGrids(scenario.pattern, scenario.requirements);
}

void MainForm::Initiate()
{
    const FaultScope faults;
    ui_.SetCell(Grid::Pattern, 0, 0, "t");
    ui_.SetCell(Grid::Pattern, 1, 0, "at");
    m_.PatternLength = ReadWholeField(ui_, Field::PatternLength);
    CheckPatternLength(m_.PatternLength);
    const int N = m_.PatternLength;
    ui_.SetRowCount(Grid::Pattern, N + 1);
    const Real mean = ReadRealField(ui_, Field::MeanLevel);
    const Real amplitude = ReadRealField(ui_, Field::Amplitude);
    for (int i = 1; i <= N; ++i) {
        ui_.SetCell(Grid::Pattern, 0, i, FormatInteger(i, 2));
        ui_.SetCell(Grid::Pattern, 1, i, GeneratedCellText(i, N, mean, amplitude));
    }

    ui_.SetColWidth(Grid::Instance, 0, 80);
    for (int row = 0; row < static_cast<int>(kInstanceRowLabels.size()); ++row)
        ui_.SetCell(Grid::Instance, 0, row, std::string(kInstanceRowLabels[static_cast<std::size_t>(row)]));
    m_.Horizon = ReadWholeField(ui_, Field::Horizon);
    CheckHorizon(m_.Horizon);
    const int T = m_.Horizon;
    ui_.SetColCount(Grid::Instance, T + 1);
    for (int j = 1; j <= T; ++j) {
        ui_.SetCell(Grid::Instance, j, 0, FormatInteger(j, 2));
        // j runs to T, not N: with N = 4 and T = 6, periods 5 and 6 are generated from N, the mean
        // and the amplitude too, rather than copied from the pattern grid.
        ui_.SetCell(Grid::Instance, j, kRequirementsRow, GeneratedCellText(j, N, mean, amplitude));
    }
}

void MainForm::ModifyInstance()
{
    const FaultScope faults;
    m_.Horizon = ReadWholeField(ui_, Field::Horizon);
    CheckHorizon(m_.Horizon);
    const int T = m_.Horizon;
    ui_.SetColCount(Grid::Instance, T + 1);
    m_.PatternLength = ReadWholeField(ui_, Field::PatternLength);
    CheckPatternLength(m_.PatternLength);
    const int N = m_.PatternLength;
    ReadPatternGrid();
    for (int j = 1; j <= T; ++j) {
        // Whole-number division shares 650 among the periods, less one each: T = 12 gives 650 / 12
        // - 1 = 53.
        ui_.SetColWidth(Grid::Instance, j, 650 / T - 1);
        ui_.SetCell(Grid::Instance, j, 0, FormatInteger(j, 2));
        // The pattern repeats along the horizon: with N = 4, period 5 takes index (5 - 1) % 4 = 0,
        // the first demand again.
        ui_.SetCell(Grid::Instance, j, kRequirementsRow, CellText(m_.DemandPattern[(j - 1) % N]));
    }
}

void MainForm::SignalNoise()
{
    const FaultScope faults;
    // N comes from the model, as the last command left it; N <= 0 shows zeros.
    if (m_.PatternLength > kMaxPatternLength)
        CheckPatternLength(m_.PatternLength);
    const int N = m_.PatternLength;
    m_.MeanDemand = 0;
    Real squares = 0;
    ReadPatternGrid();
    // Sums x / N and x * x / N in one pass, so the variance is the mean of the squares less the
    // squared mean: demands 1 and 3 give 5 - 2 * 2 = 1 and a signal of 1. With N = 0 the loop
    // body, and so the division, is not reached.
    for (int i = 0; i < N; ++i) {
        const Real x = m_.DemandPattern[i];
        m_.MeanDemand = m_.MeanDemand + x / N;
        squares = squares + x * x / N;
    }
    // A constant pattern can leave a variance a rounding error below zero.
    const Real variance = squares - m_.MeanDemand * m_.MeanDemand;
    const Real signal = variance > 0 ? std::sqrt(variance) : 0;
    m_.ForecastErrorSD = ReadRealField(ui_, Field::ForecastErrorSD);
    charts_.pattern = PatternOf(m_);
    faults.Check(signal);
    ui_.SetText(Field::SignalStdev, TwoDecimalsText(signal));
    // With a forecast error of zero or below, the ratio is not computed and the field shows INF,
    // even for a constant pattern.
    if (m_.ForecastErrorSD > 0) {
        const Real ratio = signal / m_.ForecastErrorSD;
        faults.Check(ratio);
        ui_.SetText(Field::SignalToNoise, TwoDecimalsText(ratio));
    } else {
        ui_.SetText(Field::SignalToNoise, "INF");
    }
}

Scenario MainForm::ReadLongRunScenario(SafetyStockField safetyStock) const
{
    Scenario s;
    s.orderCost = ReadRealField(ui_, Field::OrderCost);
    s.holdingCost = ReadRealField(ui_, Field::HoldingCost);
    s.penaltyCost = ReadRealField(ui_, Field::PenaltyCost);
    const int n = ReadWholeField(ui_, Field::PatternLength);
    s.forecastErrorSD = ReadRealField(ui_, Field::ForecastErrorSD);
    // Optimize and CalculateCostCurve pass Ignored: the field is then not read, so even a text
    // there that is no number does not stop them.
    if (safetyStock == SafetyStockField::Read)
        s.safetyStock = ReadRealField(ui_, Field::SafetyStock);
    s.horizon = ReadWholeField(ui_, Field::Horizon);
    s.leadTime = ReadWholeField(ui_, Field::LeadTime);
    s.spread = ReadRealField(ui_, Field::Spread);
    s.runLength = ReadWholeField(ui_, Field::RunLength);
    // Has to precede ReadPattern, which would otherwise loop over grid rows for an n that is out
    // of bounds.
    CheckLongRunBounds(n, s.horizon, s.leadTime, s.runLength);
    s.pattern = ReadPattern(n);
    s.policy = SelectedPolicy(PolicyList::LongRun);
    s.demand = choices_.demand;
    s.unmet = choices_.unmet;
    return s;
}

Scenario MainForm::ReadNotedScenario(SafetyStockField safetyStock)
{
    // Cleared before the reading, so that a command refused by a bad field does not leave the
    // previous command's notes standing.
    demandNotes_.clear();
    Scenario s = ReadLongRunScenario(safetyStock);
    demandNotes_ = DemandWarningTexts(s);
    return s;
}

void MainForm::ShowPolicyResults(const LongRunResult& r)
{
    for (const Figure figure : kShownFigures)
        ui_.SetText(FieldOfFigure(figure), ShownText(figure, r));
}

RunHooks MainForm::SingleRunHooks(CommandProgress* progress) const
{
    RunHooks hooks(progress);
    hooks.drawAhead = jobs_ > 1;
    // The run gets batches_ here and PrecisionOfKept reads the same member afterwards, so the
    // precision is to be asked for only once the run has returned.
    hooks.batches = batches_;
    return hooks;
}

std::optional<RunPrecision> MainForm::PrecisionOfKept() const
{
    if (!batches_)
        return std::nullopt;
    return PrecisionOf(*batches_);
}

void MainForm::Run()
{
    const FaultScope faults;
    const Scenario s = ReadNotedScenario(SafetyStockField::Read);
    // Dropped only after the inputs have been read: a refused field keeps the earlier repeated
    // result, while a run that fails later leaves none.
    repeated_.reset();
    if (repeats_.Plain()) {
        RunOn(m_, s, SingleRunHooks(progress_));
        ShowPolicyResults(LongRunResultOf(m_));
    } else {
        repeated_ = RunRepeatedOn(m_, s, repeats_, SingleRunHooks(progress_));
        ShowPolicyResults(repeated_->result);
        if (repeated_->runLength != s.runLength)
            ui_.SetText(Field::RunLength, std::to_string(repeated_->runLength));
    }
    ModelChoices ran = choices_;
    ran.fillRateTarget.reset();  // Run does not seek one
    ChartDistribution(ran);
    charts_.precision = repeated_ ? repeated_->result.precision : PrecisionOfKept();
    // ChartDistribution has filled the chart from m_ alone. Assigning through the base class
    // replaces just the distribution part and keeps the choices stored a moment ago.
    if (repeated_) {
        // Every replication's periods, and the mean share without stockout.
        static_cast<NetStockDistribution&>(*charts_.distribution) = repeated_->result.distribution;
        charts_.distribution->nonStockoutProbability = repeated_->result.nonStockoutProbability;
        charts_.distribution->fillRate = repeated_->result.fillRate;
    }
    charts_.pattern = PatternOf(m_);
}

void MainForm::CalculateEoq()
{
    const FaultScope faults;
    Scenario s;
    s.orderCost = ReadRealField(ui_, Field::OrderCost);
    s.holdingCost = ReadRealField(ui_, Field::HoldingCost);
    ReadRealField(ui_, Field::PenaltyCost);  // a text that is no number fails the command
    const int n = ReadWholeField(ui_, Field::PatternLength);
    CheckPatternLength(n);
    s.pattern = ReadPattern(n);
    EoqOn(m_, s);
    ui_.SetText(Field::Spread, TwoDecimalsText(m_.OrderSpread));
    ui_.SetText(Field::TimeSpread, TwoDecimalsText(m_.TimeSpread));
}

void MainForm::Optimize()
{
    const FaultScope faults;
    std::vector<Evaluation> evaluations;
    const Scenario s = ReadNotedScenario(SafetyStockField::Ignored);
    const std::optional<Real>& target = choices_.fillRateTarget;
    if (target)
        OptimizeFillRateOn(m_, s, *target, SingleRunHooks(progress_), evaluations);
    else
        OptimizeOn(m_, s, SingleRunHooks(progress_), evaluations);
    // Must come before the new evaluations are stored, since it clears the chart's evaluations
    // when the scenario has changed.
    KeepCostChartOn(s);
    charts_.evaluations = std::move(evaluations);
    charts_.fillRateTarget = target;
    ChartDistribution(choices_);
    charts_.precision = PrecisionOfKept();
    charts_.pattern = PatternOf(m_);
    if (!target)
        ReportSafetyStock(m_);  // the fill-rate search's safety stock is already Run's
    ui_.SetText(Field::SafetyStock, TwoDecimalsText(m_.SafetyStock));
    ShowPolicyResults(LongRunResultOf(m_));
}

void MainForm::ChartDistribution(const ModelChoices& choices)
{
    charts_.distribution = ChartOfDistribution(m_);
    charts_.distribution->choices = choices;
}

// Lets Optimize and CalculateCostCurve share one chart: while the scenario stays equal, each keeps
// what the other drew. Both read it with the safety stock ignored, so the value that Optimize
// writes into that field does not make the next scenario differ and clear the chart.
void MainForm::KeepCostChartOn(const Scenario& s)
{
    if (charts_.costScenario != s) {
        charts_.evaluations.clear();
        charts_.fillRateTarget.reset();
        charts_.curve.reset();
    }
    charts_.costScenario = s;
}

void MainForm::CalculateCostCurve()
{
    const FaultScope faults;
    const Scenario s = ReadNotedScenario(SafetyStockField::Ignored);
    // Computed before the chart is touched, so a failure or a stop leaves the earlier chart whole.
    CostCurve curve = CostCurveAround(s, RunHooks(progress_));
    KeepCostChartOn(s);
    charts_.curve = std::move(curve);
}

void MainForm::RunInstance()
{
    const FaultScope faults;
    Instance instance;
    instance.orderCost = ReadRealField(ui_, Field::OrderCost);
    instance.holdingCost = ReadRealField(ui_, Field::HoldingCost);
    ReadWholeField(ui_, Field::PatternLength);  // texts that are no numbers fail the command
    const int T = ReadWholeField(ui_, Field::Horizon);
    ReadWholeField(ui_, Field::LeadTime);
    instance.spread = ReadRealField(ui_, Field::Spread);
    CheckHorizon(T);
    instance.policy = SelectedPolicy(PolicyList::Instance);
    for (int t = 1; t <= T; ++t)
        instance.requirements.push_back(
            ReadRealCell(ui_, Grid::Instance, t, kRequirementsRow, {"Requirements", "period", t}));
    // Shown before the plan is run, so it stays in its field even if RunInstanceOn then throws.
    ui_.SetText(Field::EoqCost, TwoDecimalsText(InstanceEoqCost(instance)));

    RunInstanceOn(m_, instance);
    const InstancePlan plan = InstancePlanOf(m_);
    for (int t = 1; t <= T; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        ui_.SetCell(Grid::Instance, t, kOrderRow, TwoDecimalsText(plan.orders[i]));
        ui_.SetCell(Grid::Instance, t, kStartRow, TwoDecimalsText(plan.startStock[i]));
        ui_.SetCell(Grid::Instance, t, kEndRow, TwoDecimalsText(plan.endStock[i]));
    }
    ui_.SetText(Field::PlanTotalCost, TwoDecimalsText(plan.totalCost));
    ui_.SetText(Field::PlanHoldingCost, TwoDecimalsText(plan.holdingCost));
    ui_.SetText(Field::PlanOrderCost, TwoDecimalsText(plan.orderCost));
    charts_.plan = plan;
}

// Reads no field and shows nothing itself: the calculation works on m_ as it stands when the
// command starts.
void MainForm::OptimizeTransient()
{
    const FaultScope faults;
    TransientOn(m_, SingleRunHooks(progress_));
}
