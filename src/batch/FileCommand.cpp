#include "batch/FileCommand.h"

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
    RecordRun records(m, inputFile, read, settings, progress);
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
