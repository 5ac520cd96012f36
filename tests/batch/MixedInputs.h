#pragma once
// Inputs of the file commands whose records differ in policy, horizon and lead time, so
// that records differ in work and what one record leaves in the arrays is partly
// overwritten by the next.

#include <string>

inline std::string MixedBatch(int records)
{
    const char* tags[] = {"W_W", "S_M", "s_S", "EOQ", "PPB", "LUC"};
    std::string text;
    for (int i = 0; i < records; ++i) {
        text += std::string(tags[i % 6]) + " " + std::to_string(i % 3 * 20) + " 100 1 19 " +
                std::to_string(i % 4) + " " + std::to_string(6 + i % 5 * 3) + " " +
                std::to_string(10 + i % 4 * 15) + " 3 " + std::to_string(60 + i) + " 100 140\r\n";
    }
    return text;
}

// Run from input: A h p L T sigma N and the N demand values.
inline std::string MixedFromInput(int records)
{
    std::string text;
    for (int i = 0; i < records; ++i)
        text += std::to_string(80 + i * 10) + " 1 19 " + std::to_string(i % 3) + " " +
                std::to_string(4 + i % 4 * 3) + " 20 3 " + std::to_string(70 + i) + " 100 130\n";
    return text;
}

// Opt from partial input: A h p L T mean sigma N amplitude.
inline std::string MixedPartialInput(int records)
{
    std::string text;
    for (int i = 0; i < records; ++i)
        text += std::to_string(80 + i * 10) + " 1 19 " + std::to_string(i % 2) + " " +
                std::to_string(3 + i % 3 * 3) + " 100 20 4 0." + std::to_string(1 + i % 5) + "\n";
    return text;
}
