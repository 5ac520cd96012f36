#include "batch/InputFingerprint.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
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

void AddFile(Fnv1a& hash, const std::string& fileName)
{
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), std::fclose);
    if (!file)
        throw FileErrorOf(errno, FileOperation::Read, fileName);
    std::vector<char> chunk(1 << 16);
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        if (got < chunk.size() && std::ferror(file.get()))
            throw FileErrorOf(errno, FileOperation::Read, fileName);
        hash.Add({chunk.data(), got});
        if (got < chunk.size())
            return;
    }
}

}  // namespace

std::string RunFingerprint(std::string_view header, const FileCommandSettings& settings, int parts)
{
    Fnv1a hash;
    hash.AddField(header);
    hash.AddField(settings.inputFile);
    hash.AddField(std::to_string(settings.runLength));
    hash.AddField(std::to_string(parts));
    AddFile(hash, settings.inputFile);
    return hash.Hex();
}
