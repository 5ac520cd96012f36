/*
 * Computes one part of a split run into a part file. The whole input is first divided among the
 * parts, then read again through a wrapper that turns the records of other parts into empty tasks.
 * The part file ends with either Finish or, after a standard exception from the run, Fail.
 */
#include "batch/FilePart.h"

#include "batch/InputFingerprint.h"
#include "batch/PartFile.h"
#include "batch/RecordRun.h"
#include "batch/RecordSplit.h"

void RunFilePart(ModelState& m, const FileCommandSettings& settings, const InputFile& inputFile,
                 std::string_view header, const RecordRead& read, CommandProgress* progress)
{
    const PartOfSplit part = *settings.part;
    PartHeader partHeader;
    partHeader.part = part;
    partHeader.fingerprint = RunFingerprint(header, settings, inputFile, part.count);
    const RecordSplit split = SplitInput(inputFile, read, part.count);
    partHeader.records = split.Records();
    partHeader.owned = split.RecordsOf(part.number);
    partHeader.preamble = std::string(header) + std::string(kLineEnd);
    // The count is that of the whole input, since records of other parts pass through the run too.
    if (progress)
        progress->RecordsExpected(split.Records());

    // Records of other parts are read and passed over; each of this part's records tells
    // the part file when its line is complete.
    int readFailure = 0;
    // Stays 0 in readFailure unless reading itself throws, which tells Fail a bad record from
    // other failures.
    const RecordRead readPart = [&](RecordReader& in) -> RecordTask {
        const int number = in.Record();
        RecordTask task;
        try {
            task = read(in);
        } catch (...) {
            readFailure = number;
            throw;
        }
        // Record numbers start at 1 and partOf at 0; the first test keeps the index in range.
        if (number > split.Records() || split.partOf[number - 1] != part.number)
            return {[](ModelState&, ResultSink&, const RunHooks&) {}, 0};
        // The task is captured by value because it runs after this reader has returned.
        return {[task, number](ModelState& state, ResultSink& out, const RunHooks& hooks) {
                    task(state, out, hooks);
                    out.EndRecord(number);
                },
                task.work};
    };
    RecordRun records(m, inputFile, readPart, settings, progress);
    PartFileWriter partFile(settings.resultFile, std::move(partHeader));
    if (settings.created)
        settings.created();
    try {
        records.Run(m, partFile);
    } catch (const std::exception& e) {
        partFile.Fail(readFailure, e.what());
        throw;
    }
    partFile.Finish();
}
