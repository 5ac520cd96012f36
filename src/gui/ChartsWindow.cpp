#include "gui/ChartsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <optional>

#include "gui/ChartBuilders.h"

namespace {

// File names offered when saving, one per chart.
const char* const kChartNames[] = {"net-stock-distribution", "demand-pattern", "instance-plan",
                                   "optimize-costs"};

QChart* ChartOf(ChartsWindow::Chart which, const ChartData& data)
{
    switch (which) {
    case ChartsWindow::Distribution: return DistributionChartOf(data.distribution);
    case ChartsWindow::Pattern: return PatternChartOf(data.pattern);
    case ChartsWindow::Plan: return PlanChartOf(data.plan);
    case ChartsWindow::Costs:
    case ChartsWindow::kChartCount: break;
    }
    return CostChartOf(data);
}

// Asks for the size of a PNG: width and height in pixels, and twice as many for print.
std::optional<std::pair<QSize, int>> AskPngSize(QWidget* parent, QSize onScreen)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("PNG size"));
    auto* form = new QFormLayout(&dialog);
    auto* width = new QSpinBox(&dialog);
    auto* height = new QSpinBox(&dialog);
    for (QSpinBox* box : {width, height}) {
        box->setRange(100, 8000);
        box->setSuffix(QStringLiteral(" px"));
    }
    width->setValue(onScreen.width());
    height->setValue(onScreen.height());
    auto* print = new QCheckBox(QStringLiteral("&2\u00d7 for print"), &dialog);
    form->addRow(QStringLiteral("&Width"), width);
    form->addRow(QStringLiteral("&Height"), height);
    form->addRow(print);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{QSize(width->value(), height->value()), print->isChecked() ? 2 : 1};
}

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
        return button;
    };
    add(QStringLiteral("Save PNG..."), [this, which, name] { saveAs(which, name, false); });
    add(QStringLiteral("Save SVG..."), [this, which, name] { saveAs(which, name, true); });
    add(QStringLiteral("Copy data"), [this, which] { QApplication::clipboard()->setText(panels_[which].data); });
    if (which == Costs) {
        curveButton_ = add(QStringLiteral("Cost curve"), [this] {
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
    if (size.isEmpty())
        size = panels_[which].view->size();
    QGraphicsScene scene;
    QChart* chart = ChartOf(which, data_);
    scene.addItem(chart);  // the scene owns it
    chart->resize(size);
    QImage image(size * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    scene.render(&painter, area, area);
    painter.end();
    return image.save(path, "PNG");
}

bool ChartsWindow::saveSvg(Chart which, const QString& path) const
{
    QChartView* view = panels_[which].view;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(view->size());
    svg.setViewBox(view->rect());
    svg.setTitle(view->chart()->title().replace(QStringLiteral("<br>"), QStringLiteral(" ")));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    view->render(&painter);
    return painter.end();
}

void ChartsWindow::saveAs(Chart which, const QString& name, bool svg)
{
    const QString filter = svg ? QStringLiteral("SVG image (*.svg)") : QStringLiteral("PNG image (*.png)");
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save chart"),
                                                      name + (svg ? ".svg" : ".png"), filter);
    if (path.isEmpty())
        return;
    std::optional<std::pair<QSize, int>> size;
    if (!svg && !(size = AskPngSize(this, panels_[which].view->size())))
        return;
    if (!(svg ? saveSvg(which, path) : savePng(which, path, size->first, size->second)))
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Could not write %1").arg(path));
}
