#pragma once
// What torix-cli's options give a command: the texts the window would hold once they were
// typed into it — every input's text (the table's default, then a scenario file's, then the
// option's), both policies, the two grids as the window shows them, the demand's choices —
// and those texts read into the typed core's values as the window's commands read them.
//
// The grids behave as the window's: without a typed pattern the pattern grid holds the
// generated wave (each value to two decimals) and the instance row goes on along the wave for T
// periods; a typed pattern replaces it, the instance row then repeating the pattern every N
// periods (to two decimals); typed requirements replace the first cells of the instance row.
// Setting them up checks N and T as the window's creation does (RangeError), and fails on an
// arithmetic fault of the generated wave.

#include <optional>
#include <string>

#include "app/ScenarioFile.h"
#include "core/Deterministic.h"
#include "core/Sweep.h"
#include "model/Scenario.h"

struct CommandTexts {
    ScenarioText texts;         // every field, both policies, both grids and the choices
    bool patternTyped = false;  // the pattern grid holds typed values, not the generated wave
};

// The window's texts from those given (a scenario file's with the options' laid over them):
// what is not given takes the window's start.
CommandTexts WindowTexts(const ScenarioText& given);

// Run's and Optimize's scenario, read as the window's Run reads it (the bounds of N, T, L, T > L
// and the run length first, then the pattern), with the demand's choices.
Scenario LongRunScenarioOf(const CommandTexts& c);
// The wave the pattern was generated from, when it was not typed (for a sweep of N, mu or the
// amplitude).
std::optional<PatternShape> GeneratedShapeOf(const CommandTexts& c);
// EOQ's: A, h and the pattern.
Scenario EoqScenarioOf(const CommandTexts& c);
// Run instance's: A, h, S-s, the rule and the instance row's T requirements.
Instance InstanceOf(const CommandTexts& c);
// The scenario file of these texts: every input, both policies, both grids, the choices that
// are not the defaults, and always the uniforms and the demand model.
std::string ScenarioFileOf(const CommandTexts& c);
