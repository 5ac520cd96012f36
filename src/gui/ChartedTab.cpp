/*
 * Gets both the chart on screen and the one saved as PNG from the derived tab's chartOf(), while
 * an SVG is taken from the view itself. The view starts with an empty chart, because chartOf() is
 * pure virtual here and cannot be called from this constructor. A derived tab therefore calls
 * showChart() itself for its first chart.
 */
#include "gui/ChartedTab.h"

#include "gui/ChartFiles.h"

ChartedTab::ChartedTab(QWidget* parent)
    : QWidget(parent), policies_(new PolicyChoice(this)),
      fractile_(new QCheckBox(QStringLiteral("At their &fractile safety stocks"), this)),
      run_(new QPushButton(QStringLiteral("&Run"), this)), view_(new QChartView(new QChart, this))
{
    view_->setRenderHint(QPainter::Antialiasing);
}

bool ChartedTab::savePng(const QString& path, QSize size, int scale) const
{
    return SaveChartPng(chartOf(), path, size.isEmpty() ? view_->size() : size, scale);
}

bool ChartedTab::saveSvg(const QString& path) const
{
    return SaveViewSvg(view_, path);
}

void ChartedTab::setBusy(bool busy)
{
    run_->setEnabled(!busy);
}

void ChartedTab::showChart()
{
    QChart* old = view_->chart();
    view_->setChart(chartOf());  // the view gives the old chart back to us
    delete old;
}

void ChartedTab::chainTabs(const std::vector<QWidget*>& lead, const std::vector<QWidget*>& trail)
{
    std::vector<QWidget*> chain = lead;
    chain.insert(chain.end(), policies_->boxes().begin(), policies_->boxes().end());
    chain.push_back(fractile_);
    chain.push_back(run_);
    chain.insert(chain.end(), trail.begin(), trail.end());
    // Each call links one neighbouring pair: A to B, then B to C.
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}
