/*
 * Estimates what each record costs by reading it without computing it, then deals the records out
 * to numbered parts. SplitInput gathers the estimates in input order and passes them to
 * SplitByWork, whose partOf list RecordsOf searches for one part. Record numbers start at 1,
 * positions in partOf at 0.
 */
#include "batch/RecordSplit.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <queue>
#include <utility>

std::vector<int> RecordSplit::RecordsOf(int part) const
{
    std::vector<int> records;
    for (int record = 1; record <= Records(); ++record)
        if (partOf[record - 1] == part)
            records.push_back(record);
    return records;
}

RecordSplit SplitByWork(const std::vector<RecordWork>& work, int parts)
{
    std::vector<std::size_t> order(work.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort is stable, so records of equal work keep their input order and repeated splits
    // agree.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return work[a] > work[b]; });

    // Parts by (work so far, number), least first; parts beyond the record count stay empty.
    using Load = std::pair<RecordWork, int>;
    std::priority_queue<Load, std::vector<Load>, std::greater<>> least;
    for (int part = 1; part <= parts && static_cast<std::size_t>(part) <= work.size(); ++part)
        least.push({0, part});
    RecordSplit split;
    split.partOf.resize(work.size());
    for (const std::size_t record : order) {
        // With work 5, 4, 3 and two parts, 5 goes to part 1, then 4 and 3 go to part 2, ending at
        // 5 and 7.
        auto [load, part] = least.top();
        least.pop();
        split.partOf[record] = part;
        least.push({load + work[record], part});
    }
    return split;
}

RecordSplit SplitInput(const InputFile& inputFile, const RecordRead& read, int parts)
{
    RecordReader input(inputFile);
    std::vector<RecordWork> work;
    for (int record = 1; !input.AtEnd(); ++record) {
        input.BeginRecord(record);
        try {
            work.push_back(read(input).work);
        } catch (const FileError&) {
            work.push_back(0);  // an input error: the last record that can be read
            break;
        }
    }
    return SplitByWork(work, parts);
}
