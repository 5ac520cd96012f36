#include "batch/InputFingerprint.h"

#include <vector>

#include "batch/FileError.h"
#include "batch/Fnv1a.h"

namespace {

// A field and its end, so that ("ab", "c") and ("a", "bc") differ.
void AddField(Fnv1a& hash, std::string_view field)
{
    hash.Add(field);
    hash.Add(std::string_view("\0", 1));
}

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
    AddField(hash, header);
    AddField(hash, settings.inputFile);
    AddField(hash, std::to_string(settings.runLength));
    AddField(hash, std::to_string(parts));
    // Another source of demand is another run; the default adds nothing, as before there was a choice.
    if (settings.demand != DemandSource{}) {
        AddField(hash, kUniformOption.NameOf(settings.demand.uniforms));
        AddField(hash, kDemandOption.NameOf(settings.demand.model));
    }
    // So is lost sales; backorders, the default, add nothing.
    if (settings.unmet != kUnmetOption.Default())
        AddField(hash, kUnmetOption.NameOf(settings.unmet));
    AddFile(hash, input);
    return hash.Hex();
}
