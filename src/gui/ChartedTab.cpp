#include "gui/ChartedTab.h"

#include "gui/ChartFiles.h"

ChartedTab::ChartedTab(QWidget* parent)
    : QWidget(parent), run_(new QPushButton(QStringLiteral("&Run"), this)), view_(new QChartView(new QChart, this))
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
