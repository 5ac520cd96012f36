#pragma once
// Comparison against a reference value given as printed text: the computed value must
// round to the printed digits, i.e. lie within half a unit of the last printed digit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "model/ModelState.h"

// Half a unit in the last digit of a decimal such as "0.15729931" or "2.20904971e-5".
inline Real HalfUnitOfLastDigit(const char* printed)
{
    const char* e = std::strpbrk(printed, "eE");
    const char* end = e ? e : printed + std::strlen(printed);
    const char* point = std::strchr(printed, '.');
    int decimals = 0;
    if (point && point < end)
        decimals = static_cast<int>(end - point - 1);
    const int exponent = e ? std::atoi(e + 1) : 0;
    return 0.5L * std::pow(10.0L, static_cast<Real>(exponent - decimals));
}

inline testing::AssertionResult MatchesPrinted(Real actual, const char* printed)
{
    const Real expected = std::strtold(printed, nullptr);
    const Real tolerance = HalfUnitOfLastDigit(printed);
    if (std::fabs(actual - expected) <= tolerance)
        return testing::AssertionSuccess();
    char text[64];
    std::snprintf(text, sizeof text, "%.15Lg", actual);
    return testing::AssertionFailure() << "got " << text << ", expected " << printed;
}
