// Includes the production sources inside a namespace, with CorrectlyRoundedExp/Log
// redirected to glibc. Their own headers are included first, so the include guards keep
// the declarations global and only the definitions below land in glibc_chain.

#include "GlibcChain.h"

#include <cmath>

#include "stats/CorrectlyRounded.h"
#include "stats/GammaVariate.h"
#include "stats/RandomStreams.h"
#include "stats/SpecialFunctions.h"

#define CorrectlyRoundedExp(x) std::exp(x)
#define CorrectlyRoundedLog(x) std::log(x)

namespace glibc_chain {
#include "stats/SpecialFunctions.cpp"
#include "stats/GammaVariate.cpp"
}  // namespace glibc_chain
