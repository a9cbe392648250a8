#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A cursor over a message's bytes that never steps past their end. Every read is false once
// the bytes run out or a value is out of its range, and the reader stays failed from then on.
class ByteReader final {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t left() const { return bytes_.size() - at_; }
    // True when every byte was read and nothing failed.
    bool done() const { return ok_ && at_ == bytes_.size(); }

    bool u8(unsigned& v) {
        if (!has(1)) return false;
        v = std::uint8_t(bytes_[at_++]);
        return true;
    }
    bool u16(unsigned& v) {
        unsigned lo = 0, hi = 0;
        if (!u8(lo) || !u8(hi)) return false;
        v = lo | hi << 8;
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (!has(4)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(bytes_[at_++])) << (8 * i);
        return true;
    }
    bool u64(std::uint64_t& v) {
        std::uint32_t lo = 0, hi = 0;
        if (!u32(lo) || !u32(hi)) return false;
        v = lo | std::uint64_t(hi) << 32;
        return true;
    }
    // A finite float; infinities and NaNs fail.
    bool f32(float& v) {
        std::uint32_t raw = 0;
        if (!u32(raw)) return false;
        v = std::bit_cast<float>(raw);
        return check(std::isfinite(v));
    }
    // An unsigned LEB128 number of at most five bytes, no larger than max.
    bool count(std::uint32_t& n, std::uint32_t max) {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            unsigned b = 0;
            if (!u8(b)) return false;
            v |= std::uint64_t(b & 0x7f) << shift;
            if ((b & 0x80) == 0) {
                n = std::uint32_t(v);
                return check(v <= max);
            }
        }
        return check(false);
    }
    // A count of items of at least itemSize bytes each: at most max, and all of them must be
    // there, so a count can never ask for more memory than the message holds.
    bool items(std::uint32_t& n, std::uint32_t max, std::size_t itemSize) {
        if (!count(n, max)) return false;
        return check(itemSize == 0 || n <= left() / itemSize);
    }
    // A u8 length, then that many bytes; at most maxLength.
    bool text(std::string& out, std::size_t maxLength) {
        unsigned length = 0;
        if (!u8(length) || !check(length <= maxLength) || !has(length)) return false;
        out.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }
    // The next n bytes as they stand.
    bool raw(std::string_view& out, std::size_t n) {
        if (!has(n)) return false;
        out = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }
    // Fails the reader unless the condition holds.
    bool check(bool condition) {
        if (!condition) ok_ = false;
        return ok_;
    }

private:
    bool has(std::size_t n) {
        if (ok_ && left() >= n) return true;
        ok_ = false;
        return false;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};
