/*
 * Shares out an input file's records among parts so that their estimated work is about even. The
 * file is read once to weigh each record, then the heaviest records are placed first, each on the
 * part with the least load so far. Records and parts are numbered from 1, while the vectors start
 * at 0.
 */
#include "batch/RecordSplit.h"

#include <algorithm>
#include <numeric>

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
    // Equal weights keep their input order, so the same input gives the same split in every
    // process that computes it.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return work[a] > work[b]; });

    RecordSplit split;
    split.partOf.resize(work.size());
    std::vector<RecordWork> load(static_cast<std::size_t>(parts), 0);
    for (const std::size_t record : order) {
        // A tie goes to the lowest part, and parts must be at least 1. Work 5, 3, 3, 2 over two
        // parts goes to parts 1, 2, 2, 1, with loads 7 and 6.
        const auto least = std::min_element(load.begin(), load.end()) - load.begin();
        load[least] += work[record];
        split.partOf[record] = static_cast<int>(least) + 1;
    }
    return split;
}

RecordSplit SplitInput(const std::string& inputFile, const RecordRead& read, int parts)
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
    input.Close();
    return SplitByWork(work, parts);
}
