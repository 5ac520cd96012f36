#pragma once
// The checksum that ends a part file (PartFile.h): the 64-bit FNV-1a hash of every byte
// before its line, so that a part changed after its part wrote it is not merged.

#include <cstdint>
#include <string>
#include <string_view>

class PartChecksum {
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
