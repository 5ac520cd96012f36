#pragma once
// The "TORIX charts" window: the charts of what the last commands computed, each with
// buttons to save it as PNG or SVG and to copy its data as tab-separated text (the text
// torix-cli writes for the same data). Beside the cost chart, a button asks for the cost
// curve, which the main window computes.

#include <QChartView>
#include <QSize>
#include <QString>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "app/ChartData.h"

class ChartsWindow : public QWidget {
public:
    enum Chart { Distribution, Pattern, Plan, Costs, kChartCount };

    explicit ChartsWindow(QWidget* parent);

    // Rebuilds every chart from the data.
    void showData(const ChartData& data);
    // What the "Cost curve" button does; whether it may (not while a command runs).
    void setCurveRequest(std::function<void()> request) { curveRequest_ = std::move(request); }
    void setCommandsEnabled(bool enabled) { curveButton_->setEnabled(enabled); }
    QPushButton* curveButton() const { return curveButton_; }

    QChart* chart(Chart which) const { return panels_[which].view->chart(); }
    QChartView* view(Chart which) const { return panels_[which].view; }
    // The chart's data as tab-separated text; empty while it has none.
    const QString& dataText(Chart which) const { return panels_[which].data; }

    // A PNG of the chart drawn afresh at `size` (empty: the size it has on screen) times
    // `scale` pixels (2 for print: the same layout, twice the pixels each way).
    bool savePng(Chart which, const QString& path, QSize size = {}, int scale = 1) const;
    bool saveSvg(Chart which, const QString& path) const;

private:
    struct Panel {
        QChartView* view = nullptr;
        QString data;
    };
    QWidget* buildPanel(Chart which, const QString& name);
    void setChart(Chart which, QChart* chart, const std::string& data);
    void saveAs(Chart which, const QString& name, bool svg);

    std::array<Panel, kChartCount> panels_;
    QPushButton* curveButton_ = nullptr;
    std::function<void()> curveRequest_;
    ChartData data_;  // what the charts show, to draw them again at another size
};
