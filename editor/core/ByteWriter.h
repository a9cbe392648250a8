/*
 * Builds a little-endian record in memory: each write appends to the end of Data, so the order of
 * the calls is the layout of the result.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cstring>

// Appends little-endian fields to a byte buffer, field by field with nothing between them.
class TByteWriter final {
public:
    QByteArray Data;

    void WriteBytes(const QByteArray& bytes) { Data.append(bytes); }
    void WriteUInt8(quint8 v) { Data.append(char(v)); }
    void WriteUInt16(quint16 v) { WriteLittle(v); }
    void WriteInt32(qint32 v) { WriteLittle(v); }
    void WriteUInt32(quint32 v) { WriteLittle(v); }
    void WriteFloat(float v) {
        quint32 bits;
        // The float's bits are copied unchanged into an integer, so the byte order is settled
        // without altering the value.
        std::memcpy(&bits, &v, 4);
        WriteLittle(bits);
    }
    void WriteDouble(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        WriteLittle(bits);
    }

private:
    template <typename T>
    void WriteLittle(T v) {
        // 0x1234 is stored as 34 12 on any machine.
        T raw = qToLittleEndian(v);
        Data.append(reinterpret_cast<const char*>(&raw), sizeof raw);
    }
};
