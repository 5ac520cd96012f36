#pragma once
// A sweep: a full factorial design over some of the table's inputs (model/Parameters.h),
// each design point run for every policy asked, at the scenario's safety stock or, with
// `optimize`, at the policy's fractile safety stock (as Optimize reports it).
//
// Every run restarts the streams from the same seeds, so the policies of a point, and the
// points that differ only in inputs the demand does not depend on (costs, L, T, safety
// stock, spread), see the same demand: their differences are free of sampling noise
// between them (common random numbers). A thread keeps the demand of its last point and
// hands it to the runs that would draw it again (sim/DemandSequence.h).
//
// Points are computed on up to `jobs` threads, each on a model of its own, and come back in
// design order whatever the threads did. Memory: besides a model per thread, the demand
// kept by the threads together stays within kDemandSequenceCap.
//
// Errors: std::invalid_argument for a design that names an input twice, a file input, a
// whole-number input at a value that is not a whole number, N, mu or amplitude when the
// pattern is typed, or no policy, or more points than the design's maxPoints (the message
// gives their count); RangeError, naming the first design point that fails its bounds,
// before anything is run (that check stores nothing and answers a stop); the first failing point's ArithmeticError; and
// CommandCancelled when the progress object asks to stop. The progress object counts one
// record per policy and point.

#include <optional>
#include <string>
#include <vector>

#include "core/Results.h"
#include "batch/FileCommandSettings.h"
#include "model/CommandProgress.h"
#include "model/Parameters.h"
#include "model/Scenario.h"

// The window's generated pattern: N values of mean + amplitude sin(2 pi i / N).
struct PatternShape {
    int length = 1;  // N
    Real mean = 0;   // mu
    Real amplitude = 0;
};

struct SweepFactor {
    Input input;                // a real or whole-number input
    std::vector<Real> levels;   // in the order swept
};

// More design points than this are refused before anything is checked or run: a sweep keeps
// a row of every point (some hundreds of bytes each) and checks every point's bounds first.
inline constexpr std::size_t kMaxSweepPoints = 1'000'000;

struct SweepDesign {
    Scenario base;                         // every input that is not swept
    std::optional<PatternShape> generated; // the base's pattern came from this shape
    std::vector<SweepFactor> factors;      // the first varies slowest
    std::vector<int> policies;             // PolicyCodes, in the order of the rows
    bool optimize = false;
    std::size_t maxPoints = kMaxSweepPoints;  // a caller that means a larger design sets more
};

// One row: a design point (a level per factor) and a policy; its result has the precision of
// its figures and no net-stock distribution.
struct SweepRow {
    std::vector<Real> levels;
    int policy = 0;
    Real safetyStock = 0;     // the scenario's, or the one Optimize reports
    Real runSafetyStock = 0;  // the one its run was made with (differs for (s,S) optimized)
    LongRunResult result;
};

// A level as messages and captions show it: up to six decimals, no trailing zeros.
std::string LevelText(Real level);

// The scenario of one design point.
Scenario DesignPoint(const SweepDesign& design, const std::vector<Real>& levels);

// The notes on the demand of the rows' points (core/DemandWarnings.h): of each kind, that of
// the first point that has one.
std::vector<std::string> SweepDemandNotes(const SweepDesign& design, const std::vector<SweepRow>& rows);

// The design's points, after checking its factors (the errors above).
std::size_t SweepPointCount(const SweepDesign& design);

// The points of part K of a split into M (points are numbered from 0 in design order): M
// consecutive blocks, part K from floor((K - 1) P / M) up to, not including, floor(K P / M).
struct PointRange {
    std::size_t first = 0, end = 0;
};
PointRange PointsOfPart(std::size_t points, PartOfSplit part);

// Every row, the points in design order and the policies in the order asked within each;
// with `part`, the rows of that part's points only (every point's bounds are still checked,
// so each part fails as the whole sweep would before running anything).
std::vector<SweepRow> Sweep(const SweepDesign& design, int jobs, CommandProgress* progress = nullptr,
                            std::optional<PartOfSplit> part = std::nullopt);
