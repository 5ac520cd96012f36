#pragma once
// The exact references for e^x, ln x and sin x: MPFR's correctly rounded result at 64 bits,
// in the extended exponent range (subnormals rounded once, on their own grid), and
// its distance from an approximation in units in the last place.

#include <mpfr.h>

#include <cmath>

#include "model/ModelState.h"

class MpfrOracle {
public:
    MpfrOracle()
    {
        mpfr_inits2(64, arg_, value_, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(wide_, 192);
    }
    ~MpfrOracle() { mpfr_clears(arg_, value_, wide_, static_cast<mpfr_ptr>(nullptr)); }
    MpfrOracle(const MpfrOracle&) = delete;
    MpfrOracle& operator=(const MpfrOracle&) = delete;

    Real Exp(Real x) { return Rounded(mpfr_exp, x); }
    Real Log(Real x) { return Rounded(mpfr_log, x); }
    Real Sin(Real x) { return Rounded(mpfr_sin, x); }

    // |(hi + lo) 2^exponent - f(x)| in units in the last place of f(x) (2^-63 of its
    // binade), f evaluated to 192 bits.
    Real ExpErrorInUlps(Real x, Real hi, Real lo, int exponent) { return ErrorInUlps(mpfr_exp, x, hi, lo, exponent); }
    Real LogErrorInUlps(Real x, Real hi, Real lo, int exponent) { return ErrorInUlps(mpfr_log, x, hi, lo, exponent); }
    Real SinErrorInUlps(Real x, Real hi, Real lo, int exponent) { return ErrorInUlps(mpfr_sin, x, hi, lo, exponent); }

private:
    using Function = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

    Real Rounded(Function f, Real x)
    {
        const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        mpfr_set_ld(arg_, x, MPFR_RNDN);
        mpfr_subnormalize(value_, f(value_, arg_, MPFR_RNDN), MPFR_RNDN);
        const Real y = mpfr_get_ld(value_, MPFR_RNDN);
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
        return y;
    }

    Real ErrorInUlps(Function f, Real x, Real hi, Real lo, int exponent)
    {
        mpfr_set_ld(arg_, x, MPFR_RNDN);
        f(wide_, arg_, MPFR_RNDN);
        const long binade = mpfr_get_exp(wide_);  // wide_ in [2^(binade-1), 2^binade)
        mpfr_t sum, part;
        mpfr_inits2(256, sum, part, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_ld(sum, hi, MPFR_RNDN);
        mpfr_set_ld(part, lo, MPFR_RNDN);
        mpfr_add(sum, sum, part, MPFR_RNDN);  // exact at 256 bits
        mpfr_mul_2si(sum, sum, exponent, MPFR_RNDN);
        mpfr_sub(sum, sum, wide_, MPFR_RNDN);
        mpfr_mul_2si(sum, sum, 64 - binade, MPFR_RNDN);
        const Real ulps = std::fabs(mpfr_get_ld(sum, MPFR_RNDN));
        mpfr_clears(sum, part, static_cast<mpfr_ptr>(nullptr));
        return ulps;
    }

    mpfr_t arg_;
    mpfr_t value_;
    mpfr_t wide_;
};
