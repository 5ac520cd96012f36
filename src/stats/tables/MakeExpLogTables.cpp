// Writes src/stats/ExpLogTables.h: the constants and tables of the extended e^x and ln x.
// Every value is computed with MPFR at 256 bits and rounded to nearest once, so the
// file depends on nothing but this program. Usage: make_exp_log_tables > ExpLogTables.h
// (a test regenerates it and compares with the file in the tree).

#include <cstdio>

#include <mpfr.h>

namespace {

constexpr mpfr_prec_t kWork = 256;

struct Big {
    mpfr_t v;
    Big() { mpfr_init2(v, kWork); }
    ~Big() { mpfr_clear(v); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
};

// v rounded to `bits` significant bits, as a long double.
long double Rounded(const mpfr_t v, mpfr_prec_t bits)
{
    mpfr_t r;
    mpfr_init2(r, bits);
    mpfr_set(r, v, MPFR_RNDN);
    const long double x = mpfr_get_ld(r, MPFR_RNDN);
    mpfr_clear(r);
    return x;
}

// v - x into v (exact at the working precision).
void Subtract(mpfr_t v, long double x)
{
    Big b;
    mpfr_set_ld(b.v, x, MPFR_RNDN);
    mpfr_sub(v, v, b.v, MPFR_RNDN);
}

// Constants are doubles where 53 bits suffice: the x87 loads a double in one fast
// instruction, an extended value only in a slow one.
void PrintConstant(const char* name, double x, const char* why)
{
    if (why[0] != '\0')
        std::printf("// %s\n", why);
    std::printf("inline constexpr double %s = %a;\n", name, x);
}

void PrintExpConstants()
{
    Big step;  // ln 2 / 256
    mpfr_const_log2(step.v, MPFR_RNDN);
    mpfr_div_ui(step.v, step.v, 256, MPFR_RNDN);
    Big inverse;
    mpfr_ui_div(inverse.v, 1, step.v, MPFR_RNDN);
    PrintConstant("kExpStepsPerUnit", static_cast<double>(Rounded(inverse.v, 53)), "256 / ln 2 (k need only be within one of the nearest integer)");
    const long double l1 = Rounded(step.v, 40);
    Subtract(step.v, l1);
    const long double l2 = Rounded(step.v, 40);
    Subtract(step.v, l2);
    const long double l3 = Rounded(step.v, 53);
    PrintConstant("kExpStep1", static_cast<double>(l1),
                  "ln 2 / 256 = step1 + step2 + step3 to 2^-145; step1 and step2 have 40 bits, so k * step is exact for |k| < 2^24");
    PrintConstant("kExpStep2", static_cast<double>(l2), "");
    PrintConstant("kExpStep3", static_cast<double>(l3), "");
}

void PrintLogConstants()
{
    Big ln2;
    mpfr_const_log2(ln2.v, MPFR_RNDN);
    const long double hi = Rounded(ln2.v, 48);
    Subtract(ln2.v, hi);
    PrintConstant("kLn2Hi", static_cast<double>(hi), "ln 2 = hi + lo to 2^-102; hi has 48 bits, so e * hi is exact for |e| < 2^16");
    PrintConstant("kLn2Lo", static_cast<double>(Rounded(ln2.v, 53)), "");
}

void PrintExpTable()
{
    std::printf("\n// 2^(j/256) = hi + lo to 2^-117, j = 0..255.\n");
    std::printf("inline constexpr ExpTableEntry kExpTable[kExpTableSize] = {\n");
    for (int j = 0; j < 256; ++j) {
        Big t;
        mpfr_set_ui(t.v, j, MPFR_RNDN);
        mpfr_div_ui(t.v, t.v, 256, MPFR_RNDN);
        mpfr_exp2(t.v, t.v, MPFR_RNDN);
        const long double hi = Rounded(t.v, 64);
        Subtract(t.v, hi);
        std::printf("    {%LaL, %a},\n", hi, static_cast<double>(Rounded(t.v, 53)));
    }
    std::printf("};\n");
}

// Interval i of the significand m in [1, 2) is [1 + i/512, 1 + (i+1)/512). From index
// kLogHalfFrom on, m/2 (in [0.707, 1)) is used with the exponent raised by one, so
// that every reduced argument lies near 1. c is 1/(midpoint) rounded to 24 bits, except
// for the two intervals that hold 1 itself, where c = 1 keeps u = m c - 1 exact and
// ln x free of cancellation near x = 1. The table holds scale = c (or c/2 applied to m)
// and -ln c as hi + lo, with ln x = (e + shift) ln 2 - ln c + ln(1 + u), u = m scale - 1.
void PrintLogTable()
{
    constexpr int kHalfFrom = 212;  // 1 + 212/512 = 1.4140625 just below sqrt(2)
    std::printf("\ninline constexpr int kLogHalfFrom = %d;\n", kHalfFrom);
    std::printf("\n// Per interval of the significand: c, -ln c = minusLnHi + minusLnLo, and the\n"
                "// exponent shift (1 where m/2 is reduced); scale = c / 2^shift multiplies m.\n");
    std::printf("inline constexpr LogTableEntry kLogTable[kLogTableSize] = {\n");
    for (int i = 0; i < 512; ++i) {
        const int shift = i >= kHalfFrom ? 1 : 0;
        Big c;
        if (i == 0 || i == 511) {
            mpfr_set_ui(c.v, 1, MPFR_RNDN);
        } else {
            mpfr_set_d(c.v, 1.0 + (i + 0.5) / 512.0, MPFR_RNDN);  // exact
            mpfr_div_2ui(c.v, c.v, shift, MPFR_RNDN);
            mpfr_ui_div(c.v, 1, c.v, MPFR_RNDN);
            mpfr_prec_round(c.v, 24, MPFR_RNDN);
        }
        Big scale;
        mpfr_div_2ui(scale.v, c.v, shift, MPFR_RNDN);
        const float cf = mpfr_get_flt(scale.v, MPFR_RNDN);  // exact: 24 bits
        Big minusLn;
        mpfr_set(minusLn.v, c.v, MPFR_RNDN);
        mpfr_log(minusLn.v, minusLn.v, MPFR_RNDN);
        mpfr_neg(minusLn.v, minusLn.v, MPFR_RNDN);
        if (mpfr_zero_p(minusLn.v))
            mpfr_set_zero(minusLn.v, 1);  // -ln 1 = +0
        const long double hi = Rounded(minusLn.v, 64);
        Subtract(minusLn.v, hi);
        const double lo = static_cast<double>(Rounded(minusLn.v, 53));
        std::printf("    {%LaL, %a, %af, %d},\n", hi, lo, static_cast<double>(cf), shift);
    }
    std::printf("};\n");
}

}  // namespace

int main()
{
    std::printf("#pragma once\n"
                "// Generated by src/stats/tables/MakeExpLogTables.cpp (MPFR, 256 bits, each value\n"
                "// rounded to nearest once). Do not edit: regenerate.\n\n");
    std::printf("struct ExpTableEntry {\n    long double hi;\n    double lo;\n};\n\n");
    std::printf("struct LogTableEntry {\n    long double minusLnHi;\n    double minusLnLo;\n"
                "    float scale;\n    int exponentShift;\n};\n\n");
    std::printf("inline constexpr int kExpTableSize = 256;\ninline constexpr int kLogTableSize = 512;\n\n");
    PrintExpConstants();
    PrintLogConstants();
    PrintExpTable();
    PrintLogTable();
    return 0;
}
