#pragma once

#include <bit>
#include <cstdint>

// The game's binary files are little-endian, written field by field. These read a field from
// bytes the caller has already checked are there, and append one to a byte container.

inline std::uint32_t loadU32(const void* at) {
    const auto* p = static_cast<const unsigned char*>(at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
inline std::int32_t loadI32(const void* at) {
    return std::int32_t(loadU32(at));
}
inline float loadF32(const void* at) {
    return std::bit_cast<float>(loadU32(at));
}
inline int loadU16(const void* at) {
    const auto* p = static_cast<const unsigned char*>(at);
    return int(p[0]) | int(p[1]) << 8;
}

inline void storeU32(void* at, std::uint32_t v) {
    auto* p = static_cast<unsigned char*>(at);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Appends to a std::string or a std::vector of bytes.
template <class Bytes>
void appendU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<typename Bytes::value_type>(v >> (8 * i)));
}
template <class Bytes>
void appendF32(Bytes& out, float v) {
    appendU32(out, std::bit_cast<std::uint32_t>(v));
}
