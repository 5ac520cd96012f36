/*
 * Builds two kinds of chart with 95 % intervals: bars with whiskers, and lines within translucent
 * bands. Both widen the axis span while they read the values; the span begins at 0 and so contains
 * 0, and the ticks are set from it at the end. A missing half-width counts as 0 there: such a bar
 * gets no whisker, and a band closes onto its line. The legend keeps one entry for all whiskers
 * and one for each line, the bands' entries being hidden.
 */
#include "gui/ExperimentCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLegendMarker>
#include <algorithm>

#include "gui/ChartParts.h"

namespace {

// Half the width of a whisker's caps, in bars (a bar is 1 wide at the category axis).
constexpr double kCapHalfWidth = 0.12;

QColor ColourOf(std::size_t i)
{
    // The colours repeat after ten, so index 10 looks like index 0. They carry no alpha;
    // QColor(QRgb) ignores it and makes them opaque.
    static constexpr QRgb kColours[] = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b,
                                        0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};
    return QColor(kColours[i % std::size(kColours)]);
}

// A whisker from `low` to `high` at bar `i`: left cap, right cap, back to the middle, down
// the stem, then the lower cap.
QLineSeries* Whisker(double i, double low, double high)
{
    auto* line = new QLineSeries;
    // For bar 2 from 90 to 110 the points are (1.88, 110), (2.12, 110), (2, 110), (2, 90), (1.88,
    // 90), (2.12, 90). Retracing part of each cap keeps the whisker a single series.
    for (const auto& [x, y] : {std::pair{i - kCapHalfWidth, high}, {i + kCapHalfWidth, high}, {i, high}, {i, low},
                               {i - kCapHalfWidth, low}, {i + kCapHalfWidth, low}})
        line->append(x, y);
    line->setPen(QPen(Qt::black, 1.5));
    return line;
}

void HideFromLegend(QChart* chart, QAbstractSeries* series)
{
    // The legend has markers only for a series already in the chart, so addSeries() comes first.
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

}  // namespace

QChart* ErrorBarChartOf(const std::vector<ErrorBar>& bars, const QString& title, const QString& what)
{
    QChart* chart = NewChart(title);
    auto* set = new QBarSet(what);
    set->setColor(ColourOf(0));
    auto* categories = new QBarCategoryAxis;
    Real low = 0, high = 0;
    for (const ErrorBar& bar : bars) {
        set->append(static_cast<double>(bar.value));
        categories->append(QString::fromStdString(bar.label));
        const Real half = bar.halfWidth.value_or(0);
        // A value of 100 with half-width 8 raises the top to 108, so the span takes in the
        // whisker's caps.
        low = std::min(low, bar.value - half);
        high = std::max(high, bar.value + half);
    }
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* y = new QValueAxis;
    y->setTitleText(what);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(y);
    bool named = false;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // A bar without an interval is passed over, but `i` still counts it, so later whiskers
        // stay over their own bars.
        if (!bars[i].halfWidth)
            continue;
        const double value = static_cast<double>(bars[i].value), half = static_cast<double>(*bars[i].halfWidth);
        QLineSeries* whisker = Whisker(static_cast<double>(i), value - half, value + half);
        whisker->setName(QStringLiteral("95 % interval"));
        chart->addSeries(whisker);
        whisker->attachAxis(categories);
        whisker->attachAxis(y);
        if (named)
            HideFromLegend(chart, whisker);
        named = true;
    }
    SetRoundTicks(y, low, high);
    return chart;
}

QChart* SeriesChartOf(const std::vector<SweepSeries>& lines, const QString& title, const QString& across,
                      const QString& what)
{
    QChart* chart = NewChart(title);
    Real lowX = 0, highX = 0, lowY = 0, highY = 0;
    std::vector<QAbstractSeries*> bands;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* line = new QLineSeries;
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        line->setName(QString::fromStdString(lines[i].name));
        for (const SeriesPoint& p : lines[i].points) {
            // A point at 50 with half-width 4 puts the edges of the band at 54 and 46.
            const Real half = p.halfWidth.value_or(0);
            line->append(static_cast<double>(p.x), static_cast<double>(p.y));
            upper->append(static_cast<double>(p.x), static_cast<double>(p.y + half));
            lower->append(static_cast<double>(p.x), static_cast<double>(p.y - half));
            lowX = std::min(lowX, p.x);
            highX = std::max(highX, p.x);
            lowY = std::min(lowY, p.y - half);
            highY = std::max(highY, p.y + half);
        }
        QColor colour = ColourOf(i);
        line->setPen(QPen(colour, 2));
        QAreaSeries* band = AreaBetween(upper, lower);
        colour.setAlpha(60);
        band->setColor(colour);
        band->setBorderColor(colour);
        band->setName(line->name() + QStringLiteral(" ± 95 %"));
        // The band goes in before its line, so that the line is drawn over it.
        chart->addSeries(band);
        chart->addSeries(line);
        bands.push_back(band);
    }
    // This follows the loop because it attaches only the series already in the chart.
    const ValueAxes axes = AddValueAxes(chart, across, what);
    for (QAbstractSeries* band : bands)
        HideFromLegend(chart, band);
    SetRoundTicks(axes.x, lowX, highX);
    SetRoundTicks(axes.y, lowY, highY);
    return chart;
}
