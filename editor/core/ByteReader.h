#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstring>

// Reads little-endian fields from a byte buffer; every read checks the bytes are there.
class TByteReader final {
public:
    explicit TByteReader(const QByteArray& data) : data_(data) {}

    qsizetype Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }

    // Copies n bytes out; false (and nothing read) when fewer are left.
    bool ReadBytes(void* out, qsizetype n) {
        if (n < 0 || n > Remaining()) return false;
        if (n > 0) std::memcpy(out, data_.constData() + pos_, size_t(n));
        pos_ += n;
        return true;
    }
    bool ReadBytes(QByteArray& out, qsizetype n) {
        if (n < 0 || n > Remaining()) return false;
        out = data_.mid(pos_, n);
        pos_ += n;
        return true;
    }
    bool Skip(qsizetype n) {
        if (n < 0 || n > Remaining()) return false;
        pos_ += n;
        return true;
    }
    bool ReadUInt8(quint8& v) { return ReadBytes(&v, 1); }
    bool ReadUInt16(quint16& v) { return ReadLittle(v); }
    bool ReadInt32(qint32& v) { return ReadLittle(v); }
    bool ReadUInt32(quint32& v) { return ReadLittle(v); }
    // Floats keep their exact bits, so values such as a bounce survive a round trip untouched.
    bool ReadFloat(float& v) {
        quint32 bits;
        if (!ReadLittle(bits)) return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }
    bool ReadDouble(double& v) {
        quint64 bits;
        if (!ReadLittle(bits)) return false;
        std::memcpy(&v, &bits, 8);
        return true;
    }

private:
    template <typename T>
    bool ReadLittle(T& v) {
        T raw;
        if (!ReadBytes(&raw, sizeof raw)) return false;
        v = qFromLittleEndian(raw);
        return true;
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
};
