/*
 * Ties the parts of a sweep together by a hash of what defines it, and writes one part's rows as
 * numbered records. The rows are found by position alone, so they must be those Sweep returned for
 * the same design and part.
 */
#include "core/SweepParts.h"

#include <limits>
#include <stdexcept>

#include "batch/Fnv1a.h"
#include "batch/PartFile.h"
#include "core/SweepTable.h"

std::string SweepFingerprint(const SweepDesign& design, const std::string& scenario,
                             const std::vector<std::string>& factors, int parts)
{
    Fnv1a hash;
    hash.Add("torix-cli sweep\n");
    hash.Add(scenario);
    for (const std::string& text : factors)
        hash.Add("vary " + text + '\n');
    for (const int policy : design.policies)
        hash.Add("policy " + std::to_string(policy) + '\n');
    hash.Add(design.optimize ? "optimize\n" : "at the safety stock\n");
    // Backorders, the default, add nothing.
    if (design.base.unmet != kUnmetOption.Default())
        hash.Add("unmet " + std::string(kUnmetOption.NameOf(design.base.unmet)) + '\n');
    hash.Add("parts " + std::to_string(parts) + '\n');
    return hash.Hex();
}

void WriteSweepPart(const std::string& file, const SweepDesign& design, const std::vector<SweepRow>& rows,
                    PartOfSplit part, const std::string& fingerprint)
{
    const std::size_t points = SweepPointCount(design);
    // The part file's header holds the count as an int, so it is checked before the casts below.
    if (points > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::invalid_argument("The design has too many points to split into parts");
    const PointRange range = PointsOfPart(points, part);
    PartHeader header{part, fingerprint, static_cast<int>(points), {}, SweepTableHeader(design)};
    for (std::size_t p = range.first; p < range.end; ++p)
        header.owned.push_back(static_cast<int>(p + 1));
    PartFileWriter writer(file, std::move(header));
    const std::size_t perPoint = design.policies.size();
    for (std::size_t p = range.first; p < range.end; ++p) {
        // rows begins at the part's first point, not the design's: with 10 points in 3 parts, part
        // 2 owns points 3 to 5, and with 2 policies point 4 starts at row 2 and is written as
        // record 5.
        const auto first = rows.begin() + static_cast<std::ptrdiff_t>((p - range.first) * perPoint);
        writer.Write(SweepTableRows(first, first + static_cast<std::ptrdiff_t>(perPoint)));
        writer.EndRecord(static_cast<int>(p + 1));
    }
    writer.Finish();
}
