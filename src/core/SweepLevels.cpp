/*
 * Resolves a factor's name to its table entry and expands its levels text into numbers. A colon
 * anywhere in the text selects the range form, otherwise it is a comma list; the pieces are split,
 * then parsed, and one that does not parse rejects the whole text.
 */
#include "core/SweepLevels.h"

#include <cmath>
#include <sstream>

#include "model/NumberText.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    // getline gives no empty piece after a final separator, so it is added here: "1,2," makes
    // three pieces, not two.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

std::optional<std::vector<Real>> Numbers(const std::vector<std::string>& texts)
{
    std::vector<Real> numbers;
    for (const std::string& t : texts) {
        Real x = 0;
        if (!ParseReal(t, x))
            return std::nullopt;
        numbers.push_back(x);
    }
    return numbers;
}

// LOW:HIGH[:STEP], at most a million levels.
std::optional<std::vector<Real>> RangeLevels(const std::vector<Real>& bounds)
{
    const Real low = bounds[0], high = bounds[1], step = bounds.size() == 3 ? bounds[2] : 1;
    // The negated comparisons also turn away NaN bounds and steps.
    if (!(step > 0) || !(high >= low) || !std::isfinite((high - low) / step) || (high - low) / step > 1e6)
        return std::nullopt;
    // The slack keeps HIGH when the division falls just short: a quotient of 2.9999999 still
    // counts 4 levels.
    const long count = static_cast<long>(std::floor((high - low) / step + 1e-6L)) + 1;
    std::vector<Real> levels;
    for (long i = 0; i < count; ++i)
        levels.push_back(low + i * step);
    return levels;
}

}  // namespace

bool IsSweepable(const Parameter& p)
{
    return p.kind != ValueKind::FileName;
}

const Parameter* SweepInputNamed(std::string_view name)
{
    for (const Parameter& p : kParameters)
        if (IsSweepable(p) && (p.keyword == name || p.option.substr(2) == name))
            return &p;
    return nullptr;
}

std::optional<std::vector<Real>> SweepLevelsOf(const std::string& text)
{
    const bool range = text.find(':') != std::string::npos;
    const std::vector<std::string> parts = Split(text, range ? ':' : ',');
    std::optional<std::vector<Real>> values = Numbers(parts);
    // A colon guarantees at least two pieces, which RangeLevels reads unchecked.
    if (values && range)
        values = parts.size() <= 3 ? RangeLevels(*values) : std::nullopt;
    if (!values || values->empty())
        return std::nullopt;
    return values;
}
