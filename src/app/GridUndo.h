#pragma once
// One level of undo for the set-up handlers that replace the grids (a regeneration from N
// and mu, a change of T): what such a handler is about to replace is kept, and Swap puts
// it back. Swap keeps what it replaces in turn, so a second Swap redoes the change.
//
// Kept: both grids, the N, mu and T texts that the grids were made from, and the model's
// N and T, which the handlers set and the pattern's signal figures read.

#include <optional>
#include <string>

#include "app/Controls.h"
#include "app/MemoryControls.h"
#include "model/ModelState.h"

class GridUndo {
public:
    // Before a handler runs for leaving `changed`, whose text was `textBefore` when the
    // user came to it.
    void Keep(const Controls& ui, const ModelState& m, Field changed, const std::string& textBefore);
    bool Available() const { return kept_.has_value(); }
    // Exchanges what is kept with what the window shows; nothing without a Keep before.
    void Swap(Controls& ui, ModelState& m);

private:
    struct Kept {
        MemoryControls controls;  // the grids and the three texts
        int patternLength = 0, horizon = 0;
    };
    static Kept Take(const Controls& ui, const ModelState& m);

    std::optional<Kept> kept_;
};
