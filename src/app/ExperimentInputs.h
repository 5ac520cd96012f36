#pragma once
// What the window's experiments run on: the scenario Run would run (MainForm::
// LongRunScenario, with the demand source and unmet-demand mode the form holds), and for a
// sweep the shape N, mu and the amplitude its pattern was generated from, when the pattern
// grid holds what they generate (what Initiate would write there). A pattern typed or
// changed by hand has none: N, mu and the amplitude then cannot be swept, as with
// torix-cli sweep --pattern.

#include <optional>

#include "app/MainForm.h"
#include "core/Sweep.h"

struct ExperimentBase {
    Scenario scenario;
    std::optional<PatternShape> generated;
};

// Throws as Run does on a field that is no number or out of bounds.
ExperimentBase ExperimentBaseOf(const MainForm& form);
