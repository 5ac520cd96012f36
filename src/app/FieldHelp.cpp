/*
 * Looks a field up in the table of inputs first and, for its meaning, then in the table of
 * results, and builds the help and warning texts from the row found. An empty string means there
 * is nothing to say. None of the functions changes a control; they return text for the caller to
 * show.
 */
#include "app/FieldHelp.h"

#include <cctype>

#include "app/InputFields.h"
#include "app/WindowLayout.h"
#include "model/NumberText.h"

namespace {

// A result field without a row here gets an empty text from MeaningOf.
struct ResultMeaning {
    Field field;
    std::string_view meaning;
};

// clang-format off
constexpr ResultMeaning kResults[] = {
    {Field::SignalStdev, "Standard deviation of the demand pattern, in units of demand per period"},
    {Field::SignalToNoise, "Signal standard deviation divided by the forecast error's \u03c3 (no unit)"},
    {Field::TimeSpread, "The spread S-s in periods of mean demand (EOQ writes it; no command reads it)"},
    {Field::ReorderLevel, "Reorder level s of the last (s,S) run, in units"},
    {Field::NonStockoutProbability, "Share of periods ending without a stockout (0..1)"},
    {Field::MeanOrderQuantity, "Mean order quantity, in units per order"},
    {Field::AverageTotalCost, "Average total cost, in money per period"},
    {Field::AverageHoldingCost, "Average holding cost, in money per period"},
    {Field::AveragePenaltyCost, "Average penalty cost, in money per period"},
    {Field::AverageOrderCost, "Average order cost, in money per period"},
    {Field::EoqCost, "Cost of the instance's requirements ordered by the EOQ, in money"},
    {Field::PlanTotalCost, "Total cost of the plan, in money"},
    {Field::PlanHoldingCost, "Holding cost of the plan, in money"},
    {Field::PlanOrderCost, "Order cost of the plan, in money"},
};
// clang-format on

std::string Capitalized(std::string_view text)
{
    std::string s(text);
    // The cast to unsigned char matters: toupper is undefined for a negative char.
    if (!s.empty())
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

std::string MeaningOf(Field field)
{
    if (const Parameter* input = ParameterOf(field)) {
        if (input->kind == ValueKind::FileName)
            return Capitalized(input->help) + ": a file name, relative to the folder the program started in";
        return Capitalized(input->help) + ", in " + std::string(input->unit);
    }
    for (const ResultMeaning& r : kResults)
        if (r.field == field)
            return std::string(r.meaning);
    return {};
}

std::string BeyondBoundsMessage(Field field, std::string_view text)
{
    // The field has to be an input, since the bounds come from its row.
    return std::string(ControlOf(field).caption) + ": " + std::string(Trimmed(text)) + " is out of range " +
           RangeText(ParameterOf(field)->bounds);
}

std::string RangeWarningOf(Field field, std::string_view text)
{
    const Parameter* input = ParameterOf(field);
    if (input == nullptr || input->kind == ValueKind::FileName)
        return {};
    const std::string name(ControlOf(field).caption);
    if (input->kind == ValueKind::WholeNumber) {
        int whole = 0;
        // Whole-number text that does not parse is one that does not fit an int: 3000000000 gets
        // the bounds message, while 12.5 falls through to the check of the meaningful range below.
        if (!ParseInteger(text, whole) && IsWholeNumberText(text))
            return BeyondBoundsMessage(field, text);
    }
    Real value = 0;
    // Both ends of the meaningful range count as inside: with a range of 0 to 10, 10 gives no
    // warning and 10.5 does.
    if (!ParseReal(text, value) || (value >= input->meaningful.low && value <= input->meaningful.high))
        return {};
    return name + ": " + std::string(Trimmed(text)) + " is outside the meaningful range " +
           RangeText(input->meaningful) + "; commands still run with it";
}
