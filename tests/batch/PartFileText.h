#pragma once
// Part files as a test edits or writes them, with the checksum that ends them computed here
// from its rule: 64-bit FNV-1a (offset basis 0xcbf29ce484222325, prime 0x100000001b3) of every
// byte before the checksum line.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

inline std::string Fnv1aHex(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// `text` without its last line when that is a checksum line.
inline std::string Unsealed(std::string text)
{
    const std::size_t lastLine = text.ends_with('\n') ? text.rfind('\n', text.size() - 2) + 1 : text.size();
    if (text.compare(lastLine, 9, "checksum ") == 0)
        text.resize(lastLine);
    return text;
}

// `text` ending with the checksum line that is right for it.
inline std::string Sealed(const std::string& text)
{
    const std::string content = Unsealed(text);
    return content + "checksum " + Fnv1aHex(content) + "\n";
}
