#pragma once
// The fuzz targets' own checks: a failed one names what failed and aborts, which libFuzzer
// reports with the input that shows it.

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void Fail(const std::string& why)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", why.c_str());
    std::abort();
}

inline void Expect(bool condition, const std::string& why)
{
    if (!condition)
        Fail(why);
}
