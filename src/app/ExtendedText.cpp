/*
 * Writes the fill rate as a tooltip and as report lines, with N/A in place of a rate that is not a
 * number.
 */
#include "app/ExtendedText.h"

#include <cmath>

#include "app/PrecisionText.h"
#include "model/NumberText.h"

std::string FillRateTip(Real fillRate, const RunPrecision& precision)
{
    const std::string shown = std::isnan(fillRate) ? "N/A" : FormatFixed(fillRate, 0, 3);
    const std::string tip = PrecisionTip(shown, precision.fillRate, precision);
    // When PrecisionTip gives an empty text, the plain figure stands after the caption instead.
    return std::string(kFillRateCaption) + ' ' + (tip.empty() ? shown : tip);
}

std::string ExtendedLines(const LongRunResult& r, const RunPrecision* precision)
{
    const std::string fillRate = std::isnan(r.fillRate) ? "N/A" : FormatFixed(r.fillRate, 5, 3);
    std::string text = std::string(kFillRateCaption) + '\t' + fillRate + '\n';
    if (precision)
        text += PrecisionLine(kFillRateCaption, precision->fillRate, *precision);
    return text;
}
