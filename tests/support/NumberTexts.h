#pragma once
// Number texts and what they read as. Field texts, grid cells and the tokens of input
// files share one grammar, so every reader of numbers is checked against these tables;
// the readers differ only where their inputs do (a token ends at a separator, and the
// end of a file reads as 0).

#include <limits>

struct RealText {
    const char* text;
    bool isNumber;
    long double value;  // 0 when it is no number
};

// 1e-4900 and 1e-40 are normal; their product is rounded once, into the subnormal range,
// where the 64-bit errors of the factors do not show.
inline const RealText kRealTexts[] = {
    {"12", true, 12},
    {"   12", true, 12},
    {"12  ", true, 12},
    {"\t12\t", true, 12},
    {"-3.25", true, -3.25L},
    {"+4", true, 4},
    {"007", true, 7},
    {"1e3", true, 1000},
    {"2.5E-1", true, 0.25L},
    {".5E2", true, 50},
    {".5", true, 0.5L},
    {"5.", true, 5},
    {"0", true, 0},
    {"1e-5000", true, 0},   // rounds to zero
    {"1e-4940", true, 1e-4900L * 1e-40L},
    {"-1e-4940", true, -(1e-4900L * 1e-40L)},
    {"  0.00001e-4935 ", true, 1e-4900L * 1e-40L},
    {"3.6451995318824746025e-4951", true, std::numeric_limits<long double>::denorm_min()},
    {"4e-4951", true, std::numeric_limits<long double>::denorm_min()},        // 1.10 of the least
    {"5.5e-4951", true, 2 * std::numeric_limits<long double>::denorm_min()},  // 1.51 of it
    {"1.8e-4951", true, 0},                                                   // 0.49 of it
    {"3.3621031431120935063e-4932", true, std::numeric_limits<long double>::min()},
    {"", false, 0},         // an empty text is not a number
    {"   ", false, 0},
    {"12abc", false, 0},
    {"1,5", false, 0},
    {"abc", false, 0},
    {"W_W", false, 0},
    {"-", false, 0},
    {"+", false, 0},
    {"--1", false, 0},
    {".", false, 0},
    {"1e", false, 0},
    {"e5", false, 0},
    {"1.5.2", false, 0},
    {"inf", false, 0},
    {"nan", false, 0},
    {"0x10", false, 0},
    {"1 2", false, 0},
    {"1e5000", false, 0},   // beyond the largest extended value
    {"-1e99999", false, 0},
};

struct WholeText {
    const char* text;
    bool isNumber;
    int value;
};

inline const WholeText kWholeTexts[] = {
    {"10", true, 10}, {"  -3 ", true, -3}, {"+7", true, 7}, {"007", true, 7},
    {"", false, 0}, {"  ", false, 0}, {"3.0", false, 0}, {"1e2", false, 0},
    {"12abc", false, 0}, {"-", false, 0}, {"1,5", false, 0}, {"x", false, 0},
    {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
    {"2147483648", false, 0}, {"99999999999999999999", false, 0},
};
