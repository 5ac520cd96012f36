#pragma once
// What the window's charts are built of: a chart with the windows' margins and legend,
// value axes with round ticks, and areas between lines.

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QString>
#include <QValueAxis>

#include "app/ModelChoices.h"
#include "model/ModelTypes.h"

// An empty chart with a title, its legend below. The title is rich text, where a line end
// is no break: each "\n" of `title` becomes one.
QChart* NewChart(const QString& title);

// A title, then on a line of its own the choices its runs were made with when they are not
// the defaults.
QString WithChoices(const QString& title, const ModelChoices& choices);

// Round ticks through 0 over the data's span, labelled with the decimals the step needs.
void SetRoundTicks(QValueAxis* axis, Real low, Real high);

struct ValueAxes {
    QValueAxis* x;
    QValueAxis* y;
};
// Attaches x and y value axes with titles to every series of the chart.
ValueAxes AddValueAxes(QChart* chart, const QString& xTitle, const QString& yTitle);

// An area keeps the lines it spans without owning them: they go with it as its children.
// `lower` may be nullptr (the area reaches down to 0).
QAreaSeries* AreaBetween(QLineSeries* upper, QLineSeries* lower);
