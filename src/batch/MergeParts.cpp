#include "batch/MergeParts.h"

#include <map>

#include "batch/FileReplacement.h"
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

// A part whose header says what the parts given do not hold.
[[noreturn]] void Damaged(const PartFileContents& p, int line, const std::string& why)
{
    throw PartFileError(p.fileName + ", line " + std::to_string(line) + ": damaged part file (" + why + ")");
}

// The part (index into `parts`) that owns each record; every record owned exactly once.
// Each part's own records lie within its record count (ReadPartFile): the count is held to
// the records the parts own before anything of its size is made.
std::vector<std::size_t> Owners(const std::vector<const PartFileContents*>& parts)
{
    std::size_t owned = 0;
    for (const PartFileContents* p : parts)
        owned += p->header.owned.size();
    for (const PartFileContents* p : parts)
        if (static_cast<std::size_t>(p->header.records) != owned)
            Damaged(*p, kRecordsLine, "records " + std::to_string(p->header.records) + ", but the parts own " +
                                          std::to_string(owned));
    std::vector<std::size_t> owner(owned, parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (const int record : parts[i]->header.owned) {
            std::size_t& own = owner[static_cast<std::size_t>(record - 1)];
            if (own != parts.size())
                Damaged(*parts[i], kOwnsLine,
                        "record " + std::to_string(record) + " is owned by " + parts[own]->fileName + " too");
            own = i;
        }
    return owner;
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

// Each record before the failure holds its line in the part that owns it: a part holds its
// own records up to where it stopped, and no part stopped before the failure.
void WriteMerged(const std::vector<const PartFileContents*>& parts, const std::vector<std::size_t>& owner,
                 const PartFileContents* failure, FileReplacement& out, const CommandProgress& progress)
{
    out.Write(parts.front()->header.preamble, progress);
    const int end = failure ? failure->failedRecord - 1 : static_cast<int>(owner.size());
    std::vector<std::size_t> next(parts.size(), 0);
    for (int record = 1; record <= end; ++record) {
        const std::size_t part = owner[static_cast<std::size_t>(record - 1)];
        out.Write(parts[part]->records[next[part]++].second, progress);
    }
    if (failure)
        out.Write(failure->partialText, progress);
}

}  // namespace

std::optional<std::string> MergeParts(const std::vector<std::string>& partFiles, const std::string& resultFile,
                                      CommandProgress& progress)
{
    if (partFiles.empty())
        throw PartFileError("no part files to merge");
    FileReplacement out(resultFile, ".merging-");
    std::vector<PartFileContents> contents;
    for (const std::string& name : partFiles)
        contents.push_back(ReadPartFile(name, &progress));
    const auto parts = CheckOneRun(contents);
    const auto owner = Owners(parts);
    const PartFileContents* failure = FirstFailure(parts, owner);
    WriteMerged(parts, owner, failure, out, progress);
    out.Commit(progress);
    if (failure)
        return failure->message;
    return std::nullopt;
}
