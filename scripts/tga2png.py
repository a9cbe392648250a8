#!/usr/bin/env python3
"""Converts an uncompressed true-colour TGA (the game's screenshots) to a PNG, with nothing but
the standard library: tga2png.py IN.tga OUT.png"""
import struct
import sys
import zlib


def read_tga(path):
    data = open(path, "rb").read()
    if len(data) < 18:
        raise ValueError("too short for a TGA header")
    id_length, _, image_type = data[0], data[1], data[2]
    width, height, bits, descriptor = struct.unpack_from("<HHBB", data, 12)
    if image_type != 2 or bits not in (24, 32):
        raise ValueError("only uncompressed 24- or 32-bit TGA files are read")
    step = bits // 8
    start = 18 + id_length
    if len(data) < start + width * height * step:
        raise ValueError("the pixels are cut short")
    rows = []
    for y in range(height):
        row = bytearray()
        offset = start + y * width * step
        for x in range(width):
            b, g, r = data[offset + x * step : offset + x * step + 3]
            row += bytes((r, g, b))
        rows.append(bytes(row))
    if not descriptor & 0x20:  # stored bottom row first
        rows.reverse()
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: tga2png.py IN.tga OUT.png\n")
        return 2
    try:
        width, height, rows = read_tga(argv[1])
    except (OSError, ValueError) as error:
        sys.stderr.write("tga2png: %s: %s\n" % (argv[1], error))
        return 1
    write_png(argv[2], width, height, rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
