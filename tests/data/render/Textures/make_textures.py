#!/usr/bin/env python3
"""Draws the render gallery's pictures (no dependencies beyond Python 3).

  python3 tests/data/render/Textures/make_textures.py

writes, next to this script:
  Characters.png  128 x 96 atlas: "Hero" (coral jacket, carrying a flag) and
                  "Friend" (teal jacket), 64 x 96 each, feet at the bottom edge
  Blob.png        64 x 64 soft round shadow (black, alpha fading outwards)
Shapes are signed-distance tests sampled 4 x 4 per pixel, outlines drawn first.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rrect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def clip_above(shape, ylimit):
    return lambda x, y: max(shape(x, y), y - ylimit)


def triangle(a, b, c):
    pts = [a, b, c]

    def d(x, y):
        signs = set()
        dist = 1e9
        for i in range(3):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % 3]
            ex, ey = x1 - x0, y1 - y0
            t = max(0, min(1, ((x - x0) * ex + (y - y0) * ey) / (ex * ex + ey * ey)))
            dist = min(dist, math.hypot(x - x0 - ex * t, y - y0 - ey * t))
            signs.add(ex * (y - y0) - ey * (x - x0) > 0)
        return -dist if len(signs) == 1 else dist
    return d


OUTLINE = (62, 66, 92)


def character(jacket, accent, hat, flag):
    """Shapes of one 64 x 96 frame, painted in order: (distance, colour, outlined)."""
    skin = (255, 222, 196)
    boots = (86, 90, 118)
    shapes = [
        (rrect(21, 76, 30, 93, 3.5), boots, True),
        (rrect(34, 76, 43, 93, 3.5), boots, True),
        (rrect(15, 46, 49, 84, 11), jacket, True),
        (rrect(17, 45, 47, 53, 4), accent, False),
        (circle(32, 31, 16.5), skin, True),
        (clip_above(circle(32, 29, 17.5), 25), hat, True),
        (rrect(14, 22, 50, 28, 3), accent, True),
        (circle(32, 8.5, 5), accent, True),
        (circle(26, 34, 2.3), OUTLINE, False),
        (circle(38, 34, 2.3), OUTLINE, False),
        (circle(21.5, 39.5, 3.2), (255, 170, 170, 150), False),
        (circle(42.5, 39.5, 3.2), (255, 170, 170, 150), False),
    ]
    if flag:
        shapes += [
            (rrect(52, 18, 55, 86, 1.5), (150, 118, 96), True),
            (triangle((55, 19), (55, 37), (63.5, 28)), (255, 214, 102), True),
            (circle(50, 64, 4.5), skin, True),
        ]
    return shapes


def paint(width, height, frames):
    """frames: list of (x offset, shapes). Returns RGBA bytes, rows top down."""
    px = [0] * (width * height * 4)
    S = 4
    for y in range(height):
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(S):
                for sx in range(S):
                    fx, fy = x + (sx + 0.5) / S, y + (sy + 0.5) / S
                    col = None
                    for ox, shapes in frames:
                        lx = fx - ox
                        if not (0 <= lx < 64):
                            continue
                        # Outlines under everything, then the fills in order.
                        for d, c, outlined in shapes:
                            if outlined and d(lx, fy) <= 1.4:
                                col = OUTLINE + (255,)
                        for d, c, outlined in shapes:
                            if d(lx, fy) <= 0:
                                c4 = c if len(c) == 4 else c + (255,)
                                if col is None or c4[3] == 255:
                                    col = c4
                                else:
                                    a = c4[3] / 255
                                    col = tuple(int(col[i] * (1 - a) + c4[i] * a) for i in range(3)) + (col[3],)
                    if col:
                        a = col[3] / 255
                        for i in range(3):
                            acc[i] += col[i] * a
                        acc[3] += a
            i = (y * width + x) * 4
            if acc[3] > 0:
                for c in range(3):
                    px[i + c] = int(round(acc[c] / acc[3]))
                px[i + 3] = int(round(255 * acc[3] / (S * S)))
    return px


def blob(size):
    px = [0] * (size * size * 4)
    for y in range(size):
        for x in range(size):
            r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            a = max(0.0, 1 - r * r) ** 1.6
            i = (y * size + x) * 4
            px[i:i + 4] = [40, 44, 70, int(round(255 * a))]
    return px


if __name__ == "__main__":
    hero = character((240, 128, 118), (255, 214, 102), (116, 170, 220), True)
    friend = character((104, 196, 182), (250, 240, 210), (186, 140, 214), False)
    write_png(os.path.join(HERE, "Characters.png"), 128, 96, paint(128, 96, [(0, hero), (64, friend)]))
    write_png(os.path.join(HERE, "Blob.png"), 64, 64, blob(64))
    print("wrote Characters.png and Blob.png")
