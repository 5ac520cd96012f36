/*
 * Checks and supplies the number of jobs, and words the file names and closing message of a file
 * command.
 */
#include "batch/FileCommandSettings.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "model/Bounds.h"

void CheckJobs(int jobs)
{
    if (jobs < 1 || jobs > kMaxJobs)
        throw RangeError("Jobs = " + std::to_string(jobs) + " is out of range: jobs must lie between 1 and " +
                         std::to_string(kMaxJobs));
}

int DefaultJobs()
{
    // The library may return 0 when it cannot tell the number of cores; the clamp turns that into
    // 1 job.
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp<unsigned>(cores, 1, kMaxJobs));
}

std::string AbsoluteFileName(const std::string& name)
{
    if (name.empty())
        return name;
    std::error_code error;
    // Takes an error code instead of throwing, so a failure falls back to the typed name.
    // Normalizing works on the text alone: "a/../b" loses its "a/.." without a look at the disk.
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    return error ? name : path.lexically_normal().string();
}

std::string WrittenText(int records, const FileCommandSettings& settings, bool created)
{
    if (!created)
        return "nothing written to " + settings.resultFile + " (the input was still being read)";
    if (settings.part)
        return "part " + std::to_string(settings.part->number) + " of " + std::to_string(settings.part->count) +
               " written to " + settings.resultFile;
    return std::to_string(records) + (records == 1 ? " record" : " records") + " written to " + settings.resultFile;
}
