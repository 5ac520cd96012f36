#pragma once
// The Student t factor of a two-sided 95 % confidence interval, alone or as one of several
// made at once.

#include "model/ModelTypes.h"

// The 0.975 quantile of Student's t distribution with `degrees` degrees of freedom
// (degrees >= 1; std::invalid_argument otherwise).
//  - 1 .. kStudentTTableDegrees (100): the generated table StudentTTable.h, each value
//    the exact quantile rounded to nearest once;
//  - above: the expansion in 1/n about the normal quantile z = 1.959963984540054
//    (Abramowitz and Stegun 26.7.5, terms to n^-4), relative error below 1e-9 there.
Real StudentT975(int degrees);

// The factor of each of `comparisons` two-sided intervals made at once with a joint level of
// at least 95 % (Bonferroni: each at 1 - 0.05/comparisons), the 1 - 0.025/comparisons
// quantile: StudentT975 for one comparison; for 2..kStudentTTableComparisons (5) the
// generated table, degrees 1..kStudentTTableDegrees (100). std::invalid_argument outside.
Real StudentTSimultaneous95(int degrees, int comparisons);
