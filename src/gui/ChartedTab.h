#pragma once
// What the experiments window's tabs that run policies and draw a chart share: the policies
// to run, whether each runs at its fractile safety stock, their Run button, which waits
// while an experiment runs, and the view of their chart, drawn by the tab's chartOf() and
// saved as PNG (drawn afresh) or SVG (as shown).

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

#include "gui/PolicyChoice.h"

class ChartedTab : public QWidget {
public:
    PolicyChoice* policies() const { return policies_; }
    QCheckBox* fractile() const { return fractile_; }
    QPushButton* runButton() const { return run_; }
    QChartView* chartView() const { return view_; }
    // The chart drawn afresh at `size` (empty: as on screen) times `scale` pixels; as shown.
    bool savePng(const QString& path, QSize size = {}, int scale = 1) const;
    bool saveSvg(const QString& path) const;
    void setBusy(bool busy);

protected:
    explicit ChartedTab(QWidget* parent = nullptr);
    // The chart of what the tab shows: a new one, which the caller owns.
    virtual QChart* chartOf() const = 0;
    // chartOf() in the view, in place of the chart it showed.
    void showChart();
    // Tab goes as the controls stand: `lead`, the policies, the fractile check box, Run, then
    // `trail` (the controls are made in another order: these first).
    void chainTabs(const std::vector<QWidget*>& lead, const std::vector<QWidget*>& trail);

    PolicyChoice* const policies_;
    QCheckBox* const fractile_;
    QPushButton* const run_;
    QChartView* const view_;
};
