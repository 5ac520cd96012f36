// Writes the uniforms a run draws from one source, in the order it draws them, to standard
// output as 32-bit words, floor(u 2^32) little-endian, until the reader stops reading (or
// COUNT words): the raw input a test battery such as dieharder takes (-g 200).
//
//   uniform_words stream|mrg32k3a [COUNT]
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "model/DemandSource.h"
#include "stats/DemandDraws.h"
#include "stats/RandomStreams.h"

int main(int argc, char** argv)
{
    const std::optional<UniformSource> source = argc >= 2 ? kUniformOption.Named(argv[1]) : std::nullopt;
    if (!source || argc > 3) {
        std::fprintf(stderr, "usage: uniform_words %s [COUNT]\n", kUniformOption.NameList().c_str());
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);  // a reader that has read enough is no failure
    const long long count = argc == 3 ? std::atoll(argv[2]) : -1;
    DemandSource demand;
    demand.uniforms = *source;
    DemandDraws draws(demand);
    StreamArray streams{};
    InitStreams(streams, 2);  // as every run starts
    std::vector<std::uint32_t> words(4096);
    for (long long written = 0; count < 0 || written < count;) {
        for (std::uint32_t& w : words)
            w = static_cast<std::uint32_t>(std::ldexp(draws.NextUniform(streams[1]), 32));
        const std::size_t n = count < 0 ? words.size()
                                        : static_cast<std::size_t>(std::min<long long>(count - written, 4096));
        if (std::fwrite(words.data(), sizeof(std::uint32_t), n, stdout) != n)
            return errno == EPIPE ? 0 : 1;  // the battery has read what it needs
        written += static_cast<long long>(n);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
