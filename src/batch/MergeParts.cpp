#include "batch/MergeParts.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>

#include "batch/PartFile.h"

namespace {

std::string PartName(const PartOfSplit& part)
{
    return "part " + std::to_string(part.number) + " of " + std::to_string(part.count);
}

// Each part once, all from one run; returns them ordered by part number.
std::vector<const PartFileContents*> CheckOneRun(const std::vector<PartFileContents>& parts)
{
    const PartFileContents& first = parts.front();
    const int count = first.header.part.count;
    std::map<int, const PartFileContents*> byNumber;
    for (const PartFileContents& p : parts) {
        if (p.header.part.count != count)
            throw PartFileError(p.fileName + " is " + PartName(p.header.part) + ", " + first.fileName +
                                " is " + PartName(first.header.part) + ": not parts of one split");
        if (p.header.fingerprint != first.header.fingerprint)
            throw PartFileError(p.fileName + " and " + first.fileName +
                                " are not parts of one run: the command, the input file or the run "
                                "length differ");
        const auto [given, added] = byNumber.emplace(p.header.part.number, &p);
        if (!added)
            throw PartFileError(given->second->fileName + " and " + p.fileName + " are both " +
                                PartName(p.header.part));
    }
    std::vector<const PartFileContents*> ordered;
    for (int number = 1; number <= count; ++number) {
        const auto given = byNumber.find(number);
        if (given == byNumber.end())
            throw PartFileError(PartName({number, count}) + " is missing");
        ordered.push_back(given->second);
    }
    return ordered;
}

// The part (index into `parts`) that owns each record; every record owned exactly once.
std::vector<std::size_t> Owners(const std::vector<const PartFileContents*>& parts)
{
    const int records = parts.front()->header.records;
    std::vector<std::size_t> owner(static_cast<std::size_t>(records), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartFileContents& p = *parts[i];
        if (p.header.records != records)
            throw PartFileError(p.fileName + ": damaged part file (its record count differs)");
        for (const int record : p.header.owned) {
            if (record < 1 || record > records || owner[static_cast<std::size_t>(record - 1)] != parts.size())
                throw PartFileError(p.fileName + ": damaged part file (record " + std::to_string(record) +
                                    " cannot be its own)");
            owner[static_cast<std::size_t>(record - 1)] = i;
        }
    }
    for (int record = 1; record <= records; ++record)
        if (owner[static_cast<std::size_t>(record - 1)] == parts.size())
            throw PartFileError("no part owns record " + std::to_string(record));
    return owner;
}

// A part holds its own records in input order up to where it stopped.
void CheckRecords(const PartFileContents& p)
{
    const auto& owned = p.header.owned;
    std::size_t expected = 0;
    while (expected < owned.size() && (!p.failed || owned[expected] < p.failedRecord))
        ++expected;
    bool inOrder = p.records.size() == expected && (!p.failed || p.failedRecord >= 1);
    for (std::size_t i = 0; inOrder && i < expected; ++i)
        inOrder = p.records[i].first == owned[i];
    if (!inOrder)
        throw PartFileError(p.fileName + ": damaged part file (its records are not the ones it owns)");
}

// The failure where the run stops: the earliest in any part, as the part that owns that
// record saw it (an input error is seen by every part that reads that far).
const PartFileContents* FirstFailure(const std::vector<const PartFileContents*>& parts,
                                     const std::vector<std::size_t>& owner)
{
    const PartFileContents* first = nullptr;
    for (const PartFileContents* p : parts)
        if (p->failed && (first == nullptr || p->failedRecord < first->failedRecord))
            first = p;
    if (first == nullptr || first->failedRecord > static_cast<int>(owner.size()))
        return first;
    const PartFileContents* own = parts[owner[static_cast<std::size_t>(first->failedRecord - 1)]];
    return own->failed && own->failedRecord == first->failedRecord ? own : first;
}

std::string MergedText(const std::vector<const PartFileContents*>& parts, const std::vector<std::size_t>& owner,
                       const PartFileContents* failure)
{
    std::string text = parts.front()->header.preamble;
    const int end = failure ? failure->failedRecord - 1 : static_cast<int>(owner.size());
    std::vector<std::size_t> next(parts.size(), 0);
    for (int record = 1; record <= end; ++record) {
        const std::size_t part = owner[static_cast<std::size_t>(record - 1)];
        text += parts[part]->records[next[part]++].second;
    }
    if (failure)
        text += failure->partialText;
    return text;
}

// Writes `bytes` to a temporary file beside `fileName`, then renames it to `fileName`.
void ReplaceFile(const std::string& fileName, const std::string& bytes)
{
    const std::string temporary = fileName + ".merging-" + std::to_string(::getpid());
    errno = 0;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        throw FileErrorOf(errno, FileOperation::Write, fileName);
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
                   ::fsync(::fileno(file)) == 0;
    int error = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::remove(temporary.c_str());
        throw FileErrorOf(error, FileOperation::Write, fileName);
    }
}

}  // namespace

std::optional<std::string> MergeParts(const std::vector<std::string>& partFiles, const std::string& resultFile)
{
    if (partFiles.empty())
        throw PartFileError("no part files to merge");
    std::vector<PartFileContents> contents;
    for (const std::string& name : partFiles)
        contents.push_back(ReadPartFile(name));
    const auto parts = CheckOneRun(contents);
    const auto owner = Owners(parts);
    for (const PartFileContents* p : parts)
        CheckRecords(*p);
    const PartFileContents* failure = FirstFailure(parts, owner);
    ReplaceFile(resultFile, MergedText(parts, owner, failure));
    if (failure)
        return failure->message;
    return std::nullopt;
}
