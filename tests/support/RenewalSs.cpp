#include "tests/support/RenewalSs.h"

#include <mpfr.h>

#include <cmath>
#include <functional>

namespace {

// P(a, x): the gamma distribution function of shape a at x (scale 1), 0 for x <= 0.
double GammaP(double a, double x)
{
    if (x <= 0)
        return 0;
    mpfr_t shape, at, upper, whole;
    mpfr_inits2(128, shape, at, upper, whole, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(shape, a, MPFR_RNDN);
    mpfr_set_d(at, x, MPFR_RNDN);
    mpfr_gamma_inc(upper, shape, at, MPFR_RNDN);
    mpfr_gamma(whole, shape, MPFR_RNDN);
    mpfr_div(upper, upper, whole, MPFR_RNDN);
    const double p = 1 - mpfr_get_d(upper, MPFR_RNDN);
    mpfr_clears(shape, at, upper, whole, static_cast<mpfr_ptr>(nullptr));
    return p;
}

double GammaDensity(double a, double x)
{
    return x <= 0 ? 0 : std::exp((a - 1) * std::log(x) - x - std::lgamma(a));
}

// The n-fold sums of demands (shape k, scale 1) added over n >= 1 until they no longer count.
double SumOverRenewals(double k, double x, const std::function<double(double, double)>& f)
{
    double total = 0;
    for (int n = 1;; ++n) {
        const double term = f(n * k, x);
        total += term;
        if (n * k > x + 10 * std::sqrt(n * k) + 10 && term < 1e-17)
            return total;
    }
}

}  // namespace

SsTheory SsRenewalTheory(double mean, double sd, int leadTime, double s, double S, double A, double h, double p)
{
    const double k = (mean / sd) * (mean / sd), theta = sd * sd / mean;  // a period's demand
    const double K = (leadTime + 1) * k;                                 // L + 1 periods'
    const double spread = (S - s) / theta;                               // in units of theta
    const double cycle = 1 + SumOverRenewals(k, spread, GammaP);

    // Sums over the law of y = Y / theta, times the cycle: the atom at S, then Simpson's rule
    // over Y = S - theta u, 0 < u < spread, weighted by the renewal density.
    double served = 0, shortOf = 0, position = 0;  // of P(G <= y), (y - G)+ / theta, and y
    auto add = [&](double y, double weight) {
        const double below = GammaP(K, y);
        served += weight * below;
        shortOf += weight * (y <= 0 ? 0 : y * below - K * GammaP(K + 1, y));
        position += weight * y;
    };
    add(S / theta, 1);
    const int intervals = 2000;
    const double step = spread / intervals;
    for (int i = 0; i <= intervals; ++i) {
        const double u = i * step;
        const double simpson = (i == 0 || i == intervals ? 1 : i % 2 ? 4 : 2) * step / 3;
        add(S / theta - u, simpson * SumOverRenewals(k, u, GammaDensity));
    }

    SsTheory t{};
    t.nonStockoutProbability = served / cycle;
    t.holdingCost = h * theta * shortOf / cycle;
    // (G - y)+ = G - y + (y - G)+, and E G = K theta.
    t.penaltyCost = p * theta * (K - position / cycle + shortOf / cycle);
    t.orderCost = A / cycle;
    t.totalCost = t.holdingCost + t.penaltyCost + t.orderCost;
    t.meanOrderQuantity = mean * cycle;
    return t;
}
