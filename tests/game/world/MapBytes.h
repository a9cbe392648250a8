#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Builds little-endian map file bytes field by field, so tests state a file exactly.
class MapBytes {
public:
    MapBytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(char((v >> (8 * i)) & 0xff));
        return *this;
    }
    MapBytes& i32(std::int32_t v) { return u32(std::uint32_t(v)); }
    MapBytes& f32(float v) {
        std::uint32_t raw;
        std::memcpy(&raw, &v, 4);
        return u32(raw);
    }
    MapBytes& text(const std::string& s) {
        u32(std::uint32_t(s.size()));
        bytes += s;
        return *this;
    }
    MapBytes& raw(const std::string& s) {
        bytes += s;
        return *this;
    }

    std::string bytes;
};
