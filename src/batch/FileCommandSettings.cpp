#include "batch/FileCommandSettings.h"

#include "model/Bounds.h"

void CheckJobs(int jobs)
{
    if (jobs < 1 || jobs > kMaxJobs)
        throw RangeError("Jobs = " + std::to_string(jobs) + " is out of range: jobs must lie between 1 and " +
                         std::to_string(kMaxJobs));
}
