/*
 * Formats the hash as zero-padded text, so its length never varies.
 */
#include "batch/Fnv1a.h"

#include <cstdio>

std::string Fnv1a::Hex() const
{
    // Sixteen digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}
