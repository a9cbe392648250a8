#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "editor/core/BitmapUnit.h"

// A picture read from a TGA file (24- or 32-bit true colour, colour-mapped with 8-bit indices
// into 15-, 16-, 24- or 32-bit entries, or 8-bit grey or 16-bit grey and alpha; each stored as
// it is or run-length coded, either origin) or a Windows bitmap, held as a display bitmap with a
// transparent colour and, unless DisplayOnly, as separate colour and alpha layers; written back
// as a 32-bit TGA file.
class TTga final {
public:
    // The 18-byte TGA file header.
    struct THeader {
        quint8 IdLength = 0;
        quint8 ColourMapType = 0;
        quint8 ImageType = 2;  // uncompressed true colour
        quint16 ColourMapStart = 0;
        quint16 ColourMapLength = 0;
        quint8 ColourMapEntrySize = 32;
        quint16 XOrigin = 0;
        quint16 YOrigin = 0;
        quint16 Width = 0;
        quint16 Height = 0;
        quint8 PixelDepth = 32;
        quint8 ImageDescriptor = 8;  // 8 alpha bits, origin at the bottom left
    };
    static constexpr int HeaderBytes = 18;
    // The image types read: colour-mapped, true colour and grey, each as stored and run-length
    // coded. Only colour-mapped files (colour map type 1) may have a colour map; an index
    // outside it refuses the file. 15- and 16-bit entries hold five bits each of blue, green and
    // red from the low bit up and are opaque; 32-bit entries carry their alpha.
    static constexpr quint8 ImageTypeColourMapped = 1;
    static constexpr quint8 ImageTypeTrueColour = 2;
    static constexpr quint8 ImageTypeGrey = 3;
    static constexpr quint8 ImageTypeColourMappedRle = 9;
    static constexpr quint8 ImageTypeTrueColourRle = 10;
    static constexpr quint8 ImageTypeGreyRle = 11;
    // Bit of the image descriptor that puts the first stored row at the top of the picture.
    static constexpr quint8 TopLeftOrigin = 0x20;
    // Crop never makes a picture wider or taller than this.
    static constexpr int MaxSide = 8192;
    // No picture read has more pixels than this, so the layers a file of a few megabytes of
    // run-length codes may ask for stay bounded.
    static constexpr qint64 MaxPixels = TBitmapReader::MaxPixels;

    THeader Header;
    // The picture as drawn: RGB32, holding TransparentColour where the picture is transparent.
    QImage Display;
    // Display is drawn with TransparentColour as transparent.
    bool DisplayTransparent = false;
    // The colours without transparency (RGB32).
    QImage Colour;
    // The alpha of each pixel as the red component (RGB32).
    QImage Alpha;
    // Red in the low byte, green next, then blue.
    quint32 TransparentColour = 0xFF00FF;
    // Pixels with alpha above it are opaque in Display.
    qint32 AlphaThreshold = 128;
    bool Loaded = false;
    // Only Display is filled; Colour and Alpha stay empty.
    bool DisplayOnly = false;

    // ".tga" in any letter case reads a TGA; anything else a bitmap, then a TGA when that fails.
    bool LoadFromFile(const QString& path);
    bool LoadBitmap(const QString& path);
    bool LoadTga(const QString& path);
    // The same readers over bytes already in memory.
    bool LoadBitmapData(const QByteArray& data);
    bool LoadTgaData(const QByteArray& data);
    // Writes Colour and Alpha as a 32-bit TGA; false when DisplayOnly or on a write failure.
    bool SaveTga(const QString& path);
    // The bytes SaveTga writes; empty when there is nothing to write.
    QByteArray SaveTgaData();

    // Colour and Alpha from Display: TransparentColour becomes white with alpha 0.
    void SplitAlpha();
    // Display from Colour and Alpha by the threshold.
    void BuildDisplay();
    // Cuts the picture to (x1, y1)-(x2, y2), x2 and y2 exclusive; a region beyond the picture
    // repeats it. True when the picture changed.
    bool Crop(int x1, int y1, int x2, int y2);
    // Empties the three bitmaps and clears Loaded.
    void FreeImages();

    // Display with its transparent pixels given alpha 0, for drawing.
    QImage Picture() const;

    // Conversions between the editor's colour values (red in the low byte) and Qt's.
    static QRgb ToRgb(quint32 colour) {
        return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }
    static quint32 FromRgb(QRgb rgb) {
        return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
    }
};
