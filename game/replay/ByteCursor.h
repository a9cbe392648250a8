#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A little-endian reader over bytes that refuses to step past their end: the reader of the
// recordings and of the network's messages.
struct ByteCursor {
    std::string_view bytes;
    std::size_t at = 0;
    // Set when a read failed for want of bytes.
    bool ranOut = false;

    bool has(std::size_t n) {
        if (left() >= n) return true;
        ranOut = true;
        return false;
    }
    std::size_t left() const { return bytes.size() - at; }
    bool atEnd() const { return at == bytes.size(); }
    bool u8(unsigned& v) {
        if (!has(1)) return false;
        v = std::uint8_t(bytes[at++]);
        return true;
    }
    bool u16(unsigned& v) {
        unsigned lo = 0, hi = 0;
        if (!has(2)) return false;
        u8(lo);
        u8(hi);
        v = lo | hi << 8;
        return true;
    }
    bool i16(int& v) {
        unsigned raw = 0;
        if (!u16(raw)) return false;
        v = int(std::int16_t(std::uint16_t(raw)));
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (!has(4)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(bytes[at++])) << (8 * i);
        return true;
    }
    bool u64(std::uint64_t& v) {
        std::uint32_t lo = 0, hi = 0;
        if (!u32(lo) || !u32(hi)) return false;
        v = lo | std::uint64_t(hi) << 32;
        return true;
    }
    // A finite float; false for infinities and NaN.
    bool f32(float& v) {
        std::uint32_t raw = 0;
        if (!u32(raw)) return false;
        v = std::bit_cast<float>(raw);
        return std::isfinite(v);
    }
    // An unsigned LEB128 number of at most 5 bytes.
    bool leb128(std::uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            unsigned b = 0;
            if (!u8(b)) return false;
            v |= std::uint64_t(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
    // A LEB128 number that fits 32 bits.
    bool number(std::uint32_t& v) {
        std::uint64_t n = 0;
        if (!leb128(n) || n > 0xffffffffu) return false;
        v = std::uint32_t(n);
        return true;
    }
    // A LEB128 count of items of at least itemSize bytes each, which must all be there.
    bool count(std::size_t& n, std::size_t itemSize) {
        std::uint64_t v = 0;
        if (!leb128(v)) return false;
        n = std::size_t(v);
        if (v <= left() / itemSize) return true;
        ranOut = true;
        return false;
    }
    // Exactly length bytes.
    bool text(std::string& out, std::size_t length) {
        if (!has(length)) return false;
        out.assign(bytes.substr(at, length));
        at += length;
        return true;
    }
};

// The writing side of the same encodings.
namespace bytewrite {
inline void u8(std::string& out, unsigned v) {
    out.push_back(char(std::uint8_t(v)));
}
inline void u16(std::string& out, unsigned v) {
    u8(out, v & 0xff);
    u8(out, (v >> 8) & 0xff);
}
inline void u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(out, (v >> (8 * i)) & 0xff);
}
inline void u64(std::string& out, std::uint64_t v) {
    u32(out, std::uint32_t(v));
    u32(out, std::uint32_t(v >> 32));
}
inline void f32(std::string& out, float v) {
    u32(out, std::bit_cast<std::uint32_t>(v));
}
inline void count(std::string& out, std::size_t v) {
    while (v >= 0x80) {
        u8(out, unsigned(v & 0x7f) | 0x80);
        v >>= 7;
    }
    u8(out, unsigned(v));
}
}  // namespace bytewrite
