#pragma once
// The "TORIX charts" window: the charts of what the last commands computed, each with
// buttons to save it as PNG (as shown, or at twice the pixels for print) or SVG and to copy its data as tab-separated text (the text
// torix-cli writes for the same data).

#include <QChartView>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>

#include "app/ChartData.h"

class ChartsWindow : public QWidget {
public:
    enum Chart { Distribution, Pattern, Plan, Costs, kChartCount };

    explicit ChartsWindow(QWidget* parent);

    // Rebuilds every chart from the data.
    void showData(const ChartData& data);

    QChart* chart(Chart which) const { return panels_[which].view->chart(); }
    QChartView* view(Chart which) const { return panels_[which].view; }
    // The chart's data as tab-separated text; empty while it has none.
    const QString& dataText(Chart which) const { return panels_[which].data; }

    // At `size` (empty: as shown) and `scale` times the screen's pixels (2: for print); the
    // chart is laid out again at that size.
    bool savePng(Chart which, const QString& path, QSize size = {}, qreal scale = 1) const;
    bool saveSvg(Chart which, const QString& path) const;

private:
    struct Panel {
        QChartView* view = nullptr;
        QString data;
    };
    QWidget* buildPanel(Chart which, const QString& name);
    QChart* buildChart(Chart which) const;
    void setChart(Chart which, QChart* chart, const std::string& data);
    enum class Format { Png, PngForPrint, Svg };
    void saveAs(Chart which, const QString& name, Format format);

    std::array<Panel, kChartCount> panels_;
    ChartData data_;  // what the charts show, to build them again for an export
};
