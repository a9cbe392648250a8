/*
 * Builds a message as a growing byte string, splitting wider integers into single bytes so that
 * the layout does not depend on the machine's byte order. Fields carry no tags, so they must be
 * read back in the order and widths written.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

// Appends little-endian fields to a message.
class ByteWriter final {
public:
    void u8(unsigned v) { bytes_.push_back(char(std::uint8_t(v))); }
    void u16(unsigned v) {
        u8(v & 0xff);
        u8(v >> 8 & 0xff);
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(v >> (8 * i) & 0xff);
    }
    void u64(std::uint64_t v) {
        u32(std::uint32_t(v));
        u32(std::uint32_t(v >> 32));
    }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    // Unsigned LEB128.
    void count(std::uint64_t v) {
        // Seven bits per byte, lowest first, the top bit meaning more follow: 300 becomes 0xAC
        // 0x02. Zero still needs one byte, hence the test at the end.
        do {
            unsigned b = unsigned(v & 0x7f);
            v >>= 7;
            u8(v != 0 ? b | 0x80 : b);
        } while (v != 0);
    }
    // A u8 length, then the bytes (at most 255 of them are written).
    void text(std::string_view s) {
        if (s.size() > 255) s = s.substr(0, 255);
        u8(unsigned(s.size()));
        bytes_.append(s);
    }
    void raw(std::string_view s) { bytes_.append(s); }

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};
