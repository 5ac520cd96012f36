#pragma once
// The experiments window's Compare tab: the policies chosen, at the scenario's safety stock
// or each at its fractile safety stock, run on the same demand (core/Compare.h); the table
// of torix-cli compare, and each policy's Total Cost as a bar with its 95 % interval.
// Export: the table as torix-cli compare --table writes it, the chart as PNG or SVG.

#include <QTableWidget>
#include <optional>
#include <string>

#include "app/ModelChoices.h"
#include "core/Compare.h"
#include "gui/ChartedTab.h"

class ExperimentsWindow;

class CompareTab : public ChartedTab {
public:
    explicit CompareTab(ExperimentsWindow& window);

    QTableWidget* table() const { return table_; }
    // The comparison shown; none before the first that completed.
    const std::optional<PolicyComparison>& comparison() const { return comparison_; }

    // Starts a comparison (what Run does).
    void run();
    // The table as torix-cli compare --table writes it; empty before a comparison.
    std::string tsv() const;

private:
    void show(PolicyComparison comparison, bool atFractile, const ModelChoices& choices);
    QChart* chartOf() const override;

    ExperimentsWindow& window_;
    QTableWidget* table_;
    std::optional<PolicyComparison> comparison_;
    bool atFractile_ = false;  // how the comparison shown was made
    ModelChoices choices_;     // and the choices its runs were made with
};
