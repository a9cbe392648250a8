#pragma once

#include <QByteArray>
#include <QImage>

// Decodes Windows bitmap files: uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel, with or
// without colour masks, bottom-up or top-down, and run-length coded 4 and 8 bits per pixel.
class TBitmapReader final {
public:
    // The picture as RGB32, or a null image when the bytes are no bitmap this reader knows or
    // the pixel rows do not fit inside the file.
    static QImage Decode(const QByteArray& data);
};
