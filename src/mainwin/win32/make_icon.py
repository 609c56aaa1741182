#!/usr/bin/env python3
"""Writes dravex.ico, the program picture: a drawing sheet with a plotted outline, 16, 32 and 48
pixels 32-bit with alpha, and 256 pixels as PNG (Explorer's large views).  Run it again after changing
the picture; the icon file is committed, and the same picture gives the same bytes."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def picture(n):
    """Rows top to bottom of (r, g, b, a)."""
    s = n / 32.0
    clear = (0, 0, 0, 0)
    px = [[clear] * n for _ in range(n)]

    def fill(x0, y0, x1, y1, c):
        for y in range(int(y0 * s), max(int(y1 * s), int(y0 * s) + 1)):
            for x in range(int(x0 * s), max(int(x1 * s), int(x0 * s) + 1)):
                if 0 <= x < n and 0 <= y < n:
                    px[y][x] = c

    ink = (40, 40, 40, 255)
    paper = (255, 255, 255, 255)
    blue = (30, 90, 200, 255)
    red = (210, 40, 40, 255)
    fill(4, 2, 28, 30, ink)           # sheet border
    fill(5, 3, 27, 29, paper)
    fill(7, 6, 25, 7, blue)           # plotted frame
    fill(7, 25, 25, 26, blue)
    fill(7, 6, 8, 26, blue)
    fill(24, 6, 25, 26, blue)
    fill(10, 10, 22, 11, blue)        # a plan
    fill(10, 10, 11, 21, blue)
    fill(10, 20, 17, 21, blue)
    fill(16, 14, 17, 21, blue)
    fill(16, 14, 22, 15, blue)
    fill(21, 10, 22, 15, blue)
    fill(18, 21, 24, 24, red)         # title block
    return px


def dib(n):
    rows = picture(n)
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = ((n + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):
        out = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                out[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(out)
    return header + xor + mask


def png(n):
    rows = picture(n)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    sizes = [16, 32, 48, 256]
    images = [png(n) if n >= 256 else dib(n) for n in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    out += b"".join(images)
    with open(os.path.join(HERE, "dravex.ico"), "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
