#pragma once
// The core's results as Python values: every figure a numpy.longdouble (the extended value,
// every bit kept), every series a numpy array.

#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "core/Deterministic.h"
#include "core/Results.h"
#include "model/Scenario.h"

pybind11::object Extended(Real x);
pybind11::array_t<Real> ExtendedArray(const std::vector<Real>& values);

// nonstockout_probability, total_cost, holding_cost, penalty_cost, order_cost,
// mean_order_quantity (NaN without orders), reorder_level and order_up_to_level (None but
// for (s,S)), levels and counts (the net-stock distribution); with the run's precision,
// half_widths (the 95 % half-width of each of the six figures by name, None when the run
// has too few batches), batches and batch_periods.
pybind11::dict LongRunDict(const LongRunResult& r);
pybind11::dict EvaluationDict(const Evaluation& e);
pybind11::dict PlanDict(const InstancePlan& plan);

// The inputs of a run that a row of a frame holds (policy by its torix-cli name,
// safety_stock, A, h, p, L, T, sigma, N and spread), by their keywords: reals as
// numpy.longdouble, whole numbers as int.
pybind11::dict RowInputsDict(const Scenario& s);

// Every keyword argument of run() that gives the scenario's run again: the row's inputs, the
// pattern (a list of numpy.longdouble), run_length, rng, demand and unmet.
pybind11::dict InputsDict(const Scenario& s);

// The figures' names of core/Figures.h, in its order: code, caption, unit, definition and
// whether the figure has a half-width.
pybind11::list FigureRows();
