#include "gui/ChartsWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include "gui/ChartBuilders.h"

namespace {

// File names offered when saving, one per chart.
const char* const kChartNames[] = {"net-stock-distribution", "demand-pattern", "instance-plan",
                                   "optimize-costs"};

}  // namespace

ChartsWindow::ChartsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("TORIX charts"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(1100, 760);
    auto* grid = new QGridLayout(this);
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
    };
    add(QStringLiteral("Save PNG..."), [this, which, name] { saveAs(which, name, Format::Png); });
    add(QStringLiteral("Save PNG 2\u00d7..."), [this, which, name] { saveAs(which, name, Format::PngForPrint); });
    add(QStringLiteral("Save SVG..."), [this, which, name] { saveAs(which, name, Format::Svg); });
    add(QStringLiteral("Copy data"), [this, which] { QApplication::clipboard()->setText(panels_[which].data); });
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

QChart* ChartsWindow::buildChart(Chart which) const
{
    switch (which) {
    case Distribution: return DistributionChartOf(data_.distribution);
    case Pattern: return PatternChartOf(data_.pattern);
    case Plan: return PlanChartOf(data_.plan);
    case Costs:
    case kChartCount: break;
    }
    return CostChartOf(data_.evaluations);
}

void ChartsWindow::showData(const ChartData& data)
{
    data_ = data;
    setChart(Distribution, buildChart(Distribution),
             data.distribution ? DistributionTable(*data.distribution) : std::string());
    setChart(Pattern, buildChart(Pattern), data.pattern ? PatternTable(*data.pattern) : std::string());
    setChart(Plan, buildChart(Plan), data.plan ? PlanTable(*data.plan) : std::string());
    setChart(Costs, buildChart(Costs), data.evaluations.empty() ? std::string() : EvaluationTable(data.evaluations));
}

bool ChartsWindow::savePng(Chart which, const QString& path, QSize size, qreal scale) const
{
    const QChartView* shown = panels_[which].view;
    if (size.isEmpty())
        size = shown->size();
    // A view of its own, never shown, with the chart built again and laid out at that size.
    QChartView view(buildChart(which));
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(size);
    const qreal pixels = scale * shown->devicePixelRatio();
    QPixmap image(size * pixels);
    image.setDevicePixelRatio(pixels);
    image.fill(Qt::white);
    view.QWidget::render(&image);  // the widget's: it delivers the resize that lays the chart out
    return image.save(path, "PNG");
}

bool ChartsWindow::saveSvg(Chart which, const QString& path) const
{
    QChartView* view = panels_[which].view;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(view->size());
    svg.setViewBox(view->rect());
    svg.setTitle(view->chart()->title());
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    view->render(&painter);
    return painter.end();
}

void ChartsWindow::saveAs(Chart which, const QString& name, Format format)
{
    const bool svg = format == Format::Svg;
    const QString filter = svg ? QStringLiteral("SVG image (*.svg)") : QStringLiteral("PNG image (*.png)");
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save chart"),
                                                      name + (svg ? ".svg" : ".png"), filter);
    if (path.isEmpty())
        return;
    const qreal scale = format == Format::PngForPrint ? 2 : 1;
    if (!(svg ? saveSvg(which, path) : savePng(which, path, {}, scale)))
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Could not write %1").arg(path));
}
