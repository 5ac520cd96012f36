#pragma once
// An extended number written out with every bit, for scripts that must get back what was
// computed: its exact decimal expansion (every binary number has a finite one) and its
// hexadecimal form. Both read back to the same bits with strtold, numpy.longdouble or
// torix-cli's own number reading; neither depends on the locale.

#include <string>

#include "model/ModelTypes.h"

// "334.88302734375", "-0.5", "1.0000000000000000001e-4000": plain digits when the point falls
// within 60 digits of them, else one digit, the point, the rest and "e" with the power of ten.
// "nan", "inf" and "-inf" for the values that are no number.
std::string ExactDecimal(Real x);

// "0x1.4f0ep+8" style, the significand's 64 bits in hexadecimal with the leading one before the
// point and trailing zeros dropped: "0x1p+0", "-0x1.8p-1", "0x0p+0"; "nan", "inf", "-inf".
std::string ExactHex(Real x);
