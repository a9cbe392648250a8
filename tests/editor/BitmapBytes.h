#pragma once

#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <cstring>
#include <vector>

// Windows bitmap files made in memory for the tests: 24 bits a pixel, bottom-up, rows padded
// to four bytes.
inline QByteArray bitmapBytes(const QImage& picture) {
    const int w = picture.width();
    const int h = picture.height();
    const int stride = (w * 3 + 3) / 4 * 4;
    QByteArray out;
    auto u16 = [&](quint16 v) {
        v = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&v), 2);
    };
    auto u32 = [&](quint32 v) {
        v = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&v), 4);
    };
    out.append("BM");
    u32(quint32(54 + stride * h));
    u32(0);
    u32(54);
    u32(40);
    u32(quint32(w));
    u32(quint32(h));
    u16(1);
    u16(24);
    for (int i = 0; i < 6; ++i) u32(0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = picture.pixel(x, y);
            out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        }
        out.append(QByteArray(stride - w * 3, '\0'));
    }
    return out;
}

// A picture from rows of letters: R red, G green, B blue, M magenta, W white, K black.
inline QImage pictureFromRows(const std::vector<const char*>& rows) {
    const int h = int(rows.size());
    const int w = int(std::strlen(rows.front()));
    QImage image(w, h, QImage::Format_RGB32);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < w; ++x) {
            QRgb c = qRgb(0, 0, 0);
            switch (row[x]) {
                case 'R':
                    c = qRgb(255, 0, 0);
                    break;
                case 'G':
                    c = qRgb(0, 255, 0);
                    break;
                case 'B':
                    c = qRgb(0, 0, 255);
                    break;
                case 'M':
                    c = qRgb(255, 0, 255);
                    break;
                case 'W':
                    c = qRgb(255, 255, 255);
                    break;
                default:
                    break;
            }
            image.setPixel(x, y, c);
        }
        ++y;
    }
    return image;
}

// A run-length coded bitmap (compression 1 for 8 bits a pixel, 2 for 4) of the given size and
// codes, with the palette black, red, green, blue.
inline QByteArray rleBitmapBytes(qint32 w, qint32 h, quint8 bits, quint32 compression,
                                 const QByteArray& codes) {
    QByteArray b = bitmapBytes(pictureFromRows({"RR"})).left(54);
    auto put32 = [&](int at, qint32 v) {
        v = qToLittleEndian(v);
        std::memcpy(b.data() + at, &v, 4);
    };
    put32(10, 54 + 16);
    put32(18, w);
    put32(22, h);
    b[28] = char(bits);
    put32(30, qint32(compression));
    put32(46, 4);
    b += QByteArray("\x00\x00\x00\x00\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00", 16);
    return b + codes;
}
