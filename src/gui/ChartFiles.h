#pragma once
// A chart saved as a file, the same way by every window that shows charts: a PNG drawn
// afresh at the size the user asks for (twice the pixels each way for print), or an SVG
// of the chart as its view shows it.

#include <QChart>
#include <QChartView>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

// A PNG of `chart`, a chart of its own that this takes and deletes, laid out at `size`
// and drawn at `scale` pixels per point.
bool SaveChartPng(QChart* chart, const QString& path, QSize size, int scale);
bool SaveViewSvg(QChartView* view, const QString& path);

// Asks for the file (offering `name` with the extension) and, for a PNG, its size; then
// saves the view's chart, drawing a PNG's afresh with `drawAfresh`. A file that cannot be
// written is reported in a message box.
void SaveChartAs(QWidget* parent, QChartView* view, const QString& name, bool svg,
                 const std::function<QChart*()>& drawAfresh);
