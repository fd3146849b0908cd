#!/usr/bin/env python3
"""Writes the intro animation content/Art/Intro.gif and its asset file
content/Art/Intro.json, and the picture shown while the intro leaves
(content/Art/IntroEnd.png with its texture asset, the last frame): a snowy peak under a soft sky, a pole on the summit and
a flag that rises up it, then the game's name. 14 frames, about two seconds,
drawn and encoded here in plain Python (no image library), so the bytes are the
same on every machine. The colours are the levels' own (tools/art/make_art.py).

    python3 tools/art/make_intro_gif.py [content-dir]
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts
from pngwrite import png_bytes

W, H = 320, 180
FRAMES = 14
DELAY_CS = [12] * (FRAMES - 1) + [60]  # the last frame (the title) holds longer

# Palette indices.
PALETTE = [
    (0x3e, 0x42, 0x5c),  # 0 outline ink
    (0xbf, 0xe3, 0xf5),  # 1 sky top
    (0xdc, 0xf0, 0xf7),  # 2 sky bottom
    (0x5b, 0x5f, 0x7c),  # 3 rock shade
    (0x7d, 0x82, 0xa3),  # 4 rock
    (0xfb, 0xfc, 0xff),  # 5 snow
    (0x4f, 0xa8, 0x3e),  # 6 meadow
    (0xa0, 0x7e, 0x66),  # 7 pole
    (0xff, 0xd6, 0x66),  # 8 flag
    (0xf0, 0x80, 0x76),  # 9 flag stripe
    (0xff, 0xf6, 0xc8),  # 10 spark
    (0x3b, 0x8a, 0x30),  # 11 meadow shade
    (0xff, 0xff, 0xff),  # 12 white
    (0x74, 0xaa, 0xdc),  # 13 title blue
    (0x5f, 0x93, 0xc6),  # 14 title shade
    (0x00, 0x00, 0x00),  # 15 unused
]

PEAK = (160, 44)          # summit
POLE_TOP = PEAK[1] - 34   # the pole stands on the summit
FLAG_W, FLAG_H = 20, 12

# A 5 x 7 pixel font for the name.
FONT = {
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "a": ["00000", "00000", "01110", "00001", "01111", "10001", "01111"],
    "g": ["00000", "01111", "10001", "10001", "01111", "00001", "01110"],
    "p": ["00000", "11110", "10001", "10001", "11110", "10000", "10000"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "k": ["10000", "10000", "10010", "10100", "11000", "10100", "10010"],
}


def background():
    px = bytearray(W * H)
    for y in range(H):
        for x in range(W):
            px[y * W + x] = 1 if y < 70 else 2
    # The mountain: a wide triangle from the summit down to the meadow line.
    base = 150
    for y in range(PEAK[1], base):
        half = (y - PEAK[1]) * 1.5
        for x in range(int(PEAK[0] - half), int(PEAK[0] + half) + 1):
            if 0 <= x < W:
                left = x < PEAK[0] - half * 0.15
                snow = y < PEAK[1] + 30 + (3, 6, 2, 5, 1, 4)[(x // 7) % 6]
                px[y * W + x] = 5 if snow else (3 if not left else 4)
        for x in (int(PEAK[0] - half), int(PEAK[0] + half)):
            if 0 <= x < W:
                px[y * W + x] = 0
    for y in range(base, H):
        for x in range(W):
            px[y * W + x] = 11 if (y - base) % 7 == 0 and (x // 5) % 3 == 0 else 6
    # The pole on the summit.
    for y in range(POLE_TOP, PEAK[1] + 2):
        for x in (PEAK[0], PEAK[0] + 1):
            px[y * W + x] = 7
    px[(POLE_TOP - 1) * W + PEAK[0]] = 8
    px[(POLE_TOP - 1) * W + PEAK[0] + 1] = 8
    return px


def draw_flag(px, top):
    for dy in range(FLAG_H):
        for dx in range(FLAG_W):
            wave = (dx // 5) % 2 if dy in (0, FLAG_H - 1) else 0
            y, x = top + dy + wave, PEAK[0] + 2 + dx
            if 0 <= y < H and x < W:
                stripe = FLAG_H // 3 <= dy < 2 * FLAG_H // 3
                px[y * W + x] = 9 if stripe else 8


def draw_text(px, text, top, scale, colour, shade):
    width = len(text) * 6 * scale - scale
    left = (W - width) // 2
    for i, ch in enumerate(text):
        rows = FONT[ch]
        for ry, row in enumerate(rows):
            for rx, bit in enumerate(row):
                if bit != "1":
                    continue
                for sy in range(scale):
                    for sx in range(scale):
                        x = left + (i * 6 + rx) * scale + sx
                        y = top + ry * scale + sy
                        px[(y + 1) * W + x + 1] = shade  # drop shadow
                for sy in range(scale):
                    for sx in range(scale):
                        x = left + (i * 6 + rx) * scale + sx
                        y = top + ry * scale + sy
                        px[y * W + x] = colour


def frames():
    bg = background()
    bottom, top = PEAK[1] - FLAG_H, POLE_TOP
    out = []
    rise = FRAMES - 4
    for f in range(FRAMES):
        px = bytearray(bg)
        t = min(1.0, f / rise)
        t = 1 - (1 - t) ** 2  # eases in at the top
        draw_flag(px, round(bottom + (top - bottom) * t))
        if f >= rise:  # sparkles at the summit, then the name
            for k, (dx, dy) in enumerate([(-14, -6), (28, -10), (-8, 6), (34, 4)]):
                if (f + k) % 2 == 0:
                    x, y = PEAK[0] + dx, POLE_TOP + dy
                    for ox, oy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                        px[(y + oy) * W + x + ox] = 10
        if f >= rise + 1:
            draw_text(px, "Flagpeak", 112, 4, 12 if f > rise + 1 else 10, 0)
        out.append(px)
    return out


def lzw(indices, min_code_size):
    """GIF LZW: variable-width codes, least significant bit first, a clear code
    when the table is full."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, acc, nbits = bytearray(), 0, 0

    def emit(code, width):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    def reset():
        return {(i,): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = reset()
    emit(clear, width)
    prefix = (indices[0],)
    for k in indices[1:]:
        cand = prefix + (k,)
        if cand in table:
            prefix = cand
            continue
        emit(table[prefix], width)
        if next_code < 4096:
            table[cand] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = reset()
        prefix = (k,)
    emit(table[prefix], width)
    emit(end, width)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def encode(all_frames):
    b = bytearray(b"GIF89a")
    b += W.to_bytes(2, "little") + H.to_bytes(2, "little")
    b += bytes([0xF3, 0, 0])  # global table of 16 colours
    for r, g, bl in PALETTE:
        b += bytes([r, g, bl])
    b += bytes([0x21, 0xFF, 11]) + b"NETSCAPE2.0" + bytes([3, 1, 1, 0, 0])  # loop once more; the game ignores it
    for px, delay in zip(all_frames, DELAY_CS):
        b += bytes([0x21, 0xF9, 4, 1 << 2]) + delay.to_bytes(2, "little") + bytes([0, 0])
        b += bytes([0x2C, 0, 0, 0, 0]) + W.to_bytes(2, "little") + H.to_bytes(2, "little") + bytes([0])
        data = lzw(list(px), 4)
        b += bytes([4])
        for i in range(0, len(data), 255):
            chunk = data[i:i + 255]
            b += bytes([len(chunk)]) + chunk
        b += bytes([0])
    b += bytes([0x3B])
    return bytes(b)


def png(px):
    """An RGB PNG of one frame of palette indices (top row first)."""
    return png_bytes(W, H, b"".join(bytes(PALETTE[i]) for i in px), 3)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    art = os.path.join(content, "Art")
    os.makedirs(art, exist_ok=True)
    all_frames = frames()
    with open(os.path.join(art, "Intro.gif"), "wb") as f:
        f.write(encode(all_frames))
    with open(os.path.join(art, "IntroEnd.png"), "wb") as f:
        f.write(png(all_frames[-1]))
    with open(os.path.join(art, "IntroEnd.json"), "w") as f:
        json.dump({"type": "Texture2D", "fields": {"file": "Art/IntroEnd.png", "filterMode": "Point",
                                                   "wrapMode": "Clamp", "mipmaps": False}}, f, indent=2)
        f.write("\n")
    with open(os.path.join(art, "Intro.json"), "w") as f:
        json.dump({"type": "BinaryAsset", "fields": {"file": "Art/Intro.gif"}}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
