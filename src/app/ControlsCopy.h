#pragma once
// Copies between control layers, so a command can run on a copy of the window's controls
// away from the window's thread and its effect be applied to the window afterwards.

#include "app/Controls.h"

// One grid: its sizes, column widths and cells.
void CopyGrid(Grid grid, const Controls& from, Controls& to);

// Every field, grid (sizes, column widths, cells) and radio group of the window.
void CopyControls(const Controls& from, Controls& to);

// Writes into `to` only what differs between `before` and `after`, leaving alone whatever
// the command did not change.
void ApplyChanges(const Controls& before, const Controls& after, Controls& to);
