/*
 * Shows four charts in a two by two grid and keeps the data behind them. New data replaces each
 * panel's chart together with its clipboard text, and stays in data_ so that a PNG can be built
 * again at another size with the same contents. An SVG is taken from the panel's view instead. The
 * constructor must build every panel first, as the other methods use the views and the curve
 * button without checking for null.
 */
#include "gui/ChartsWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "gui/ChartBuilders.h"
#include "gui/ChartFiles.h"

namespace {

// File names offered when saving, one per chart.
const char* const kChartNames[] = {"net-stock-distribution", "demand-pattern", "instance-plan",
                                   "optimize-costs"};

QChart* ChartOf(ChartsWindow::Chart which, const ChartData& data)
{
    // Costs and the count share the return after the switch, so every listed value yields a chart.
    // The cost chart takes the whole data, the others only their own optional part.
    switch (which) {
    case ChartsWindow::Distribution: return DistributionChartOf(data.distribution);
    case ChartsWindow::Pattern: return PatternChartOf(data.pattern);
    case ChartsWindow::Plan: return PlanChartOf(data.plan);
    case ChartsWindow::Costs:
    case ChartsWindow::kChartCount: break;
    }
    return CostChartOf(data);
}

}  // namespace

ChartsWindow::ChartsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("TORIX charts"));
    // Once the other windows are closed, an open charts window does not keep the application
    // running.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1100, 760);
    auto* grid = new QGridLayout(this);
    // The enum values serve as grid positions and as indices of the names: Plan is 2, so it goes
    // to row 1, column 0 and takes the third name. kChartNames must keep the order of the enum.
    for (int i = 0; i < kChartCount; ++i)
        grid->addWidget(buildPanel(static_cast<Chart>(i), QString::fromUtf8(kChartNames[i])), i / 2, i % 2);
    new QShortcut(QKeySequence::Close, this, [this] { close(); });
}

QWidget* ChartsWindow::buildPanel(Chart which, const QString& name)
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel& p = panels_[which];
    p.view = new QChartView(new QChart, panel);
    p.view->setRenderHint(QPainter::Antialiasing);
    p.view->setObjectName(name);
    layout->addWidget(p.view, 1);

    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& caption, auto action) {
        auto* button = new QPushButton(caption, panel);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        return button;
    };
    add(QStringLiteral("Save PNG..."), [this, which, name] { saveAs(which, name, false); });
    add(QStringLiteral("Save SVG..."), [this, which, name] { saveAs(which, name, true); });
    // The text is read when the button is clicked, so it belongs to the chart last shown.
    add(QStringLiteral("Copy data"), [this, which] { QApplication::clipboard()->setText(panels_[which].data); });
    if (which == Costs) {
        curveButton_ = add(QStringLiteral("Cost curve"), [this] {
            // Until setCurveRequest() has given a function a click does nothing; calling an empty
            // std::function would throw.
            if (curveRequest_)
                curveRequest_();
        });
        curveButton_->setObjectName(QStringLiteral("CostCurve"));
        curveButton_->setToolTip(QStringLiteral("Runs the safety stocks around the fractile value on one demand: "
                                                "the cost curve, as torix-cli optimize --curve gives it"));
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return panel;
}

void ChartsWindow::setChart(Chart which, QChart* chart, const std::string& data)
{
    Panel& p = panels_[which];
    QChart* old = p.view->chart();
    p.view->setChart(chart);  // the view gives the old chart back to us
    delete old;
    p.data = QString::fromStdString(data);
}

void ChartsWindow::showData(const ChartData& data)
{
    data_ = data;
    setChart(Distribution, ChartOf(Distribution, data),
             data.distribution ? DistributionTable(*data.distribution) : std::string());
    setChart(Pattern, ChartOf(Pattern, data), data.pattern ? PatternTable(*data.pattern) : std::string());
    setChart(Plan, ChartOf(Plan, data), data.plan ? PlanTable(*data.plan) : std::string());
    setChart(Costs, ChartOf(Costs, data), CostTable(data));
}

bool ChartsWindow::savePng(Chart which, const QString& path, QSize size, int scale) const
{
    return SaveChartPng(ChartOf(which, data_), path, size.isEmpty() ? panels_[which].view->size() : size, scale);
}

bool ChartsWindow::saveSvg(Chart which, const QString& path) const
{
    return SaveViewSvg(panels_[which].view, path);
}

void ChartsWindow::saveAs(Chart which, const QString& name, bool svg)
{
    // The lambda reads data_ when it is called, which is after the dialogs have closed.
    SaveChartAs(this, panels_[which].view, name, svg, [this, which] { return ChartOf(which, data_); });
}
