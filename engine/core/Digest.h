#pragma once
// FNV-1a, 64 bits: the digest the profile's save lines, the content's digest and a recording's
// checksum use. Not a cryptographic hash: it tells files apart and catches damage.

#include <cstdint>
#include <string_view>

namespace heft {

constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325ull;

// The digest of `bytes`, carried on from `hash` (a digest of several pieces in turn).
constexpr std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kFnv1aStart) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The same over the eight bytes of `value`, lowest first.
constexpr std::uint64_t Fnv1a(std::uint64_t value, std::uint64_t hash) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xff;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

} // namespace heft
