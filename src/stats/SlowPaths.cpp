// The exact decision when the fast pair cannot round: MPFR evaluates e^x, ln x or
// sin x correctly rounded to 64 bits within the extended exponent range, subnormals
// included, and the result converts to long double without a second rounding.

#include <cfenv>
#include <limits>

#include <mpfr.h>

#include "stats/CorrectlyRounded.h"
#include "stats/CorrectlyRoundedSin.h"

namespace {

// The extended format as MPFR counts exponents (values 0.1b x 2^e): the least
// subnormal is 0.1b x 2^-16444, the largest value below 0.1b x 2^16385.
constexpr mpfr_exp_t kExtendedEmin = -16444;
constexpr mpfr_exp_t kExtendedEmax = 16384;

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Real Evaluate(MpfrFunction f, Real x)
{
    // Reading x may raise the FPU's flags (mpfr_set_ld scales the largest values up),
    // which is no fault of the function: the caller's flags are put back.
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    // The exponent range is MPFR's per-thread setting: narrowed for this call only.
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
    mpfr_t arg;
    mpfr_t result;
    mpfr_init2(arg, 64);
    mpfr_init2(result, 64);
    mpfr_set_ld(arg, x, MPFR_RNDN);  // exact: 64-bit significand
    const int inexact = f(result, arg, MPFR_RNDN);
    mpfr_subnormalize(result, inexact, MPFR_RNDN);
    const Real y = mpfr_get_ld(result, MPFR_RNDN);
    mpfr_clear(arg);
    mpfr_clear(result);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    // MPFR keeps constants it worked out (ln 2, pi) per thread, and a thread that ends (a
    // worker of a file command) would leave them behind: none are kept.
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    return y;
}

}  // namespace

Real ExpSlowPath(Real x)
{
    const Real y = Evaluate(mpfr_exp, x);
    if (y > std::numeric_limits<Real>::max())
        return x * std::numeric_limits<Real>::max();  // raise the overflow MPFR only reported
    return y;
}

Real LogSlowPath(Real x)
{
    return Evaluate(mpfr_log, x);
}

Real SinSlowPath(Real x)
{
    return Evaluate(mpfr_sin, x);
}
