// libFuzzer target: part files as the merge reads them. The bytes are one or more part
// files, each beginning where "TORIX part " begins the bytes or a line. They are read as
// given, then again with every part's checksum line made right (so that the checks behind
// the checksum are reached too). Reading and merging may only refuse (PartFileError,
// FileError, leaving no result file); what they accept obeys the rules written out here:
// a part's own records ascend within the records of the split, its record blocks are those
// of its own records before where it stopped (all of them when it finished), and merged
// parts are parts 1..M of one run that own every record once, merged into the preamble,
// each record's block from the part that owns it up to the run's first failure, and what
// the failing record wrote.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/FileError.h"
#include "batch/MergeParts.h"
#include "batch/PartFile.h"
#include "FuzzChecks.h"
#include "tests/batch/PartFileText.h"

namespace {

constexpr std::size_t kMaxParts = 8;

std::vector<std::string> SplitIntoParts(std::string_view bytes)
{
    constexpr std::string_view kStart = "TORIX part ";
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t at = bytes.find(kStart, 1); at != std::string_view::npos && parts.size() + 1 < kMaxParts;
         at = bytes.find(kStart, at + 1))
        if (bytes[at - 1] == '\n') {
            parts.emplace_back(bytes.substr(begin, at - begin));
            begin = at;
        }
    parts.emplace_back(bytes.substr(begin));
    return parts;
}

// The part with its last line, when that is a checksum line, replaced by the right one.
std::string Resealed(std::string part)
{
    const std::size_t lastLine = part.ends_with('\n') ? part.rfind('\n', part.size() - 2) + 1 : part.size();
    if (part.compare(lastLine, 9, "checksum ") == 0)
        part.resize(lastLine);
    return part + "checksum " + Fnv1aHex(part) + "\n";
}

// In-memory files for the parts, opened by name as the merge opens them.
struct MemoryFiles {
    MemoryFiles()
    {
        for (std::size_t i = 0; i < kMaxParts; ++i) {
            fds.push_back(memfd_create("torix-fuzz-part", 0));
            if (fds.back() < 0)
                Fail("no memfd");
            names.push_back("/proc/self/fd/" + std::to_string(fds.back()));
        }
    }
    std::vector<std::string> Hold(const std::vector<std::string>& parts) const
    {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (ftruncate(fds[i], 0) != 0 ||
                pwrite(fds[i], parts[i].data(), parts[i].size(), 0) != static_cast<ssize_t>(parts[i].size()))
                Fail("memfd write");
        return {names.begin(), names.begin() + static_cast<std::ptrdiff_t>(parts.size())};
    }
    std::vector<int> fds;
    std::vector<std::string> names;
};

// A folder in memory when there is one, for the merged file and its temporary file.
std::filesystem::path ScratchFolder()
{
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    const std::filesystem::path folder = base / ("torix-fuzz-merge-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

bool Within(std::string_view view, const std::string& bytes)
{
    return view.data() >= bytes.data() && view.data() + view.size() <= bytes.data() + bytes.size();
}

void CheckPart(const PartFileContents& p, std::size_t size)
{
    const PartHeader& h = p.header;
    Expect(h.part.number >= 1 && h.part.number <= h.part.count, "part number out of range");
    Expect(h.records >= 0 && h.owned.size() <= static_cast<std::size_t>(h.records), "owns more than the records");
    for (std::size_t i = 0; i < h.owned.size(); ++i)
        Expect(h.owned[i] >= 1 && h.owned[i] <= h.records && (i == 0 || h.owned[i - 1] < h.owned[i]),
               "owned records not ascending within the records");
    if (p.failed)
        Expect(p.failedRecord >= 1 && p.failedRecord <= h.records + 1, "failed record out of range");
    std::size_t expected = 0;
    while (expected < h.owned.size() && (!p.failed || h.owned[expected] < p.failedRecord))
        ++expected;
    Expect(p.records.size() == expected, "not the blocks of its own records before its end");
    std::size_t blockBytes = h.preamble.size() + p.partialText.size() + p.message.size();
    for (std::size_t i = 0; i < p.records.size(); ++i) {
        Expect(p.records[i].first == h.owned[i], "a record block of another record");
        Expect(Within(p.records[i].second, *p.bytes), "a record block outside the file");
        blockBytes += p.records[i].second.size();
    }
    Expect(blockBytes <= size, "blocks larger than the file");
}

// What merging `parts` must write, by the rules; none when they are not parts 1..M of one
// run owning every record once.
std::optional<std::string> MergedByTheRules(const std::vector<PartFileContents>& parts)
{
    const PartHeader& first = parts.front().header;
    const std::size_t count = static_cast<std::size_t>(first.part.count);
    if (parts.size() != count)
        return std::nullopt;
    std::vector<const PartFileContents*> byNumber(count + 1, nullptr);
    for (const PartFileContents& p : parts) {
        if (p.header.part.count != first.part.count || p.header.fingerprint != first.fingerprint ||
            p.header.records != first.records || byNumber[static_cast<std::size_t>(p.header.part.number)])
            return std::nullopt;
        byNumber[static_cast<std::size_t>(p.header.part.number)] = &p;
    }
    // Every record owned once: as many owned as there are records, none twice.
    std::size_t owned = 0;
    for (const PartFileContents& p : parts)
        owned += p.header.owned.size();
    if (owned != static_cast<std::size_t>(first.records))
        return std::nullopt;
    std::vector<const PartFileContents*> owner(owned, nullptr);
    for (const PartFileContents& p : parts)
        for (const int record : p.header.owned) {
            if (owner[static_cast<std::size_t>(record - 1)])
                return std::nullopt;
            owner[static_cast<std::size_t>(record - 1)] = &p;
        }
    // The run stops at the earliest failure, as the part that owns that record saw it.
    const PartFileContents* failure = nullptr;
    for (std::size_t k = 1; k <= count; ++k)
        if (byNumber[k]->failed && (!failure || byNumber[k]->failedRecord < failure->failedRecord))
            failure = byNumber[k];
    if (failure && failure->failedRecord <= first.records) {
        const PartFileContents* own = owner[static_cast<std::size_t>(failure->failedRecord - 1)];
        if (own->failed && own->failedRecord == failure->failedRecord)
            failure = own;
    }
    std::string text = parts.front().header.preamble;
    const int end = failure ? failure->failedRecord - 1 : first.records;
    for (int record = 1; record <= end; ++record) {
        const PartFileContents& own = *owner[static_cast<std::size_t>(record - 1)];
        for (const auto& [number, block] : own.records)
            if (number == record)
                text += block;
    }
    if (failure)
        text += failure->partialText;
    return text;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ReadAndMerge(const std::vector<std::string>& parts, const MemoryFiles& files,
                  const std::filesystem::path& folder)
{
    const std::vector<std::string> names = files.Hold(parts);
    std::vector<PartFileContents> read;
    std::size_t size = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        size += parts[i].size();
        try {
            read.push_back(ReadPartFile(names[i]));
            CheckPart(read.back(), parts[i].size());
        } catch (const PartFileError&) {
        } catch (const FileError& e) {
            Fail(std::string("a part in memory unreadable: ") + e.what());
        }
    }
    const std::filesystem::path output = folder / "merged";
    std::filesystem::remove(output);
    CommandProgress progress;
    bool merged = false;
    try {
        MergeParts(names, output.string(), progress);
        merged = true;
    } catch (const PartFileError&) {
    } catch (const FileError& e) {
        Fail(std::string("merge failed on a file: ") + e.what());
    }
    Expect(std::distance(std::filesystem::directory_iterator(folder), {}) == (merged ? 1 : 0),
           "a temporary file left, or no result file");
    if (read.size() < parts.size()) {
        Expect(!merged, "merged a part that cannot be read alone");
        return;
    }
    const auto expected = MergedByTheRules(read);
    Expect(merged == expected.has_value(), merged ? "merged parts that are not one run" : "refused one run");
    if (merged) {
        const std::string text = ReadFile(output);
        Expect(text == *expected, "merged file differs from the rules");
        Expect(text.size() <= size, "merged file larger than its parts");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MemoryFiles files;
    static const std::filesystem::path folder = ScratchFolder();
    std::vector<std::string> parts = SplitIntoParts({reinterpret_cast<const char*>(data), size});
    ReadAndMerge(parts, files, folder);
    for (std::string& part : parts)
        part = Resealed(std::move(part));
    ReadAndMerge(parts, files, folder);
    return 0;
}
