/*
 * Turns the data kept from runs into Qt charts: net-stock distribution, demand pattern, instance
 * plan, and cost against safety stock. Each builder returns a chart with only a title when its
 * data is missing or empty. Otherwise it fills the series while tracking the extremes of their
 * values, adds them to the chart, and then sets up the axes from those extremes. That order
 * matters, since Qt attaches an axis only to a series already in the same chart. The chart owns
 * the series and axes added to it, and the caller receives the chart.
 */
#include "gui/ChartBuilders.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "app/ChartTicks.h"
#include "gui/ChartParts.h"
#include "model/NumberText.h"

namespace {

QString Number(Real x)
{
    return QString::fromStdString(FormatFixed(x, 0, 2));
}

// A share as the result fields show it.
QString Share(Real x)
{
    return QString::fromStdString(FormatFixed(x, 0, 3));
}

// Periods 1..n: a tick on whole periods, where the points are.
void SetPeriodTicks(QValueAxis* axis, std::size_t n)
{
    // Half a period of room at each end keeps the first and last points off the frame: 12 periods
    // give an axis from 0.5 to 12.5.
    axis->setRange(0.5, static_cast<double>(n) + 0.5);
    axis->setTickType(QValueAxis::TicksDynamic);
    // Dynamic ticks count from the anchor, not from the range's lower end, so a step of 2 labels
    // 1, 3, 5 and not 0.5, 2.5, 4.5.
    axis->setTickAnchor(1);
    axis->setTickInterval(static_cast<double>(RoundTicks(1, static_cast<Real>(n), 10, true).step));
    axis->setLabelFormat(QStringLiteral("%.0f"));
}

QAreaSeries* AreaUnder(QLineSeries* line, const QString& name, const QColor& color)
{
    auto* area = AreaBetween(line, nullptr);
    area->setName(name);
    area->setColor(color);
    area->setBorderColor(color.darker(130));
    return area;
}

// Qt Charts has no marker line of its own, so this is a series of two points with the same x. It
// reaches only as high as the height given, for which callers pass the tallest value, and its name
// gives it a legend entry.
QLineSeries* VerticalLine(const QString& name, Real x, double height, const QColor& color)
{
    auto* line = new QLineSeries;
    line->setName(name);
    line->append(static_cast<double>(x), 0);
    line->append(static_cast<double>(x), height);
    QPen pen(color, 2, Qt::DashLine);
    line->setPen(pen);
    return line;
}

}  // namespace

// levels and counts run in parallel, and levels must be ascending: the areas are drawn in that
// order, and the first and last levels are taken as the extremes for the axis.
QChart* DistributionChartOf(const std::optional<DistributionChart>& data)
{
    if (!data || data->levels.empty())
        return NewChart(QStringLiteral("Net-stock distribution: no Run or Optimize yet"));
    // The policy and its parameters, then what the run gave.
    QString title = QStringLiteral("Net-stock distribution: %1, safety stock %2, L = %3, T = %4")
                        .arg(QString::fromStdString(data->policy), Number(data->safetyStock))
                        .arg(data->leadTime)
                        .arg(data->horizon);
    // The spread is shown only together with a reorder level; without one the title leaves out
    // both.
    if (data->reorderLevel)
        title += QStringLiteral(", s = %1, S-s = %2").arg(Number(*data->reorderLevel), Number(data->spread));
    title += QStringLiteral("\n%1 periods, mean net stock %2, P{X>=0} = %3")
                 .arg(data->Recorded())
                 .arg(Number(data->MeanLevel()))
                 .arg(Share(data->nonStockoutProbability));
    // NaN marks a run without a fill rate, and the title then leaves it out.
    if (!std::isnan(data->fillRate))
        title += QStringLiteral(", fill rate = %1").arg(Share(data->fillRate));
    QChart* chart = NewChart(WithChoices(title, data->choices));
    auto* stockout = new QLineSeries;
    auto* stocked = new QLineSeries;
    std::int64_t highest = 0;
    // Level 0 counts as in stock, which agrees with P{X>=0} in the title. The two areas share no
    // point, so with levels -1 and 0 one ends at -1 and the other starts at 0.
    for (std::size_t i = 0; i < data->levels.size(); ++i) {
        (data->levels[i] < 0 ? stockout : stocked)
            ->append(static_cast<double>(data->levels[i]), static_cast<double>(data->counts[i]));
        highest = std::max(highest, data->counts[i]);
    }
    chart->addSeries(AreaUnder(stockout, QStringLiteral("stockout"), QColor(220, 60, 60, 170)));
    chart->addSeries(AreaUnder(stocked, QStringLiteral("in stock"), QColor(60, 110, 200, 170)));
    chart->addSeries(VerticalLine(QStringLiteral("safety stock %1").arg(Number(data->safetyStock)),
                                  data->safetyStock, static_cast<double>(highest), Qt::darkGreen));
    if (data->reorderLevel)
        chart->addSeries(VerticalLine(QStringLiteral("reorder level s %1").arg(Number(*data->reorderLevel)),
                                      *data->reorderLevel, static_cast<double>(highest), QColor(200, 120, 0)));
    // The areas alone would not widen the axis to both sides.
    const Real s = data->reorderLevel.value_or(data->safetyStock);
    // Without a reorder level s repeats the safety stock and changes nothing. With levels from -3
    // to 20, safety stock 5 and s = 24, the axis has to cover -3 to 24, or the line at s would
    // fall outside it.
    const Real lowest = std::min({data->levels.front(), data->safetyStock, s});
    const Real top = std::max({data->levels.back(), data->safetyStock, s});
    const ValueAxes axes =
        AddValueAxes(chart, QStringLiteral("net stock at the end of a period"), QStringLiteral("periods"));
    SetRoundTicks(axes.x, lowest, top);
    SetRoundTicks(axes.y, 0, static_cast<Real>(highest));
    return chart;
}

QChart* PatternChartOf(const std::optional<PatternChart>& data)
{
    if (!data || data->demand.empty())
        return NewChart(QStringLiteral("Demand pattern: none read yet"));
    QChart* chart = NewChart(QStringLiteral("Demand pattern, one cycle of %1 periods, \u00b1 \u03c3 = %2")
                                 .arg(data->demand.size())
                                 .arg(Number(data->forecastErrorSD)));
    // lower and upper serve only as the edges of the band; they are not added to the chart as
    // series of their own.
    auto* lower = new QLineSeries;
    auto* upper = new QLineSeries;
    auto* demand = new QLineSeries;
    // Starting from 0 keeps zero on the demand axis even when the whole band lies above it. A
    // demand of 10 with a deviation of 12 lowers least to -2.
    Real least = 0, most = 0;
    for (std::size_t i = 0; i < data->demand.size(); ++i) {
        // Periods count from 1 here, as SetPeriodTicks expects.
        const double x = static_cast<double>(i + 1);
        const Real d = data->demand[i];
        least = std::min(least, d - data->forecastErrorSD);
        most = std::max(most, d + data->forecastErrorSD);
        lower->append(x, static_cast<double>(d - data->forecastErrorSD));
        upper->append(x, static_cast<double>(d + data->forecastErrorSD));
        demand->append(x, static_cast<double>(d));
    }
    auto* band = AreaBetween(upper, lower);
    band->setName(QStringLiteral("\u00b1 one forecast-error standard deviation"));
    band->setColor(QColor(60, 110, 200, 60));
    band->setBorderColor(QColor(60, 110, 200, 120));
    demand->setName(QStringLiteral("demand pattern"));
    demand->setPointsVisible(true);
    demand->setPen(QPen(QColor(20, 50, 140), 2));
    chart->addSeries(band);
    chart->addSeries(demand);
    const ValueAxes axes = AddValueAxes(chart, QStringLiteral("period of the cycle"), QStringLiteral("demand"));
    SetPeriodTicks(axes.x, data->demand.size());
    SetRoundTicks(axes.y, least, most);
    return chart;
}

QChart* PlanChartOf(const std::optional<PlanChart>& data)
{
    if (!data || data->requirements.empty())
        return NewChart(QStringLiteral("Instance plan: no Run instance yet"));
    QChart* chart = NewChart(QStringLiteral("Instance plan: total cost %1, holding %2, ordering %3")
                                 .arg(Number(data->totalCost), Number(data->holdingCost), Number(data->orderCost)));
    auto* requirements = new QBarSet(QStringLiteral("requirement"));
    auto* orders = new QBarSet(QStringLiteral("order quantity"));
    auto* end = new QLineSeries;
    end->setName(QStringLiteral("end inventory"));
    end->setPointsVisible(true);
    end->setPen(QPen(QColor(200, 120, 0), 2));
    QStringList periods;
    Real least = 0, most = 0;
    // orders and endStock are read at the requirements' indexes, so they must be at least as long.
    for (std::size_t i = 0; i < data->requirements.size(); ++i) {
        least = std::min({least, data->endStock[i], data->orders[i], data->requirements[i]});
        most = std::max({most, data->endStock[i], data->orders[i], data->requirements[i]});
        requirements->append(static_cast<double>(data->requirements[i]));
        orders->append(static_cast<double>(data->orders[i]));
        // A category axis places its first label at x = 0, so the line uses i while the label
        // reads i + 1: period 1 lies at 0, over its own bars.
        end->append(static_cast<double>(i), static_cast<double>(data->endStock[i]));
        periods << QString::number(i + 1);
    }
    auto* bars = new QBarSeries;
    bars->append(requirements);
    bars->append(orders);
    chart->addSeries(bars);
    chart->addSeries(end);
    auto* x = new QBarCategoryAxis;
    x->append(periods);
    x->setTitleText(QStringLiteral("period"));
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("units"));
    SetRoundTicks(y, least, most);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // The bars and the line share both axes, so quantities and stock are read on one scale. Both
    // axes must be in the chart before this loop.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    return chart;
}

namespace {

// The lowest and highest of a chart's values, widened by each value added.
struct Span {
    // The default span holds 0, so an axis built from it includes zero even if the values added
    // are all positive. AddFillRates starts its span at the target instead.
    Real low = 0, high = 0;
    void Add(Real x)
    {
        low = std::min(low, x);
        high = std::max(high, x);
    }
};

// The marker comes back without points and in no chart; the caller appends its points and adds it.
QScatterSeries* Marker(const QString& name, const QColor& color, qreal size)
{
    auto* marker = new QScatterSeries;
    marker->setName(name);
    marker->setMarkerSize(size);
    marker->setColor(color);
    return marker;
}

// The curve's costs as a line with points in the band of their half-widths (none where a run
// had too few batches), and the fractile value's and the lowest cost's points marked.
void AddCurve(QChart* chart, const CostCurve& curve, Span& stock, Span& cost)
{
    // This also protects the fractile and lowest lookups below, which need at least one point.
    if (curve.points.empty())
        return;
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("cost curve"));
    line->setPointsVisible(true);
    line->setPen(QPen(QColor(20, 50, 140), 2));
    for (const CostCurvePoint& p : curve.points) {
        const Real c = p.result.averageTotalCost;
        // A missing half-width counts as 0, which narrows the band to the line at that point.
        const Real h = p.result.precision ? p.result.precision->averageTotalCost.halfWidth.value_or(0) : 0;
        const auto x = static_cast<double>(p.safetyStock);
        upper->append(x, static_cast<double>(c + h));
        lower->append(x, static_cast<double>(c - h));
        line->append(x, static_cast<double>(c));
        stock.Add(p.safetyStock);
        // The band's upper edge sets the top of the cost axis: a cost of 120 with half-width 4
        // needs 124. The lower edge is not added because that axis starts at 0.
        cost.Add(c + h);
    }
    auto* band = AreaBetween(upper, lower);
    band->setName(QStringLiteral("\u00b1 half-width"));
    band->setColor(QColor(60, 110, 200, 60));
    band->setBorderColor(QColor(60, 110, 200, 120));
    chart->addSeries(band);
    chart->addSeries(line);
    // fractile and lowest are indexes into points, not safety stocks, so they must be renewed
    // whenever the points are reordered.
    const CostCurvePoint& z = curve.points[curve.fractile];
    const CostCurvePoint& lowest = curve.points[curve.lowest];
    // The fractile mark is the larger and is added first, so that when both fall on the same point
    // the smaller mark for the lowest cost still shows inside it.
    QScatterSeries* fractile =
        Marker(QStringLiteral("fractile value %1").arg(Number(z.safetyStock)), QColor(0, 140, 0), 17);
    fractile->append(static_cast<double>(z.safetyStock), static_cast<double>(z.result.averageTotalCost));
    QScatterSeries* least =
        Marker(QStringLiteral("lowest at %1").arg(Number(lowest.safetyStock)), QColor(200, 60, 60), 9);
    least->append(static_cast<double>(lowest.safetyStock), static_cast<double>(lowest.result.averageTotalCost));
    chart->addSeries(fractile);
    chart->addSeries(least);
}

// The evaluations' fill rates on an axis of their own at the right, with the target.
void AddFillRates(QChart* chart, const std::vector<Evaluation>& sorted, Real target, QValueAxis* x, Span& stock)
{
    auto* rates = new QLineSeries;
    rates->setName(QStringLiteral("fill rate"));
    rates->setPointsVisible(true);
    rates->setPen(QPen(QColor(200, 120, 0), 2));
    // Beginning at the target keeps its line within the axis even when every rate lies on one side
    // of it.
    Span share{target, target};
    // A run without a fill rate is skipped, and the line then joins its neighbours directly.
    for (const Evaluation& e : sorted)
        if (!std::isnan(e.fillRate)) {
            rates->append(static_cast<double>(e.safetyStock), static_cast<double>(e.fillRate));
            share.Add(e.fillRate);
        }
    // The target line spans the safety stocks gathered so far, so stock must already hold those of
    // the curve and the evaluations when this is called.
    auto* goal = new QLineSeries;
    goal->setName(QStringLiteral("fill-rate target %1").arg(QString::fromStdString(FillRateTargetText(target))));
    goal->setPen(QPen(QColor(200, 120, 0), 1, Qt::DashLine));
    goal->append(static_cast<double>(stock.low), static_cast<double>(target));
    goal->append(static_cast<double>(stock.high), static_cast<double>(target));
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("fill rate"));
    y->setGridLineVisible(false);  // the cost axis's lines are the chart's
    chart->addAxis(y, Qt::AlignRight);
    for (QLineSeries* series : {rates, goal}) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // Round ticks through 1, not 0 as the other axes: the shares that matter lie close below 1.
    const Ticks t = RoundTicks(share.low - 1, share.high - 1, 6);
    // The rates were shifted down by 1 for the rounding and are shifted back here: ticks from
    // -0.08 to 0 become a range from 0.92 to 1, and the anchor at 1 is the shifted zero.
    y->setRange(static_cast<double>(t.low + 1), static_cast<double>(t.high + 1));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(1);
    y->setTickInterval(static_cast<double>(t.step));
    // The decimals follow the step so that neighbouring labels differ: a step of 0.02 needs two,
    // since with one both 0.92 and 0.94 would read 0.9.
    y->setLabelFormat(t.step >= 0.1L    ? QStringLiteral("%.1f")
                      : t.step >= 0.01L ? QStringLiteral("%.2f")
                                        : QStringLiteral("%.3f"));
}

}  // namespace

QChart* CostChartOf(const ChartData& data)
{
    // Either kind of data is enough for a chart; the parts below are added for what is present.
    if (data.evaluations.empty() && !data.curve)
        return NewChart(QStringLiteral("Cost against safety stock: no Optimize or Cost curve yet"));
    QChart* chart = NewChart(
        WithChoices(QStringLiteral("Optimize: total cost per period against safety stock"), CostChoices(data)));
    // The line joins its points in the order appended, so they are sorted by safety stock; in the
    // order of the runs it could double back. The sort works on a copy because data is const.
    std::vector<Evaluation> sorted = data.evaluations;
    std::sort(sorted.begin(), sorted.end(),
              [](const Evaluation& a, const Evaluation& b) { return a.safetyStock < b.safetyStock; });
    // Both blocks below widen these spans, so the axes fit the curve and the evaluations together.
    Span stock, cost;
    if (data.curve)
        AddCurve(chart, *data.curve, stock, cost);
    if (!sorted.empty()) {
        auto* line = new QLineSeries;
        line->setName(QStringLiteral("runs evaluated"));
        QScatterSeries* points = Marker(QStringLiteral("run"), QColor(20, 50, 140), 9);
        for (const Evaluation& e : sorted) {
            line->append(static_cast<double>(e.safetyStock), static_cast<double>(e.totalCost));
            points->append(static_cast<double>(e.safetyStock), static_cast<double>(e.totalCost));
            stock.Add(e.safetyStock);
            cost.Add(e.totalCost);
        }
        chart->addSeries(line);
        chart->addSeries(points);
        // The legend has a marker for a series only once it is in the chart, so this has to follow
        // addSeries.
        if (data.curve)  // the legend has little room beside the curve's entries
            chart->legend()->markers(points).front()->setVisible(false);
    }
    // The cost series must be in the chart by now, while the fill rates are added afterwards
    // because they take this x axis but bring their own y axis.
    const ValueAxes axes = AddValueAxes(chart, QStringLiteral("safety stock"), QStringLiteral("total cost per period"));
    SetRoundTicks(axes.x, stock.low, stock.high);
    SetRoundTicks(axes.y, 0, cost.high);
    // The rates come from the evaluations, so a curve alone shows neither them nor the target.
    if (data.fillRateTarget && !sorted.empty())
        AddFillRates(chart, sorted, *data.fillRateTarget, axes.x, stock);
    return chart;
}
