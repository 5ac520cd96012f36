#pragma once
// The numerical chain behind the inversion of the gamma distribution. These are fixed
// approximations: the values they return, to the last digit, are the required results.
// Each is evaluated exactly as written in its source: sums left to right, Horner forms
// nested, a power as a product (t*t) multiplied by its coefficient.

#include "model/ModelTypes.h"

// e^x (correctly rounded); 0 below -10000 and 1e4000 above 10000.
Real SafeExp(Real x);

// Complementary error function (Abramowitz and Stegun 7.1.26 below 2, a rational
// asymptotic form from 2 on, reflected for negative x).
Real Erfc(Real x);

// z with upper-tail standard normal probability p (Abramowitz and Stegun 26.2.23),
// the same formula for every p in (0, 1).
Real NormalUpperQuantile(Real p);

// One Halley step on Erfc(x) = y from a start value.
Real InverseErfc(Real y);

// lambda with lambda - 1 - ln(lambda) = z^2 (branch lambda > 1 for z > 0); lm1
// receives lambda - 1.
Real SolveLambda(Real z, Real& lm1);

// x with Q(a, x) = q (Temme's uniform asymptotic inversion of the upper regularized
// incomplete gamma function).
Real GammaUpperQuantile(Real q, Real a);
