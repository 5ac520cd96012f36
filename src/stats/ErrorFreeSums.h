#pragma once
// Error-free transformations in extended precision (64-bit significand, round to
// nearest): a sum or product returned as its rounded value plus the exact rounding
// error. They hold whenever no intermediate overflows or underflows, which their
// callers in this module guarantee by the ranges they work in.

struct ExtendedPair {
    long double hi;
    long double lo;  // hi + lo is the exact value
};

// a + b when the exponent of a is at least that of b (e.g. |a| >= |b|).
inline ExtendedPair FastTwoSum(long double a, long double b)
{
    const long double s = a + b;
    return {s, b - (s - a)};
}

// a + b in any order of magnitude.
inline ExtendedPair TwoSum(long double a, long double b)
{
    const long double s = a + b;
    const long double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp's split into two halves of at most 32 significant bits each.
inline ExtendedPair Split(long double a)
{
    constexpr long double kSplitter = 4294967297.0L;  // 2^32 + 1
    const long double g = kSplitter * a;
    const long double hi = g - (g - a);
    return {hi, a - hi};
}

// Dekker's product: a * b exactly, from the halves of both factors.
inline ExtendedPair TwoProduct(long double a, long double b)
{
    const long double p = a * b;
    const ExtendedPair x = Split(a);
    const ExtendedPair y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}
