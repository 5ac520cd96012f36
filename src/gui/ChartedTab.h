#pragma once
// What the experiments window's tabs that draw a chart share: their Run button, which waits
// while an experiment runs, and the view of their chart, drawn by the tab's chartOf() and
// saved as PNG (drawn afresh) or SVG (as shown).

#include <QChart>
#include <QChartView>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QWidget>

class ChartedTab : public QWidget {
public:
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

    QPushButton* const run_;
    QChartView* const view_;
};
