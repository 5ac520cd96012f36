#pragma once
// 64-bit FNV-1a: a plain, well-spread hash of bytes. It tells the inputs of two runs apart
// (InputFingerprint.h) and a part file from one changed after its part wrote it (the
// checksum that ends a part file, PartFile.h).

#include <cstdint>
#include <string>
#include <string_view>

class Fnv1a {
public:
    void Add(std::string_view bytes)
    {
        for (const char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
    }
    // 16 lowercase hexadecimal digits.
    std::string Hex() const;

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};
