/*
 * Writes charts to disk in two ways. A PNG comes from a chart built for the purpose, put in a
 * temporary scene, laid out at the wanted size and painted into an image; an SVG is painted from
 * the view on screen. The interactive path asks for the file, then for a PNG its size, and calls
 * for the new chart only after both, so cancelling either dialog leaves no chart behind.
 */
#include "gui/ChartFiles.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QSpinBox>
#include <QSvgGenerator>
#include <optional>
#include <utility>

namespace {

// Asks for the size of a PNG: width and height in pixels, and twice as many for print.
std::optional<std::pair<QSize, int>> AskPngSize(QWidget* parent, QSize onScreen)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("PNG size"));
    auto* form = new QFormLayout(&dialog);
    auto* width = new QSpinBox(&dialog);
    auto* height = new QSpinBox(&dialog);
    // The range has to be set before the values below: a new spin box stops at 99, so an on-screen
    // width of 1100 would be cut to 99. A view narrower than 100 pixels is offered as 100.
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

bool SaveChartPng(QChart* chart, const QString& path, QSize size, int scale)
{
    QGraphicsScene scene;
    scene.addItem(chart);  // the scene owns it
    chart->resize(size);
    QImage image(size * scale, QImage::Format_ARGB32);
    // With the ratio set the painter works in points while the image holds pixels: at 800 x 600
    // and scale 2 the image is 1600 x 1200, yet `area` stays 800 x 600 and the layout is the same.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    scene.render(&painter, area, area);
    painter.end();
    return image.save(path, "PNG");
}

bool SaveViewSvg(QChartView* view, const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(view->size());
    svg.setViewBox(view->rect());
    // title() returns a copy, so the chart on screen keeps its line breaks.
    svg.setTitle(view->chart()->title().replace(QStringLiteral("<br>"), QStringLiteral(" ")));  // plain text
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    view->render(&painter);
    return painter.end();
}

void SaveChartAs(QWidget* parent, QChartView* view, const QString& name, bool svg,
                 const std::function<QChart*()>& drawAfresh)
{
    const QString filter = svg ? QStringLiteral("SVG image (*.svg)") : QStringLiteral("PNG image (*.png)");
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save chart"),
                                                      name + (svg ? ".svg" : ".png"), filter);
    if (path.isEmpty())
        return;
    std::optional<std::pair<QSize, int>> size;
    if (!svg && !(size = AskPngSize(parent, view->size())))
        return;
    // `size` is set only for a PNG, and only that branch reads it.
    if (!(svg ? SaveViewSvg(view, path) : SaveChartPng(drawAfresh(), path, size->first, size->second)))
        QMessageBox::critical(parent, parent->window()->windowTitle(), QStringLiteral("Could not write %1").arg(path));
}
