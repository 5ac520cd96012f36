#pragma once
// Where a long run's demand comes from: the uniform numbers it draws and the model that
// turns one uniform into one period's demand. The defaults are the stream and the chain,
// with which every figure is what it has always been; the others are chosen by name
// (torix-cli's options, the library's keywords), from the tables below.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class UniformSource : std::uint8_t {
    Stream,    // the multiplicative stream (period 67 099 546; tail uniforms come in pairs)
    Mrg32k3a,  // L'Ecuyer's combined recursive generator, stream 0 substream 0
};

enum class DemandModel : std::uint8_t {
    Chain,   // gamma by the fixed approximate inversion chain (stats/SpecialFunctions.h)
    Gamma,   // gamma by the exact quantile (stats/GammaQuantile.h)
    Normal,  // normal with the pattern value as mean and sigma as deviation, cut at 0
};

template <class Value>
struct Choice {
    Value value;
    std::string_view name;   // as torix-cli, the library and scenario files spell it
    std::string_view label;  // the window's menu entry
};

// An option that picks one of a few named values: torix-cli's option, the library's
// keyword, the help, the window's menu that offers it, and the values (the first is the
// default).
template <class Value, std::size_t n>
struct ChoiceOption {
    std::string_view option;
    std::string_view keyword;
    std::string_view help;
    std::string_view label;
    std::array<Choice<Value>, n> choices;

    constexpr Value Default() const { return choices[0].value; }
    constexpr std::string_view NameOf(Value v) const
    {
        for (const Choice<Value>& c : choices)
            if (c.value == v)
                return c.name;
        return {};
    }
    constexpr std::optional<Value> Named(std::string_view name) const
    {
        for (const Choice<Value>& c : choices)
            if (c.name == name)
                return c.value;
        return std::nullopt;
    }
    // "a|b|c"
    std::string NameList() const
    {
        std::string list;
        for (const Choice<Value>& c : choices)
            list.append(list.empty() ? "" : "|").append(c.name);
        return list;
    }
};

inline constexpr ChoiceOption<UniformSource, 2> kUniformOption{
    "--rng", "rng", "uniform random numbers of the demand draws", "&Uniforms",
    {{{UniformSource::Stream, "stream", "Multiplicative &stream"},
      {UniformSource::Mrg32k3a, "mrg32k3a", "&MRG32k3a generator"}}}};

inline constexpr ChoiceOption<DemandModel, 3> kDemandOption{
    "--demand", "demand", "distribution of a period's demand", "&Demand model",
    {{{DemandModel::Chain, "chain", "Gamma by the approximate &chain"},
      {DemandModel::Gamma, "gamma", "&Gamma by the exact quantile"},
      {DemandModel::Normal, "normal", "&Normal, cut at 0"}}}};

struct DemandSource {
    UniformSource uniforms = kUniformOption.Default();
    DemandModel model = kDemandOption.Default();
    // Which of a command's independent replications the run is, from 1 (the uniforms every
    // run has always drawn). Replication r draws from a stretch of uniforms of its own: the
    // stream from (r - 1) run lengths after its start, the generator from substream r - 1.
    int replication = 1;

    friend bool operator==(const DemandSource&, const DemandSource&) = default;
};
