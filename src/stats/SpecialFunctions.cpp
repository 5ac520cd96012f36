/*
 * Inverts the upper gamma tail in a chain of closed approximations with no loops.
 * GammaUpperQuantile turns q into a normal-like deviate through InverseErfc, corrects it for a,
 * and lets SolveLambda map it to a multiple of a. InverseErfc starts from NormalUpperQuantile and
 * corrects once against Erfc.
 */
#include "stats/SpecialFunctions.h"

#include "stats/CorrectlyRounded.h"

#include <cmath>

namespace {

const Real kPi = 3.141592653589793238462643383279502884L;

}  // namespace

Real SafeExp(Real x)
{
    if (x < -10000)
        return 0;
    if (x > 10000)
        return 1e4000L;  // stands in for infinity without raising overflow
    return CorrectlyRoundedExp(x);
}

Real Erfc(Real x)
{
    // -x is positive, so the recursion goes one level deep.
    if (x < 0)
        return 2 - Erfc(-x);
    if (x < 2) {
        const Real t = 1 / (1 + 0.3275911L * x);
        return t * (0.254829592L +
                    t * (-0.284496736L + t * (1.421413741L + t * (-1.453152027L + t * 1.061405429L)))) *
               SafeExp(-(x * x));
    }
    const Real b = x * x;
    const Real p = 32 * (b * b * b * b * b) + 864 * (b * b * b * b) + 7504 * (b * b * b) +
                   24360 * (b * b) + 25290 * b + 3840;
    const Real q = 32 * (b * b * b * b * b) + 880 * (b * b * b * b) + 7920 * (b * b * b) +
                   27720 * (b * b) + 34650 * b + 10395;
    return p / q * SafeExp(-b) / std::sqrt(kPi) / x;
}

Real NormalUpperQuantile(Real p)
{
    // Deliberately not reflected about 1/2: above it the result goes negative and
    // levels off near -2.515517, and InverseErfc's start value is exactly that.
    const Real t = std::sqrt(-2 * CorrectlyRoundedLog(p));
    return t - (2.515517L + 0.802853L * t + 0.010328L * (t * t)) /
                   (1 + 1.432788L * t + 0.189269L * (t * t) + 0.001308L * (t * t * t));
}

Real InverseErfc(Real y)
{
    // Erfc(x) is twice the normal upper tail at x * sqrt(2), hence y / 2 going in and the factor
    // 1/sqrt(2) coming out.
    const Real x0 = NormalUpperQuantile(y / 2) * 0.70710678L;
    const Real f = Erfc(x0) - y;
    const Real d = -(2 / std::sqrt(kPi)) * SafeExp(-(x0 * x0));
    // d is the slope of Erfc at x0. Its second derivative is -2 * x0 * d, which reduces Halley's
    // denominator to d + x0 * f.
    return x0 - f / (d + x0 * f);
}

Real SolveLambda(Real z, Real& lm1)
{
    if (z < -10) {
        lm1 = -1;
        return 0;
    }
    // Must return early: the correction below divides by lm1.
    if (z == 0) {
        lm1 = 0;
        return 1;
    }
    const Real s = z * z;
    const Real eta = std::sqrt(2.0L) * z;
    Real lambda;
    if (eta > 2) {
        const Real r = 1 + s;
        const Real l = CorrectlyRoundedLog(r);
        const Real c = 1 / l;
        const Real w = l / r;
        lm1 = s + l + w * (1 + w * ((c - 0.5L) + w * (1.0L / 3 + c * (c - 1.5L))));
        lambda = lm1 + 1;
    } else if (eta > -1.5L) {
        // Series about lambda = 1; forming lm1 first spares it the cancellation of lambda - 1.
        lm1 = eta * (1 + eta * (1.0L / 3 + eta * (1.0L / 36 + eta * (-1.0L / 270 +
                                                                   eta * (1.0L / 4320 + eta / 17010)))));
        lambda = lm1 + 1;
    } else {
        // For small lambda, solves lambda * e^-lambda = r by its power series in r.
        const Real r = SafeExp(-s - 1);
        lambda = r * (1 + r * (1 + r * (1.5L + r * (8.0L / 3 + 125 * r / 24))));
        lm1 = lambda - 1;
    }
    const Real f = (lambda - 1) - CorrectlyRoundedLog(lambda) - s;
    if (std::fabs(f) <= 1e-8L)
        return lambda;
    // g is the Newton step, as the residual's slope is lm1 / lambda; d refines it, and both
    // outputs drop by d to stay in step.
    const Real g = f * lambda / lm1;
    const Real k = g / lambda / lm1;
    const Real d = g * (1 - k * (4 * lambda - 1) / 6) / (1 - k * (2 * lambda + 1) / 3);
    lm1 = lm1 - d;
    lambda = lambda - d;
    return lambda;
}

Real GammaUpperQuantile(Real q, Real a)
{
    // A narrow band around the median takes the asymptotic median directly.
    if (std::fabs(2 * q - 1) < 1e-5L)
        return (a - 1.0L / 3) + (8.0L / 405 + (184.0L / 25515) / a) / a;

    const Real eta0 = InverseErfc(2 * q) / std::sqrt(a / 2);
    Real e1;
    Real e2;
    // The closed forms in the other branch divide by eta0, so polynomials serve near 0.
    if (std::fabs(eta0) < 1) {
        e1 = -0.3333333333L + 0.02777777778L * eta0 + 0.0006172839506L * (eta0 * eta0) -
             0.001080246914L * (eta0 * eta0 * eta0) + 0.0002755731922L * (eta0 * eta0 * eta0 * eta0);
        e2 = -0.01728395062L - 0.002700617284L * eta0 + 0.002611209093L * (eta0 * eta0) -
             0.0007520766651L * (eta0 * eta0 * eta0) + 0.00006229995428L * (eta0 * eta0 * eta0 * eta0);
    } else {
        Real lm0;
        const Real lambda0 = SolveLambda(eta0 / std::sqrt(2.0L), lm0);
        const Real f = eta0 / lm0;
        e1 = CorrectlyRoundedLog(f) / eta0;
        const Real b = f * (1 - f * f - eta0 * f) / eta0;
        // lambda0/lm0^2 is taken in this grouping; the last digits depend on it.
        const Real c = -e1 / eta0 + 1 / (eta0 * eta0) - (lambda0 * eta0 / lm0) / (lm0 * eta0);
        e2 = -(f + 6 * (e1 * e1) * f - 12 * c * f - 12 * b * e1) / (12 * f * eta0);
    }
    const Real eta = eta0 + (e1 + e2 / a) / a;
    Real lm1;
    // SolveLambda takes z with z^2 = eta^2 / 2. A q below 1/2, say 0.025, gives a positive eta0.
    return a * SolveLambda(eta / std::sqrt(2.0L), lm1);
}
