#include "batch/InputFingerprint.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// 64-bit FNV-1a: a plain, well-spread hash, enough to tell different runs apart.
class Fnv1a {
public:
    void Add(std::string_view bytes)
    {
        for (const char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
    }
    // A field and its end, so that ("ab", "c") and ("a", "bc") differ.
    void AddField(std::string_view field)
    {
        Add(field);
        Add(std::string_view("\0", 1));
    }
    std::string Hex() const
    {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void AddFile(Fnv1a& hash, const InputFile& input)
{
    std::vector<char> chunk(1 << 16);
    for (off_t offset = 0;;) {
        const std::size_t got = input.ReadAt(offset, chunk.data(), chunk.size());
        offset += static_cast<off_t>(got);
        hash.Add({chunk.data(), got});
        if (got < chunk.size()) {
            if (!input.Unchanged(offset, true))
                throw FileError(FileFault::InputChanged, ": " + input.Name());
            return;
        }
    }
}

}  // namespace

std::string RunFingerprint(std::string_view header, const FileCommandSettings& settings, const InputFile& input,
                           int parts)
{
    Fnv1a hash;
    hash.AddField(header);
    hash.AddField(settings.inputFile);
    hash.AddField(std::to_string(settings.runLength));
    hash.AddField(std::to_string(parts));
    AddFile(hash, input);
    return hash.Hex();
}
