#pragma once
// The experiments window's Sweep tab: one or two inputs of the table of inputs
// (model/Parameters.h) with their levels as torix-cli sweep --vary takes them
// (core/SweepLevels.h), the policies, at the scenario's safety stock or each at its
// fractile safety stock (core/Sweep.h); a chart of one figure against the first input,
// one line per policy (and level of the second input) in a band of its 95 % half-widths.
// The figure can be changed without running again. Export: the table as torix-cli sweep
// --table writes it, the chart as PNG or SVG.

#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Sweep.h"
#include "gui/ChartedTab.h"

class ExperimentsWindow;

class SweepTab : public ChartedTab {
public:
    explicit SweepTab(ExperimentsWindow& window);

    // The first input (0) and the second (1), whose first item is none; their levels.
    QComboBox* input(int which) const { return inputs_[which]; }
    QLineEdit* levels(int which) const { return levels_[which]; }
    // Selects an input from the table in a list.
    void chooseInput(int which, Input input);
    QComboBox* figure() const { return figure_; }  // ExperimentFigures in their order
    // The sweep shown: its design and rows (none before the first that completed).
    const std::optional<SweepDesign>& design() const { return design_; }
    const std::vector<SweepRow>& rows() const { return rows_; }

    // Starts a sweep (what Run does); a levels text that is none reports a message.
    void run();
    // The table as torix-cli sweep --table writes it; empty before a sweep.
    std::string tsv() const;

private:
    // The factors as chosen; none, with the message reported, for a levels text that is none.
    std::optional<std::vector<SweepFactor>> factors();
    QChart* chartOf() const override;

    ExperimentsWindow& window_;
    std::array<QComboBox*, 2> inputs_{};
    std::array<QLineEdit*, 2> levels_{};
    QComboBox* figure_;
    std::optional<SweepDesign> design_;
    std::vector<SweepRow> rows_;
};
