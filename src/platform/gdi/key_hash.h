// The hash the drawing layer's per-thread caches find their keys by, a word at a time. Internal
// to the drawing layer.
#pragma once

#include <cstdint>

namespace gdi_detail {

inline void MixHash(std::uint64_t& hash, std::uint64_t word)
{
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
}

constexpr std::uint64_t kHashSeed = 0x9E3779B97F4A7C15ull;

}  // namespace gdi_detail
