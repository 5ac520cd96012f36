// The exact gamma quantiles against MPFR: the quantile solved at 256 bits by Newton's
// method on MPFR's incomplete gamma function, started from the value under test.
#include "stats/GammaQuantile.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

#include "stats/Mrg32k3a.h"

namespace {

class QuantileOracle {
public:
    QuantileOracle()
    {
        mpfr_inits2(kBits, a_, q_, x_, value_, density_, t_, static_cast<mpfr_ptr>(nullptr));
    }
    ~QuantileOracle() { mpfr_clears(a_, q_, x_, value_, density_, t_, static_cast<mpfr_ptr>(nullptr)); }
    QuantileOracle(const QuantileOracle&) = delete;
    QuantileOracle& operator=(const QuantileOracle&) = delete;

    // |x - exact quantile| in units in the last place of the exact quantile (2^-63 of its
    // binade).
    Real ErrorInUlps(Real q, Real a, Real x)
    {
        mpfr_set_ld(a_, a, MPFR_RNDN);
        mpfr_set_ld(q_, q, MPFR_RNDN);
        Solve(x);
        mpfr_set_ld(t_, x, MPFR_RNDN);
        mpfr_sub(t_, t_, x_, MPFR_RNDN);
        mpfr_abs(t_, t_, MPFR_RNDN);
        const long exponent = mpfr_get_exp(x_) - 1;  // x_ = m 2^exponent, 1 <= m < 2
        mpfr_mul_2si(t_, t_, 63 - exponent, MPFR_RNDN);
        return mpfr_get_ld(t_, MPFR_RNDN);
    }

private:
    static constexpr mpfr_prec_t kBits = 256;

    // Q(a, x) - q into value_, the density into density_.
    void Residual()
    {
        mpfr_gamma_inc(value_, a_, x_, MPFR_RNDN);
        mpfr_gamma(t_, a_, MPFR_RNDN);
        mpfr_div(value_, value_, t_, MPFR_RNDN);
        mpfr_sub(value_, value_, q_, MPFR_RNDN);
        // x^(a-1) e^-x / Gamma(a)
        mpfr_log(density_, x_, MPFR_RNDN);
        mpfr_sub_ui(t_, a_, 1, MPFR_RNDN);
        mpfr_mul(density_, density_, t_, MPFR_RNDN);
        mpfr_sub(density_, density_, x_, MPFR_RNDN);
        mpfr_lngamma(t_, a_, MPFR_RNDN);
        mpfr_sub(density_, density_, t_, MPFR_RNDN);
        mpfr_exp(density_, density_, MPFR_RNDN);
    }

    void Solve(Real start)
    {
        mpfr_set_ld(x_, start, MPFR_RNDN);
        for (int i = 0; i < 12; ++i) {
            Residual();
            mpfr_div(t_, value_, density_, MPFR_RNDN);  // Q falls: x += (Q - q) / f
            mpfr_add(x_, x_, t_, MPFR_RNDN);
        }
    }

    mpfr_t a_, q_, x_, value_, density_, t_;
};

constexpr Real kShapes[] = {0.05L, 0.1L, 0.25L, 0.5L, 1, 2, 4, 10, 30, 100, 1000, 10000};
constexpr Real kProbabilities[] = {1e-10L, 1e-6L, 1e-3L, 0.01L, 0.1L, 0.3L, 0.5L, 0.7L,
                                   0.9L, 0.99L, 0.999L, 1 - 1e-6L, 1 - 1e-10L};

std::string Case(Real q, Real a)
{
    return "q " + std::to_string(static_cast<double>(q)) + " a " + std::to_string(static_cast<double>(a));
}

TEST(GammaQuantile, WithinItsBoundOnAGridOfShapesAndProbabilities)
{
    QuantileOracle oracle;
    Real worst = 0;
    for (const Real a : kShapes)
        for (const Real q : kProbabilities) {
            const Real x = GammaUpperQuantileExact(q, a);
            const Real ulps = oracle.ErrorInUlps(q, a, x);
            EXPECT_LE(ulps, kGammaQuantileUlps) << Case(q, a);
            worst = std::max(worst, ulps);
        }
    RecordProperty("worst_ulps", std::to_string(static_cast<double>(worst)));
    std::printf("worst error on the grid: %.3Lf ulps\n", worst);
}

// Uniforms as runs draw them, at shapes between the grid's.
TEST(GammaQuantile, WithinItsBoundAtDrawnUniforms)
{
    QuantileOracle oracle;
    Mrg32k3aState state = kMrgDefaultSeed;
    Real worst = 0;
    for (int i = 0; i < 400; ++i) {
        const Real a = 0.05L * std::pow(2.0L, 17.6L * NextMrgUniform(state));  // 0.05 .. 10^4
        const Real q = NextMrgUniform(state);
        const Real ulps = oracle.ErrorInUlps(q, a, GammaUpperQuantileExact(q, a));
        EXPECT_LE(ulps, kGammaQuantileUlps) << Case(q, a);
        worst = std::max(worst, ulps);
    }
    std::printf("worst error at drawn uniforms: %.3Lf ulps\n", worst);
}

TEST(GammaQuantile, EdgesOfTheProbabilities)
{
    EXPECT_EQ(GammaUpperQuantileExact(1, 3), 0);
    // Shape 1 is the exponential: x = -ln q, checked where ln is exact enough by hand.
    EXPECT_NEAR(GammaUpperQuantileExact(0.5L, 1), 0.693147180559945309417L, 1e-18L);
    // A quantile below the extended range is 0, quietly (no fault the engine would raise).
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(GammaUpperQuantileExact(1 - 1e-10L, 1e-4L), 0);
    EXPECT_EQ(GammaUpperQuantileExact(0.3L, 1e-30L), 0);
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW));
}

// The normal quantile from the gamma of shape 1/2: symmetric, 0 at 1/2, and the known
// values of the standard normal's tail.
TEST(GammaQuantile, NormalQuantile)
{
    EXPECT_EQ(NormalUpperQuantileExact(0.5L), 0);
    EXPECT_NEAR(NormalUpperQuantileExact(0.025L), 1.959963984540054L, 1e-15L);
    EXPECT_NEAR(NormalUpperQuantileExact(1e-10L), 6.361340902404056L, 1e-14L);
    EXPECT_EQ(NormalUpperQuantileExact(0.75L), -NormalUpperQuantileExact(0.25L));
}

}  // namespace
