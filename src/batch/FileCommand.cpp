#include "batch/FileCommand.h"

#include <stdexcept>

#include "batch/FilePart.h"
#include "batch/RecordRun.h"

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

// The result file, with each run measured handed to the command's listener.
class MeasuredResult : public ResultSink {
public:
    MeasuredResult(ResultSink& file, const FileCommandSettings& settings) : file_(file), settings_(settings) {}
    void Write(std::string_view text) override { file_.Write(text); }
    void Flush() override { file_.Flush(); }
    void EndRecord(int number) override { file_.EndRecord(number); }
    void Measured(int record, int policyCode, const FigureBatches& batches) override
    {
        settings_.measured(record, policyCode, batches);
    }

private:
    ResultSink& file_;
    const FileCommandSettings& settings_;
};

}  // namespace

void RunFileCommand(ModelState& m, const FileCommandSettings& settings, std::string_view header,
                    const RecordRead& read, CommandProgress* progress)
{
    CheckJobs(settings.jobs);
    if (settings.part && settings.measured)
        throw std::invalid_argument("The precision of the figures is not written for one part of a split");
    const InputFile inputFile(settings.inputFile, progress);
    if (settings.part) {
        RunFilePart(m, settings, inputFile, header, read, progress);
        return;
    }
    RecordRun records(m, inputFile, read, settings, progress);
    ResultFile result(settings.resultFile);
    if (settings.created)
        settings.created();
    result.Write(header);
    result.Write(kLineEnd);
    try {
        if (progress)
            progress->RecordsExpected(CountRecords(inputFile, read));
        if (settings.measured) {
            MeasuredResult measured(result, settings);
            records.Run(m, measured);
        } else {
            records.Run(m, result);
        }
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
