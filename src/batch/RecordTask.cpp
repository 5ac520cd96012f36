#include "batch/RecordTask.h"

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
