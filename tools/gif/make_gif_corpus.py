#!/usr/bin/env python3
"""Writes the GIF files the decoder's tests and fuzz target start from.

Most files are written here byte by byte, so each shows one behaviour exactly
(interlace, transparency, local tables, every disposal, frames without a graphic
control block, a compressed stream that fills the code table and goes on without a
clear code). A few come from ImageMagick and gifsicle, to have files written by
real encoders. Deterministic; run it from anywhere:

    tools/gif/make_gif_corpus.py            # tests/data/gif and fuzz/corpus/gif
"""
import os
import random
import shutil
import struct
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "tests", "data", "gif")
FUZZ = os.path.join(ROOT, "fuzz", "corpus", "gif")


def lzw_encode(indices, min_code_size, defer_clear=False, clear_first=True):
    """GIF LZW. With defer_clear the table, once full, is kept frozen (codes go on
    at 12 bits with no new entries) instead of being reset with a clear code."""
    clear = 1 << min_code_size
    eoi = clear + 1
    out = []  # (code, width)
    width = min_code_size + 1
    table = {}
    next_code = eoi + 1

    def reset():
        nonlocal table, next_code, width
        table = {(i,): i for i in range(clear)}
        next_code = eoi + 1
        width = min_code_size + 1

    reset()
    if clear_first:
        out.append((clear, width))
    frozen = False
    cur = ()
    for px in indices:
        nxt = cur + (px,)
        if nxt in table:
            cur = nxt
            continue
        out.append((table[cur], width))
        if next_code < 4096:
            table[nxt] = next_code
            next_code += 1
            # Widen once the newest code needs more bits: the decoder adds each entry
            # one code later than this, so it widens at the same point in the stream.
            if next_code > (1 << width) and width < 12:
                width += 1
        elif not defer_clear:
            out.append((clear, width))
            reset()
        else:
            frozen = True
        cur = (px,)
    if cur:
        out.append((table[cur], width))
    out.append((eoi, width))
    bits = 0
    nbits = 0
    data = bytearray()
    for code, w in out:
        bits |= code << nbits
        nbits += w
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    return bytes(data), frozen


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def table_bits(count):
    bits = 0
    while (2 << bits) < count:
        bits += 1
    return bits


def color_table(colors):
    bits = table_bits(len(colors))
    size = 2 << bits
    raw = bytearray()
    for c in colors:
        raw += bytes(c)
    raw += b"\0" * (3 * (size - len(colors)))
    return bits, bytes(raw)


def interlace_order(h):
    return [r for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for r in range(start, h, step)]


class Gif:
    def __init__(self, width, height, colors=None, bg=0, version=b"89a"):
        self.b = bytearray(b"GIF" + version)
        flags = 0
        table = b""
        if colors is not None:
            bits, table = color_table(colors)
            flags = 0x80 | 0x70 | bits
        self.b += struct.pack("<HHBBB", width, height, flags, bg, 0)
        self.b += table

    def loop(self, count):
        self.b += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", count) + b"\x00"

    def comment(self, text):
        self.b += b"\x21\xFE" + sub_blocks(text.encode())

    def gce(self, dispose=0, delay=0, transparent=None):
        flags = (dispose & 7) << 2 | (1 if transparent is not None else 0)
        self.b += b"\x21\xF9\x04" + struct.pack("<BHB", flags, delay, transparent or 0) + b"\x00"

    def image(self, x, y, w, h, rows, local=None, interlace=False, min_code_size=None, defer_clear=False):
        """rows: h lists of w colour indices, top row first."""
        flags = 0
        table = b""
        ncolors = None
        if local is not None:
            bits, table = color_table(local)
            flags |= 0x80 | bits
            ncolors = 2 << bits
        if interlace:
            flags |= 0x40
            rows = [rows[r] for r in interlace_order(h)]
        self.b += b"\x2C" + struct.pack("<HHHHB", x, y, w, h, flags) + table
        flat = [i for r in rows for i in r]
        if min_code_size is None:
            top = max(flat) if flat else 0
            min_code_size = max(2, (top).bit_length())
        data, frozen = lzw_encode(flat, min_code_size, defer_clear)
        self.b += bytes([min_code_size]) + sub_blocks(data)
        return frozen

    def raw(self, data):
        self.b += data

    def end(self):
        self.b += b"\x3B"
        return bytes(self.b)


def fill(w, h, f):
    return [[f(x, y) for x in range(w)] for y in range(h)]


PALETTE = [(0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255),
           (255, 0, 255)]


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def make_own():
    # Three full frames, no transparency, delays of 5, 10 and 0 hundredths; looped 3 times.
    g = Gif(16, 12, PALETTE, bg=1)
    g.loop(3)
    for n, delay in enumerate((5, 10, 0)):
        g.gce(dispose=0, delay=delay)
        g.image(0, 0, 16, 12, fill(16, 12, lambda x, y: (x // 4 + y // 3 + n) % 8))
    write("basic.gif", g.end())

    # Transparency from the first frame: the canvas under index 0 stays all zero;
    # a global table of 5 colours, so indices 5..7 read past the file's count.
    g = Gif(12, 10, PALETTE[:5], bg=0)
    g.gce(dispose=1, delay=4, transparent=0)
    g.image(0, 0, 12, 10, fill(12, 10, lambda x, y: 0 if (x + y) % 3 == 0 else 1 + (x % 4)))
    g.gce(dispose=1, delay=4, transparent=2)
    g.image(2, 1, 8, 8, fill(8, 8, lambda x, y: 2 if x == y else 3 + (y % 2)))
    g.gce(dispose=1, delay=4)
    g.image(4, 4, 6, 5, fill(6, 5, lambda x, y: (x * y) % 8))  # 5..7 are past the table: no paint
    write("transparent.gif", g.end())

    # Local tables: a frame with its own, one back on the global table, one with a
    # local table and no global one in force for the next.
    reds = [(i * 32, 0, 0) for i in range(8)]
    blues = [(0, 0, i * 16) for i in range(16)]
    g = Gif(10, 8, PALETTE, bg=3)
    g.gce(delay=2)
    g.image(0, 0, 10, 8, fill(10, 8, lambda x, y: (x + y) % 8))
    g.gce(delay=2, transparent=1)
    g.image(1, 1, 8, 6, fill(8, 6, lambda x, y: (x * 3 + y) % 8), local=reds)
    g.gce(delay=2)
    g.image(0, 2, 10, 4, fill(10, 4, lambda x, y: (x + 2 * y) % 8))
    g.gce(delay=2, transparent=0)
    g.image(3, 0, 5, 8, fill(5, 8, lambda x, y: (x + y * 5) % 16), local=blues)
    write("local_tables.gif", g.end())

    # A file with no global table at all: local tables only.
    g = Gif(6, 6, None)
    g.gce(delay=3)
    g.image(0, 0, 6, 6, fill(6, 6, lambda x, y: (x + y) % 4), local=PALETTE[:4])
    g.gce(delay=3, dispose=2)
    g.image(1, 1, 4, 4, fill(4, 4, lambda x, y: 1 + (x % 2)), local=PALETTE[4:8])
    g.gce(delay=3)
    g.image(0, 3, 6, 3, fill(6, 3, lambda x, y: 3), local=PALETTE[:4])
    write("local_only.gif", g.end())

    # Every disposal 0, 1, 2 in turn, with and without transparency, partial rects.
    g = Gif(20, 16, PALETTE, bg=4)
    g.gce(dispose=0, delay=3)
    g.image(0, 0, 20, 16, fill(20, 16, lambda x, y: 1 + (x + y) % 7))
    g.gce(dispose=2, delay=3, transparent=0)
    g.image(2, 2, 8, 6, fill(8, 6, lambda x, y: 0 if x % 2 else 2))
    g.gce(dispose=2, delay=3)  # disposal 2 of the frame before, no transparency: background fill
    g.image(10, 4, 6, 8, fill(6, 8, lambda x, y: 3))
    g.gce(dispose=1, delay=3, transparent=5)  # disposal 2 before, transparency now: clear fill
    g.image(12, 8, 8, 8, fill(8, 8, lambda x, y: 5 if y < 4 else 6))
    g.gce(dispose=2, delay=3)
    g.image(0, 10, 6, 6, fill(6, 6, lambda x, y: 7))
    g.gce(dispose=0, delay=3)
    g.image(0, 0, 4, 4, fill(4, 4, lambda x, y: 2))
    write("disposal.gif", g.end())

    # Background index equal to a transparent index: the background colour reads 0.
    g = Gif(8, 8, PALETTE, bg=2)
    g.gce(dispose=2, delay=2, transparent=2)
    g.image(0, 0, 8, 8, fill(8, 8, lambda x, y: 1 + (x + y) % 3))
    g.gce(dispose=2, delay=2)
    g.image(2, 2, 4, 4, fill(4, 4, lambda x, y: 4))
    g.gce(dispose=1, delay=2)
    g.image(0, 0, 2, 2, fill(2, 2, lambda x, y: 5))
    write("background_transparent.gif", g.end())

    # Disposal 3 on the second frame: the third frame cannot be drawn.
    g = Gif(8, 8, PALETTE)
    g.gce(dispose=1, delay=2)
    g.image(0, 0, 8, 8, fill(8, 8, lambda x, y: 1))
    g.gce(dispose=3, delay=2)
    g.image(2, 2, 4, 4, fill(4, 4, lambda x, y: 2))
    g.gce(dispose=1, delay=2)
    g.image(0, 0, 8, 8, fill(8, 8, lambda x, y: 3))
    write("disposal3.gif", g.end())

    # Interlaced images of 10, 1, 2, 3, 4 and 5 rows, each row its own colour.
    g = Gif(12, 16, [(i * 16, 255 - i * 16, (i * 40) % 256) for i in range(16)])
    g.gce(delay=1)
    g.image(0, 0, 12, 10, fill(12, 10, lambda x, y: y), interlace=True)
    x = 0
    for h in (1, 2, 3, 4, 5):
        g.gce(delay=1)
        g.image(x, 10, 2, h, fill(2, h, lambda x, y: 10 + y), interlace=True)
        x += 2
    write("interlaced.gif", g.end())

    # Frames without a graphic control block keep the last one's values.
    g = Gif(8, 6, PALETTE)
    g.gce(dispose=2, delay=7, transparent=3)
    g.image(0, 0, 8, 6, fill(8, 6, lambda x, y: 3 if (x + y) % 2 else 1))
    g.image(2, 1, 4, 4, fill(4, 4, lambda x, y: 3 if x == 0 else 2))
    g.comment("no control block before the next image")
    g.image(4, 2, 4, 4, fill(4, 4, lambda x, y: 4))
    write("no_control.gif", g.end())

    # Images placed partly and wholly outside the canvas: clipped right and bottom,
    # and so is the background fill of the one that asks for disposal 2.
    g = Gif(10, 10, PALETTE, bg=1)
    g.gce(delay=1)
    g.image(6, 7, 8, 6, fill(8, 6, lambda x, y: 1 + (x + y) % 7))
    g.gce(delay=1)
    g.image(12, 3, 4, 4, fill(4, 4, lambda x, y: 2))
    g.gce(delay=1, dispose=2)
    g.image(8, 0, 5, 12, fill(5, 12, lambda x, y: 3))
    g.gce(delay=1)
    g.image(0, 0, 2, 2, fill(2, 2, lambda x, y: 4))
    write("clipped.gif", g.end())

    # GIF87a: no extensions, two images.
    g = Gif(6, 4, PALETTE, version=b"87a")
    g.image(0, 0, 6, 4, fill(6, 4, lambda x, y: (x + y) % 8))
    g.image(1, 1, 3, 2, fill(3, 2, lambda x, y: 5))
    write("gif87a.gif", g.end())

    # A compressed stream that fills the code table (next code 4096) and carries on
    # with the frozen table, no clear code, up to the end code.
    rnd = random.Random(15)
    colors = [(rnd.randrange(256), rnd.randrange(256), rnd.randrange(256)) for _ in range(256)]
    g = Gif(96, 80, colors)
    g.gce(delay=2)
    rows = fill(96, 80, lambda x, y: rnd.randrange(256))
    assert g.image(0, 0, 96, 80, rows, defer_clear=True), "the table never filled"
    g.gce(delay=2)
    g.image(8, 8, 40, 30, fill(40, 30, lambda x, y: (x * 7 + y * 3) % 256))
    write("deferred_clear.gif", g.end())

    # The same noise coded the usual way (a clear code when the table fills).
    g = Gif(96, 80, colors)
    g.gce(delay=2)
    g.image(0, 0, 96, 80, rows)
    write("table_reset.gif", g.end())

    # Blocks a reader has to step over: an unknown application block, a plain-text
    # block, a comment.
    g = Gif(6, 6, PALETTE)
    g.raw(b"\x21\xFF\x0BXMP DataXMP\x04abcd\x02ef\x00")
    g.raw(b"\x21\x01\x0C" + bytes(12) + b"\x03xyz\x00")
    g.comment("step over me")
    g.gce(delay=6)
    g.image(0, 0, 6, 6, fill(6, 6, lambda x, y: (x * y) % 8))
    write("extensions.gif", g.end())

    # Zero bytes between blocks, which this reader steps over (other readers refuse them).
    g = Gif(4, 4, PALETTE)
    g.raw(b"\x00\x00")
    g.gce(delay=1)
    g.raw(b"\x00")
    g.image(0, 0, 4, 4, fill(4, 4, lambda x, y: (x + y) % 8))
    g.raw(b"\x00")
    write("stray_zeros.gif", g.end())


def make_with_tools():
    convert = shutil.which("convert")
    gifsicle = shutil.which("gifsicle")
    if not convert or not gifsicle:
        sys.exit("make_gif_corpus: needs ImageMagick's convert and gifsicle (scripts/deps installs them)")
    tmp = os.path.join(OUT, "tmp")
    os.makedirs(tmp, exist_ok=True)
    frames = []
    for i in range(6):
        path = os.path.join(tmp, f"f{i}.png")
        cx = 8 + i * 7
        subprocess.run([convert, "-size", "64x48", "gradient:#204080-#c0e0ff", "-fill", "#f0c020", "-draw",
                        f"circle {cx},24 {cx + 8},24", "-fill", "#30d070", "-draw", f"rectangle 0,{40 - i} 63,47",
                        path], check=True)
        frames.append(path)
    anim = os.path.join(tmp, "anim.gif")
    subprocess.run([convert, "-delay", "8", "-dispose", "Background", *frames, "-loop", "0", anim], check=True)
    # gifsicle's optimiser makes sub-rectangles and transparency over earlier frames.
    subprocess.run([gifsicle, "-O3", "--colors", "32", anim, "-o", os.path.join(OUT, "magick_optimized.gif")],
                   check=True)
    subprocess.run([gifsicle, "--interlace", "--disposal", "previous", "--colors", "16", anim, "-o",
                    os.path.join(OUT, "magick_previous.gif")], check=True)
    subprocess.run([gifsicle, "--interlace", "--colors", "64", anim, "-o", os.path.join(OUT, "magick_interlaced.gif")],
                   check=True)
    subprocess.run([gifsicle, "--disposal", "background", "--colors", "16", anim, "-o",
                    os.path.join(OUT, "magick_background.gif")], check=True)
    shutil.rmtree(tmp)


def main():
    os.makedirs(OUT, exist_ok=True)
    make_own()
    make_with_tools()
    os.makedirs(FUZZ, exist_ok=True)
    for name in sorted(os.listdir(OUT)):
        if name.endswith(".gif"):
            shutil.copyfile(os.path.join(OUT, name), os.path.join(FUZZ, name))


if __name__ == "__main__":
    main()
