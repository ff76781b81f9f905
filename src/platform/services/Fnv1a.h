#pragma once

#include <cstdint>
#include <string_view>

// FNV-1a over 64 bits: the same value on every platform and word size (std::hash is not), so
// what is seeded from a name plays the same in a browser as on the desktop.
constexpr std::uint64_t kFnv1aOffset = 0xcbf29ce484222325ULL;

constexpr std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kFnv1aOffset) {
    for (char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}
