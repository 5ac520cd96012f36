#pragma once
// The three file commands of the typed core: each reads the records of an input file and
// writes one result line per record (batch/FileCommand.h says how files, jobs, parts,
// failures and stops are handled).
//
//   Run batch             a policy at a safety stock per record, at the economic spread
//   Run from input        three policies per record, each at its fractile safety stock
//   Opt from partial input  a generated pattern per record: five policies, then the spread
//                         searched on the pattern and on its mean alone
//
// Every record's demand comes from settings.demand and its unmet demand is settings.unmet's.
// Run from input and Opt from partial input set fractile safety stocks, those of backorders:
// under lost sales they throw std::invalid_argument (optim/Fractile.h, RefuseLostSales)
// before any file is opened.

#include "batch/FileCommandSettings.h"
#include "model/CommandProgress.h"
#include "model/ModelState.h"

enum class FileCommandKind { RunBatch, RunFromInput, OptFromPartialInput };

// On a model state the caller owns; it is left as the last record computed left it.
void RunFileCommandOn(ModelState& m, FileCommandKind kind, const FileCommandSettings& settings,
                      CommandProgress* progress = nullptr);

// Throws what `kind` refuses in these settings before it opens any file (lost sales, for the
// two that set fractile safety stocks): for a front end to ask before it offers to replace a
// result file.
void RefuseUnrunnable(FileCommandKind kind, const FileCommandSettings& settings);

// On a model state of its own. Returns the records written (for a part, those of the part).
int RunFileCommand(FileCommandKind kind, const FileCommandSettings& settings,
                   CommandProgress* progress = nullptr);
