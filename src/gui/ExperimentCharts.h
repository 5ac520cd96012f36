#pragma once
// The charts of the experiments window. Qt Charts draws no error bars: each bar's 95 %
// interval is a whisker of its own (a line series: a cap at each end and the stem
// between), and each line's interval is a band (an area series between the line's lower
// and upper ends).

#include <QChart>
#include <QString>
#include <vector>

#include "app/ExperimentSeries.h"

// The bars in their order, each with its whisker; `what` names the value axis.
QChart* ErrorBarChartOf(const std::vector<ErrorBar>& bars, const QString& title, const QString& what);

// The lines against the x axis (`across`), each in a band of its half-widths, of one colour.
QChart* SeriesChartOf(const std::vector<SweepSeries>& lines, const QString& title, const QString& across,
                      const QString& what);
