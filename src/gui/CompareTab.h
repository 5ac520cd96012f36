#pragma once
// The experiments window's Compare tab: the policies chosen, at the scenario's safety stock
// or each at its fractile safety stock, run on the same demand (core/Compare.h); the table
// of torix-cli compare, and each policy's Total Cost as a bar with its 95 % interval.
// Export: the table as torix-cli compare --table writes it, the chart as PNG or SVG.

#include <QChartView>
#include <QCheckBox>
#include <QPushButton>
#include <QSize>
#include <QTableWidget>
#include <QWidget>
#include <optional>
#include <string>

#include "app/ModelChoices.h"
#include "core/Compare.h"
#include "gui/PolicyChoice.h"

class ExperimentsWindow;

class CompareTab : public QWidget {
public:
    explicit CompareTab(ExperimentsWindow& window);

    PolicyChoice* policies() const { return policies_; }
    QCheckBox* fractile() const { return fractile_; }
    QPushButton* runButton() const { return run_; }
    QTableWidget* table() const { return table_; }
    QChartView* chartView() const { return view_; }
    // The comparison shown; none before the first that completed.
    const std::optional<PolicyComparison>& comparison() const { return comparison_; }

    // Starts a comparison (what Run does).
    void run();
    // The table as torix-cli compare --table writes it; empty before a comparison.
    std::string tsv() const;
    // The chart drawn afresh at `size` (empty: as on screen) times `scale` pixels; as shown.
    bool savePng(const QString& path, QSize size = {}, int scale = 1) const;
    bool saveSvg(const QString& path) const;
    void setBusy(bool busy);

private:
    void show(PolicyComparison comparison, bool atFractile, const ModelChoices& choices);
    QChart* chartOf() const;
    void showChart();  // chartOf() in the view, in place of the chart it showed

    ExperimentsWindow& window_;
    PolicyChoice* policies_;
    QCheckBox* fractile_;
    QPushButton* run_;
    QTableWidget* table_;
    QChartView* view_;
    std::optional<PolicyComparison> comparison_;
    bool atFractile_ = false;  // how the comparison shown was made
    ModelChoices choices_;     // and the choices its runs were made with
};
