/*
 * Supplies the shared pieces of the charts, which fit together in one order: make the chart, add
 * its series, attach the axes, then set their ticks.
 */
#include "gui/ChartParts.h"

#include "app/ChartTicks.h"

QChart* NewChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(QString(title).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

QString WithChoices(const QString& title, const ModelChoices& choices)
{
    const std::string note = ChoicesNote(choices);
    return note.empty() ? title : title + QStringLiteral("\n") + QString::fromStdString(note);
}

void SetRoundTicks(QValueAxis* axis, Real low, Real high)
{
    const Ticks t = RoundTicks(low, high, 6);
    axis->setRange(static_cast<double>(t.low), static_cast<double>(t.high));
    axis->setTickType(QValueAxis::TicksDynamic);
    // Dynamic ticks are counted from the anchor, so they fall on multiples of the step.
    axis->setTickAnchor(0);
    axis->setTickInterval(static_cast<double>(t.step));
    // The decimals follow the step: 20 is labelled without any, 0.5 with one and 0.05 with two.
    axis->setLabelFormat(t.step >= 1      ? QStringLiteral("%.0f")
                         : t.step >= 0.1L ? QStringLiteral("%.1f")
                                          : QStringLiteral("%.2f"));
}

ValueAxes AddValueAxes(QChart* chart, const QString& xTitle, const QString& yTitle)
{
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    x->setTitleText(xTitle);
    y->setTitleText(yTitle);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // An axis must belong to the chart before a series can attach to it. Only the series present
    // now are attached; one added later needs its own attachAxis() calls.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    return {x, y};
}

QAreaSeries* AreaBetween(QLineSeries* upper, QLineSeries* lower)
{
    auto* area = new QAreaSeries(upper, lower);
    upper->setParent(area);
    if (lower != nullptr)
        lower->setParent(area);
    return area;
}
