#!/usr/bin/env python3
"""Writes the UI gallery's pictures (plain zlib PNG, no libraries needed)."""
import os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def panel(x, y):
    # 48x48: a 12-pixel dark frame around a light centre, for nine-slicing.
    edge = min(x, y, 47 - x, 47 - y)
    if edge < 12:
        return (40, 60, 100, 255)
    return (236, 240, 246, 255)


def checker(x, y):
    return (250, 200, 40, 255) if ((x // 8) + (y // 8)) % 2 == 0 else (30, 30, 30, 255)


write_png("Panel.png", 48, 48, panel)
write_png("Checker.png", 16, 16, checker)
