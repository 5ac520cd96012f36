#include "batch/FileCommand.h"

#include <cmath>

#include "batch/FilePart.h"
#include "batch/RecordsAhead.h"
#include "model/Bounds.h"
#include "model/InventoryFormulas.h"

void CheckJobs(int jobs)
{
    if (jobs < 1 || jobs > kMaxJobs)
        throw RangeError("Jobs = " + std::to_string(jobs) + " is out of range: jobs must lie between 1 and " +
                         std::to_string(kMaxJobs));
}

namespace {

// A write that failed part way (a full disk, the file size limit) may have cut a line: the
// file keeps its whole lines. The failed write stays the failure reported, however this ends.
void KeepWholeLinesAfterFailedWrite(ResultFile& result)
{
    try {
        result.KeepWholeLines();
    } catch (const FileError&) {
    }
}

}  // namespace

void RunFileCommand(ModelState& m, const FileCommandSettings& settings, std::string_view header,
                    const RecordRead& read, CommandProgress* progress)
{
    CheckJobs(settings.jobs);
    const InputFile inputFile(settings.inputFile, progress);
    if (settings.part) {
        RunFilePart(m, settings, inputFile, header, read, progress);
        return;
    }
    const FaultScope faults;
    m.RunLength = settings.runLength;
    RecordReader input(inputFile);
    RecordsAhead records(m, input, read, settings.jobs, settings.notes, progress);
    ResultFile result(settings.resultFile);
    result.Write(header);
    result.Write(kLineEnd);
    try {
        if (progress)
            progress->RecordsExpected(CountRecords(inputFile, read));
        records.Run(m, result);
        result.Close();
    } catch (const CommandCancelled&) {
        result.KeepWholeLines();
        result.Close();
        throw;
    } catch (const FileError&) {
        if (result.WriteFailed())
            KeepWholeLinesAfterFailedWrite(result);
        throw;
    }
}

int CountRecords(const InputFile& inputFile, const RecordRead& read)
{
    int count = 0;
    try {
        RecordReader input(inputFile);
        while (!input.AtEnd()) {
            input.BeginRecord(count + 1);
            read(input);
            ++count;
        }
    } catch (const CommandCancelled&) {
        throw;
    } catch (const std::exception&) {
        // The command itself meets the same failure and reports it.
    }
    return count;
}

void RecordParameters::ApplyTo(ModelState& m, int runLength) const
{
    m.OrderCost = orderCost;
    m.HoldingCost = holdingCost;
    m.PenaltyCost = penaltyCost;
    m.LeadTime = leadTime;
    m.Horizon = horizon;
    m.ForecastErrorSD = forecastErrorSD;
    m.PatternLength = patternLength;
    m.RunLength = runLength;
}

void RecordParameters::ReadCostsAndTimes(RecordReader& input)
{
    holdingCost = input.ReadReal();
    penaltyCost = input.ReadReal();
    leadTime = input.ReadInteger();
    horizon = input.ReadInteger();
}

void ReadPatternValues(RecordReader& input, int n, Real* demand)
{
    if (PatternLengthInRange(n))
        for (int i = 0; i < n; ++i)
            demand[i] = input.ReadReal();
}

void RethrowWithPlace(const RecordPlace& place)
{
    try {
        throw;
    } catch (const RecordArithmeticError&) {
        throw;
    } catch (const ArithmeticError& e) {
        throw RecordArithmeticError(e.fault(), e.what() + place.Text());
    } catch (const RangeError& e) {
        throw RangeError(e.what() + place.Text());
    }
}

Real EconomicSpread(const ModelState& m)
{
    const Real spread = EconomicOrderQuantity(m.OrderCost, m.MeanDemand, m.HoldingCost);
    CheckFloatingPoint(spread);
    return spread;
}

void WritePolicyGroup(const ModelState& m, Levels levels, ResultSink& out)
{
    CheckFloatingPoint();
    const int c = m.PolicyCode;
    out.Write(RealField(m.NonStockoutProb[c], 8, 3) + RealField(m.AvgTotalCost[c], 8, 2) +
              OrderQuantityField(m.MeanOrderQty[c]) + RealField(m.SafetyStock, 8, 2));
    out.Flush();
    if (levels == Levels::With) {
        out.Write(RealField(m.ReorderLevel, 8, 2) + RealField(m.OrderUpToLevel, 8, 2));
        out.Flush();
    }
}

void WritePattern(const ModelState& m, ResultSink& out)
{
    for (int i = 0; i < m.PatternLength; ++i) {
        out.Write(RealField(m.DemandPattern[i], 8, 2));
        out.Flush();
    }
}
