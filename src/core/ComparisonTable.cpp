/*
 * Turns a finished policy comparison into text in three forms: tab-separated lines with a header,
 * bare rows of cells, and an aligned table for a terminal. All three take their values from one
 * function that formats a policy's row, so its cell order is shared by the header names and by the
 * table, which picks cells by position.
 */
#include "core/ComparisonTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Figures.h"
#include "model/NumberText.h"
#include "model/Policies.h"

namespace {

// The header: the figures by their code names (core/Figures.h), each half-width as
// CODE_half_width, as Python's frames name them.
std::vector<std::string> Columns()
{
    // The order here must match that of Cells, since nothing but position ties a name to its
    // value.
    const auto code = [](Figure f) { return std::string(NameOf(f).code); };
    const auto width = [&](Figure f) { return code(f) + "_half_width"; };
    return {"policy", "safety_stock", code(Figure::TotalCost), width(Figure::TotalCost),
            code(Figure::NonStockoutProbability), width(Figure::NonStockoutProbability), "difference",
            "difference_half_width", "verdict", "batches", "batch_periods", code(Figure::FillRate),
            width(Figure::FillRate), "run_safety_stock"};
}

std::string Number(const std::optional<Real>& x, int decimals)
{
    return x && !std::isnan(*x) ? FormatFixed(*x, 0, decimals) : "NA";  // a fill rate without demand is NaN
}

// An empty verdict means the policy was not shown to be worse, which includes the case where no
// half-width could be computed.
std::string VerdictOf(const PolicyComparison& c, std::size_t i)
{
    if (static_cast<int>(i) == c.best)
        return "best";
    return c.policies[i].worse ? "worse" : "";
}

// The cells of policy i, in the columns' order; figures with `decimals`, probabilities and
// half-widths with `fine` decimals.
std::vector<std::string> Cells(const PolicyComparison& c, std::size_t i, int decimals, int fine)
{
    const ComparedPolicy& p = c.policies[i];
    const LongRunResult& r = p.result;
    // The result must carry its precision, and the policy code must be a known one: both are
    // dereferenced unchecked.
    const RunPrecision& precision = *r.precision;
    const bool best = static_cast<int>(i) == c.best;
    return {std::string(PolicyOfCode(p.policy)->name),
            Number(p.safetyStock, decimals),
            Number(r.averageTotalCost, decimals),
            Number(precision.averageTotalCost.halfWidth, fine),
            Number(r.nonStockoutProbability, fine),
            Number(precision.nonStockoutProbability.halfWidth, fine),
            Number(p.difference, decimals),
            best ? "NA" : Number(p.differenceHalfWidth, fine),
            VerdictOf(c, i),
            std::to_string(precision.batches),
            std::to_string(precision.batchPeriods),
            Number(r.fillRate, fine),
            Number(precision.fillRate.halfWidth, fine),
            Number(p.runSafetyStock, decimals)};
}

std::string TabSeparated(const std::vector<std::string>& cells)
{
    std::string line;
    for (const std::string& cell : cells) {
        // The address test adds the tab even when the cells so far were empty, so an empty first
        // cell still holds its column.
        if (!line.empty() || &cell != &cells.front())
            line += '\t';
        line += cell;
    }
    return line + '\n';
}

// Characters of UTF-8 text as a terminal shows them: the bytes that begin one.
std::size_t Shown(const std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out: "±" is two bytes, C2 B1,
    // and counts as one.
    return std::count_if(text.begin(), text.end(), [](char b) { return (b & 0xC0) != 0x80; });
}

}  // namespace

std::string ComparisonTsv(const PolicyComparison& c)
{
    std::string text = TabSeparated(Columns());
    for (std::size_t i = 0; i < c.policies.size(); ++i)
        text += TabSeparated(Cells(c, i, 9, 9));
    return text;
}

std::vector<std::vector<std::string>> ComparisonCells(const PolicyComparison& c, int decimals, int fine)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < c.policies.size(); ++i)
        rows.push_back(Cells(c, i, decimals, fine));
    return rows;
}

std::string ComparisonText(const PolicyComparison& c)
{
    // policy, safety stock, cost ± hw, P ± hw, difference ± hw, verdict, batches of periods
    std::vector<std::vector<std::string>> rows = {
        {"policy", "safety stock", "Total Cost", "", "", "P{X>=0}", "", "", "vs best", "", "", "", "batches"}};
    for (std::size_t i = 0; i < c.policies.size(); ++i) {
        const std::vector<std::string> v = Cells(c, i, 3, 4);
        const bool best = static_cast<int>(i) == c.best;
        // Each "±" has a column of its own so that the signs line up. Cells 11 to 13, the fill
        // rate, its half-width and the run's safety stock, are left out of this table. The best
        // policy's difference from itself is blanked.
        rows.push_back({v[0], v[1], v[2], "±", v[3], v[4], "±", v[5], best ? "" : v[6], best ? "" : "±",
                        best ? "" : v[7], v[8], v[9] + " x " + v[10]});
    }
    // Every row must have as many cells as the header row, which sets the number of widths.
    std::vector<std::size_t> width(rows[0].size(), 0);
    for (const auto& row : rows)
        for (std::size_t k = 0; k < row.size(); ++k)
            width[k] = std::max(width[k], Shown(row[k]));
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t k = 0; k < row.size(); ++k) {
            // Policy names and verdicts, columns 0 and 11, are words and align left; the rest
            // align right. A new column before the verdict shifts this index.
            const bool left = k == 0 || k == 11;
            // Widths count shown characters, not bytes; the subtraction cannot go below zero
            // because each width is the largest of its column.
            const std::string pad(width[k] - Shown(row[k]), ' ');
            if (k)
                line += ' ';
            line += left ? row[k] + pad : pad + row[k];
        }
        // For a line of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole
        // line is cleared.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
    }
    return text;
}
