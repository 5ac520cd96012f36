#pragma once
// Whether two extended values are the same to the bit, compared as integers: cheaper than
// an x87 load and compare, for deciding that a window's requirements are unchanged.

#include <cstring>

#include "model/ExtendedBits.h"
#include "model/ModelTypes.h"

inline bool SameBits(const Real& a, const Real& b)
{
    return std::memcmp(&a, &b, kExtendedValueBytes) == 0;
}
