#!/usr/bin/env python3
"""Draws the mission arrow (data/img/fleche.png): a white arrow pointing up with a dark
rim and soft, anti-aliased edges, on a transparent background, kept off the picture's
edges so it survives being turned. Run again to redraw it: python3 tools/make_arrow.py"""
import os
import struct
import zlib

N = 128
SS = 4  # samples per pixel side


def inside(u, v, grow):
    # u in [-0.5, 0.5] across, v in [0, 1] from the bottom; `grow` widens the shape.
    head = 0.48 - grow < v < 0.93 + grow and abs(u) < (0.93 - v) * 0.95 + grow
    shaft = 0.08 - grow < v <= 0.49 and abs(u) < 0.13 + grow
    return head or shaft


def pixel(x, y):
    fill = rim = 0
    for sy in range(SS):
        for sx in range(SS):
            u = (x + (sx + 0.5) / SS) / N - 0.5
            v = 1.0 - (y + (sy + 0.5) / SS) / N  # PNG rows run top to bottom
            if inside(u, v, 0.0):
                fill += 1
            elif inside(u, v, 0.035):
                rim += 1
    total = SS * SS
    a = (fill + rim) / total
    if a == 0:
        return (255, 255, 255, 0)
    shade = fill / (fill + rim)  # white inside, dark blue rim
    r = int(20 + 235 * shade)
    g = int(30 + 225 * shade)
    b = int(60 + 195 * shade)
    return (r, g, b, int(round(255 * a)))


def png(width, height, rows):
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    rows = [[pixel(x, y) for x in range(N)] for y in range(N)]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "img", "fleche.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(png(N, N, rows))
    print("wrote", os.path.normpath(out))


if __name__ == "__main__":
    main()
