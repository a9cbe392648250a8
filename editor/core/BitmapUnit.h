#pragma once

#include <QByteArray>
#include <QImage>

// Decodes Windows bitmap files: uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel, with or
// without colour masks, bottom-up or top-down, and run-length coded 4 and 8 bits per pixel.
class TBitmapReader final {
public:
    // The most pixels a picture decoded may have (as many as 8192 x 8192). Run-length codes of
    // a couple of megabytes can describe a picture of hundreds of millions of pixels; its own
    // header's width x height is all that is ever allocated for it, and this bounds that.
    static constexpr qint64 MaxPixels = qint64(8192) * 8192;

    // The picture as RGB32, or a null image when the bytes are no bitmap this reader knows,
    // the picture has more than MaxPixels pixels, or the pixel rows do not fit inside the file.
    static QImage Decode(const QByteArray& data);
};
