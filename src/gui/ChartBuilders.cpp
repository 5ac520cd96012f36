#include "gui/ChartBuilders.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "app/ChartTicks.h"
#include "gui/ChartParts.h"
#include "model/NumberText.h"

namespace {

QString Number(Real x)
{
    return QString::fromStdString(FormatFixed(x, 0, 2));
}

// Periods 1..n: a tick on whole periods, where the points are.
void SetPeriodTicks(QValueAxis* axis, std::size_t n)
{
    axis->setRange(0.5, static_cast<double>(n) + 0.5);
    axis->setTickType(QValueAxis::TicksDynamic);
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

QChart* DistributionChartOf(const std::optional<DistributionChart>& data)
{
    if (!data || data->levels.empty())
        return NewChart(QStringLiteral("Net-stock distribution: no Run or Optimize yet"));
    // The policy and its parameters, then what the run gave.
    QString title = QStringLiteral("Net-stock distribution: %1, safety stock %2, L = %3, T = %4")
                        .arg(QString::fromStdString(data->policy), Number(data->safetyStock))
                        .arg(data->leadTime)
                        .arg(data->horizon);
    if (data->reorderLevel)
        title += QStringLiteral(", s = %1, S-s = %2").arg(Number(*data->reorderLevel), Number(data->spread));
    title += QStringLiteral("\n%1 periods, mean net stock %2, P{X>=0} = %3")
                 .arg(data->Recorded())
                 .arg(Number(data->MeanLevel()))
                 .arg(QString::fromStdString(FormatFixed(data->nonStockoutProbability, 0, 3)));
    QChart* chart = NewChart(title);
    auto* stockout = new QLineSeries;
    auto* stocked = new QLineSeries;
    std::int64_t highest = 0;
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
    auto* lower = new QLineSeries;
    auto* upper = new QLineSeries;
    auto* demand = new QLineSeries;
    Real least = 0, most = 0;
    for (std::size_t i = 0; i < data->demand.size(); ++i) {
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
    for (std::size_t i = 0; i < data->requirements.size(); ++i) {
        least = std::min({least, data->endStock[i], data->orders[i], data->requirements[i]});
        most = std::max({most, data->endStock[i], data->orders[i], data->requirements[i]});
        requirements->append(static_cast<double>(data->requirements[i]));
        orders->append(static_cast<double>(data->orders[i]));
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
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    return chart;
}

QChart* CostChartOf(const std::vector<Evaluation>& evaluations)
{
    if (evaluations.empty())
        return NewChart(QStringLiteral("Cost against safety stock: no Optimize yet"));
    QChart* chart = NewChart(QStringLiteral("Optimize: total cost per period against safety stock"));
    std::vector<Evaluation> sorted = evaluations;
    std::sort(sorted.begin(), sorted.end(),
              [](const Evaluation& a, const Evaluation& b) { return a.safetyStock < b.safetyStock; });
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("runs evaluated"));
    Real leastStock = 0, mostStock = 0, mostCost = 0;
    auto* points = new QScatterSeries;
    points->setName(QStringLiteral("run"));
    points->setMarkerSize(9);
    points->setColor(QColor(20, 50, 140));
    for (const Evaluation& e : sorted) {
        line->append(static_cast<double>(e.safetyStock), static_cast<double>(e.totalCost));
        points->append(static_cast<double>(e.safetyStock), static_cast<double>(e.totalCost));
        leastStock = std::min(leastStock, e.safetyStock);
        mostStock = std::max(mostStock, e.safetyStock);
        mostCost = std::max(mostCost, e.totalCost);
    }
    chart->addSeries(line);
    chart->addSeries(points);
    const ValueAxes axes = AddValueAxes(chart, QStringLiteral("safety stock"), QStringLiteral("total cost per period"));
    SetRoundTicks(axes.x, leastStock, mostStock);
    SetRoundTicks(axes.y, 0, mostCost);
    return chart;
}
