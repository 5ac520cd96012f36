#include "app/MainForm.h"

#include <cmath>
#include <numbers>

#include "app/FieldReading.h"
#include "app/WindowLayout.h"
#include "lotsizing/LotSizingRule.h"
#include "model/ArithmeticError.h"
#include "model/Bounds.h"
#include "model/InventoryFormulas.h"
#include "model/NumberText.h"
#include "optim/Fractile.h"
#include "sim/SimulateLongRun.h"
#include "stats/CorrectlyRoundedSin.h"

namespace {

constexpr Real kTwoPi = 2 * std::numbers::pi_v<Real>;

// Instance grid rows.
constexpr int kRequirementsRow = 1;
constexpr int kOrderRow = 2;
constexpr int kStartRow = 3;
constexpr int kEndRow = 4;

std::string Fixed(Real x, int width, int decimals)
{
    return FormatFixed(x, width, decimals);
}

// A result that may be undefined (the mean order quantity of a run without orders).
std::string FixedOrNA(Real x, int width, int decimals)
{
    return std::isnan(x) ? "N/A" : FormatFixed(x, width, decimals);
}

// The generated pattern value of position i of an N-period sine wave.
Real SineDemand(Real mean, Real amplitude, int i, int n)
{
    const Real value = mean + amplitude * CorrectlyRoundedSin(kTwoPi * i / n);
    CheckFloatingPoint(value);
    return value;
}

// The reorder-point plan of a deterministic instance: whenever the stock after a
// period's requirement would be at or below s, order up to S.
void PlanInstanceReorderPoint(ModelState& m, int T)
{
    const Real s = m.ReorderLevel;
    const Real S = m.OrderSpread;
    m.PlanOrderCost = 0;
    m.PlanHoldingCost = 0;
    m.PlanTotalCost = 0;
    Real stock = 0;
    for (int t = 1; t <= T; ++t) {
        if (stock - m.NetRequirements[t] <= s) {
            m.PlannedOrders[t] = S - (stock - m.NetRequirements[t]);
            m.PlanOrderCost = m.PlanOrderCost + m.OrderCost;
        } else {
            m.PlannedOrders[t] = 0;
        }
        stock = stock + m.PlannedOrders[t] - m.NetRequirements[t];
        m.PlanHoldingCost = m.PlanHoldingCost + m.HoldingCost * stock;
    }
    m.PlanTotalCost = m.PlanHoldingCost + m.PlanOrderCost;
}

}  // namespace

int MainForm::SelectedPolicy(PolicyList list) const
{
    return PolicyCodeOfItem(list, ui_.ItemIndex(list));
}

void MainForm::ReadPatternGrid()
{
    for (int i = 1; i <= m_.PatternLength; ++i)
        m_.DemandPattern[i - 1] = ReadRealCell(ui_, Grid::Pattern, 1, i, {"Demand", "row", i});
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
        ui_.SetCell(Grid::Pattern, 1, i, Fixed(SineDemand(mean, amplitude, i, N), 6, 2));
    }

    ui_.SetColWidth(Grid::Instance, 0, 80);
    const char* labels[] = {"t", "Requirements", "Order qty", "Start inv", "End Inv"};
    for (int row = 0; row < 5; ++row)
        ui_.SetCell(Grid::Instance, 0, row, labels[row]);
    m_.Horizon = ReadWholeField(ui_, Field::Horizon);
    CheckHorizon(m_.Horizon);
    const int T = m_.Horizon;
    ui_.SetColCount(Grid::Instance, T + 1);
    for (int j = 1; j <= T; ++j) {
        ui_.SetCell(Grid::Instance, j, 0, FormatInteger(j, 2));
        ui_.SetCell(Grid::Instance, j, kRequirementsRow, Fixed(SineDemand(mean, amplitude, j, N), 6, 2));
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
        ui_.SetColWidth(Grid::Instance, j, 650 / T - 1);
        ui_.SetCell(Grid::Instance, j, 0, FormatInteger(j, 2));
        ui_.SetCell(Grid::Instance, j, kRequirementsRow, Fixed(m_.DemandPattern[(j - 1) % N], 6, 2));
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
    ui_.SetText(Field::SignalStdev, Fixed(signal, 8, 2));
    if (m_.ForecastErrorSD > 0) {
        const Real ratio = signal / m_.ForecastErrorSD;
        faults.Check(ratio);
        ui_.SetText(Field::SignalToNoise, Fixed(ratio, 8, 2));
    } else {
        ui_.SetText(Field::SignalToNoise, "INF");
    }
}

int MainForm::ReadLongRunFields(SafetyStockField safetyStock)
{
    m_.OrderCost = ReadRealField(ui_, Field::OrderCost);
    m_.HoldingCost = ReadRealField(ui_, Field::HoldingCost);
    m_.PenaltyCost = ReadRealField(ui_, Field::PenaltyCost);
    m_.PatternLength = ReadWholeField(ui_, Field::PatternLength);
    m_.ForecastErrorSD = ReadRealField(ui_, Field::ForecastErrorSD);
    if (safetyStock == SafetyStockField::Read)
        m_.SafetyStock = ReadRealField(ui_, Field::SafetyStock);
    m_.Horizon = ReadWholeField(ui_, Field::Horizon);
    m_.LeadTime = ReadWholeField(ui_, Field::LeadTime);
    m_.OrderSpread = ReadRealField(ui_, Field::Spread);
    const int runLength = ReadWholeField(ui_, Field::RunLength);
    CheckPatternLength(m_.PatternLength);
    CheckHorizon(m_.Horizon);
    CheckLeadTime(m_.LeadTime);
    CheckHorizonAboveLeadTime(m_.Horizon, m_.LeadTime);
    CheckRunLength(runLength);

    ReadPatternGrid();
    m_.MeanDemand = PatternMean(m_);
    return runLength;
}

void MainForm::ShowPolicyResults()
{
    const int c = m_.PolicyCode;
    ui_.SetText(Field::NonStockoutProbability, Fixed(m_.NonStockoutProb[c], 5, 3));
    ui_.SetText(Field::AverageTotalCost, Fixed(m_.AvgTotalCost[c], 5, 3));
    ui_.SetText(Field::AverageHoldingCost, Fixed(m_.AvgHoldingCost[c], 5, 3));
    ui_.SetText(Field::AveragePenaltyCost, Fixed(m_.AvgPenaltyCost[c], 5, 3));
    ui_.SetText(Field::AverageOrderCost, Fixed(m_.AvgOrderCost[c], 5, 3));
    ui_.SetText(Field::MeanOrderQuantity, FixedOrNA(m_.MeanOrderQty[c], 5, 3));
    ui_.SetText(Field::ReorderLevel, c == kPolicySs ? Fixed(m_.ReorderLevel, 8, 2) : "N/A");
}

RunHooks MainForm::SingleRunHooks(CommandProgress* progress) const
{
    RunHooks hooks(progress);
    hooks.drawAhead = jobs_ > 1;
    return hooks;
}

void MainForm::Run()
{
    const FaultScope faults;
    const int runLength = ReadLongRunFields(SafetyStockField::Read);
    m_.ReorderLevel = ReorderLevelOf(m_.LeadTime, m_.MeanDemand, m_.SafetyStock);
    if (m_.OrderSpread == 0)
        m_.ReorderLevel = m_.ReorderLevel + m_.MeanDemand;
    m_.OrderUpToLevel = m_.ReorderLevel + m_.OrderSpread;
    m_.PolicyCode = static_cast<std::uint8_t>(SelectedPolicy(PolicyList::LongRun));
    m_.NetStock[m_.PolicyCode] = m_.SafetyStock;
    ClearPolicyResults(m_, m_.PolicyCode);
    m_.RunLength = runLength;
    SimulateLongRun(m_, SingleRunHooks(progress_));
    ShowPolicyResults();
    charts_.distribution = DistributionOf(m_);
    charts_.pattern = PatternOf(m_);
}

void MainForm::CalculateEoq()
{
    const FaultScope faults;
    m_.OrderCost = ReadRealField(ui_, Field::OrderCost);
    m_.HoldingCost = ReadRealField(ui_, Field::HoldingCost);
    m_.PenaltyCost = ReadRealField(ui_, Field::PenaltyCost);
    m_.PatternLength = ReadWholeField(ui_, Field::PatternLength);
    CheckPatternLength(m_.PatternLength);
    ReadPatternGrid();
    m_.MeanDemand = PatternMean(m_);
    const Real spread = EconomicOrderQuantity(m_.OrderCost, m_.MeanDemand, m_.HoldingCost);
    faults.Check(spread);
    m_.OrderSpread = spread;
    const Real timeSpread = m_.OrderSpread / m_.MeanDemand;
    faults.Check(timeSpread);
    m_.TimeSpread = timeSpread;
    ui_.SetText(Field::Spread, Fixed(m_.OrderSpread, 8, 2));
    ui_.SetText(Field::TimeSpread, Fixed(m_.TimeSpread, 8, 2));
}

void MainForm::Optimize()
{
    const FaultScope faults;
    const int runLength = ReadLongRunFields(SafetyStockField::Ignored);
    m_.PolicyCode = static_cast<std::uint8_t>(SelectedPolicy(PolicyList::LongRun));
    m_.RunLength = runLength;
    // Every run of the optimization is kept for the cost chart.
    CommandProgress own;
    CommandProgress& progress = progress_ ? *progress_ : own;
    std::vector<Evaluation> evaluations;
    {
        const RunListening listening(progress, [&evaluations](const ModelState& m) {
            evaluations.push_back(EvaluationOf(m));
        });
        FractileEvaluation(m_, SingleRunHooks(&progress));
    }
    charts_.evaluations = std::move(evaluations);
    charts_.distribution = DistributionOf(m_);
    charts_.pattern = PatternOf(m_);
    if (m_.PolicyCode == kPolicySs) {
        // Report the safety stock net of the expected undershoot of the reorder level.
        const Real m = m_.MeanDemand;
        const Real sd = m_.ForecastErrorSD;
        const Real net = m_.ReorderLevel - m_.LeadTime * m - (m * m + sd * sd) / 2 / m;
        faults.Check(net);
        m_.SafetyStock = net;
    }
    ui_.SetText(Field::SafetyStock, Fixed(m_.SafetyStock, 8, 2));
    ShowPolicyResults();
}

void MainForm::RunInstance()
{
    const FaultScope faults;
    m_.OrderCost = ReadRealField(ui_, Field::OrderCost);
    m_.HoldingCost = ReadRealField(ui_, Field::HoldingCost);
    m_.PatternLength = ReadWholeField(ui_, Field::PatternLength);
    m_.Horizon = ReadWholeField(ui_, Field::Horizon);
    m_.LeadTime = ReadWholeField(ui_, Field::LeadTime);
    m_.OrderSpread = ReadRealField(ui_, Field::Spread);
    CheckHorizon(m_.Horizon);
    const int T = m_.Horizon;

    m_.PlanningPeriods = T;
    m_.ReorderLevel = 0;
    m_.OrderUpToLevel = m_.ReorderLevel + m_.OrderSpread;
    const int code = SelectedPolicy(PolicyList::Instance);

    Real mean = 0;
    for (int t = 1; t <= T; ++t) {
        m_.NetRequirements[t] =
            ReadRealCell(ui_, Grid::Instance, t, kRequirementsRow, {"Requirements", "period", t});
        mean = mean + m_.NetRequirements[t] / T;
    }
    const Real eoqCost = std::sqrt(2 * m_.OrderCost * mean * m_.HoldingCost) * T;
    faults.Check(eoqCost);
    ui_.SetText(Field::EoqCost, Fixed(eoqCost, 8, 2));

    if (const LotSizingRule rule = RuleOf(code)) {
        RuleWorkspace workspace;
        rule(workspace, T, m_.NetRequirements, m_.PlannedOrders, m_.OrderCost, m_.HoldingCost,
             m_.PlanOrderCost, m_.PlanHoldingCost, m_.PlanTotalCost);
    } else {
        PlanInstanceReorderPoint(m_, T);
    }
    faults.Check(m_.PlanTotalCost);

    Real stock = 0;
    for (int t = 1; t <= T; ++t) {
        ui_.SetCell(Grid::Instance, t, kOrderRow, Fixed(m_.PlannedOrders[t], 8, 2));
        ui_.SetCell(Grid::Instance, t, kStartRow, Fixed(stock, 8, 2));
        stock = stock + m_.PlannedOrders[t] - m_.NetRequirements[t];
        ui_.SetCell(Grid::Instance, t, kEndRow, Fixed(stock, 8, 2));
    }
    ui_.SetText(Field::PlanTotalCost, Fixed(m_.PlanTotalCost, 8, 2));
    ui_.SetText(Field::PlanHoldingCost, Fixed(m_.PlanHoldingCost, 8, 2));
    ui_.SetText(Field::PlanOrderCost, Fixed(m_.PlanOrderCost, 8, 2));
    charts_.plan = PlanOf(m_, T);
}

void MainForm::OptimizeTransient()
{
    const FaultScope faults;
    SimulateLongRun(m_, SingleRunHooks(progress_), kNarrowSpan);
}
