#include "gui/ChartBuilders.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "app/AxisTicks.h"
#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

QString Number(Real x)
{
    return QString::fromStdString(FormatFixed(x, 0, 2));
}

QChart* NewChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// Round ticks (AxisTicks.h) over [low, high]; a whole-number axis shows exactly that range,
// its ticks on the whole numbers (the points of a period axis), others the ticks' range.
void SetTicks(QValueAxis* axis, Real low, Real high, bool whole = false)
{
    const AxisTicks t = NiceTicks(low, high, 6, whole);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(static_cast<double>(t.step));
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(t.decimals));
    if (whole)
        axis->setRange(static_cast<double>(low) - 0.5, static_cast<double>(high) + 0.5);
    else
        axis->setRange(static_cast<double>(t.first), static_cast<double>(t.last));
}

// The value range of every point of the chart's line, scatter and area series.
std::pair<Real, Real> YRange(const QChart* chart)
{
    Real low = 0, high = 0;
    bool any = false;
    auto take = [&](const QXYSeries* series) {
        for (const QPointF& p : series->points()) {
            low = any ? std::min<Real>(low, p.y()) : p.y();
            high = any ? std::max<Real>(high, p.y()) : p.y();
            any = true;
        }
    };
    for (QAbstractSeries* s : chart->series()) {
        if (auto* xy = qobject_cast<QXYSeries*>(s))
            take(xy);
        else if (auto* area = qobject_cast<QAreaSeries*>(s)) {
            take(area->upperSeries());
            if (area->lowerSeries())
                take(area->lowerSeries());
        }
    }
    return {low, high};
}

// Attaches x and y value axes with titles to every series of the chart; returns them.
std::pair<QValueAxis*, QValueAxis*> AddValueAxes(QChart* chart, const QString& xTitle, const QString& yTitle)
{
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    x->setTitleText(xTitle);
    y->setTitleText(yTitle);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    return {x, y};
}

QString PolicyLabel(int code)
{
    const Policy* p = PolicyOfCode(code);
    return p ? QString::fromUtf8(p->listLabel.data(), static_cast<qsizetype>(p->listLabel.size())) : QString();
}

// An area keeps the lines it spans without owning them: they go with it as its children.
QAreaSeries* AreaBetween(QLineSeries* upper, QLineSeries* lower)
{
    auto* area = new QAreaSeries(upper, lower);
    upper->setParent(area);
    if (lower != nullptr)
        lower->setParent(area);
    return area;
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
    Real weighted = 0;
    for (std::size_t i = 0; i < data->levels.size(); ++i)
        weighted += data->levels[i] * static_cast<Real>(data->counts[i]);
    const Real mean = weighted / static_cast<Real>(std::max<std::int64_t>(data->Recorded(), 1));
    QChart* chart = NewChart(QStringLiteral("Net stock, %1 at safety stock %2: P{X>=0} %3, mean %4")
                                 .arg(PolicyLabel(data->policy), Number(data->safetyStock),
                                      QString::fromStdString(FormatFixed(data->nonStockoutProbability, 0, 3)),
                                      Number(mean)));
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
    chart->addSeries(VerticalLine(QStringLiteral("mean %1").arg(Number(mean)), mean, static_cast<double>(highest),
                                  QColor(90, 90, 90)));
    // The areas alone would not widen the axis to both sides.
    Real lowest = std::min({data->levels.front(), data->safetyStock, mean});
    Real top = std::max({data->levels.back(), data->safetyStock, mean});
    if (data->reorderLevel) {
        chart->addSeries(VerticalLine(QStringLiteral("reorder level s %1").arg(Number(*data->reorderLevel)),
                                      *data->reorderLevel, static_cast<double>(highest), QColor(200, 120, 0)));
        lowest = std::min(lowest, *data->reorderLevel);
        top = std::max(top, *data->reorderLevel);
    }
    const auto [x, y] = AddValueAxes(chart, QStringLiteral("net stock at the end of a period"),
                                     QStringLiteral("periods of %1").arg(data->Recorded()));
    SetTicks(x, lowest, top);
    SetTicks(y, 0, static_cast<Real>(highest), true);
    y->setRange(0, static_cast<double>(NiceTicks(0, static_cast<Real>(highest), 6, true).last));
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
    for (std::size_t i = 0; i < data->demand.size(); ++i) {
        const double x = static_cast<double>(i + 1);
        const Real d = data->demand[i];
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
    const auto [low, high] = YRange(chart);
    const auto [x, y] = AddValueAxes(chart, QStringLiteral("period of the cycle"), QStringLiteral("demand"));
    SetTicks(x, 1, static_cast<Real>(data->demand.size()), true);
    SetTicks(y, std::min<Real>(low, 0), high);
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
    for (std::size_t i = 0; i < data->requirements.size(); ++i) {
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
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    Real low = 0, high = 0;
    for (std::size_t i = 0; i < data->requirements.size(); ++i)
        for (const Real v : {data->requirements[i], data->orders[i], data->endStock[i]}) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    SetTicks(y, low, high);  // after attaching: a bar series sets its own range then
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
    auto* points = new QScatterSeries;
    points->setName(QStringLiteral("run"));
    points->setMarkerSize(9);
    points->setColor(QColor(20, 50, 140));
    for (const Evaluation& e : sorted) {
        line->append(static_cast<double>(e.safetyStock), static_cast<double>(e.totalCost));
        points->append(static_cast<double>(e.safetyStock), static_cast<double>(e.totalCost));
    }
    chart->addSeries(line);
    chart->addSeries(points);
    const auto [low, high] = YRange(chart);
    const auto [x, y] = AddValueAxes(chart, QStringLiteral("safety stock"), QStringLiteral("total cost per period"));
    SetTicks(x, sorted.front().safetyStock, sorted.back().safetyStock);
    SetTicks(y, low, high);
    return chart;
}
