#!/usr/bin/env python3
"""Writes the menus' focus frame and the input hint glyphs (content/Textures/UI/,
each PNG with its Texture2D and Sprite assets).

    python3 tools/art/make_input_hints.py [content folder]

- "Focus Frame": a nine-sliced rounded ring (gold between two ink lines) drawn
  around the control that holds the keyboard / controller focus (FocusMark).
  The border is 14 pixels a side; drawn 1:1 in canvas units.
- "Hint Enter", "Hint Esc": keyboard keycaps (paper face, ink rim, a darker
  lower lip) with a return arrow / "ESC"; "Hint A", "Hint B": a controller's
  face buttons (green A, red B) with their letters. All 112 x 80 pixels, the
  pad buttons centred, so one image can swap between them (InputContextImage);
  drawn at 56 x 40 units they stay sharp on a 2x phone.

Glyphs are strokes (line segments and arcs) rasterised here with a one-pixel
antialiased edge, so the bytes are the same on every machine.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True
from pngwrite import png_bytes  # noqa: E402

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
FOLDER = "Textures/UI"

INK = (0.16, 0.19, 0.25)
PAPER = (0.97, 0.96, 0.92)
LIP = (0.74, 0.75, 0.79)
GOLD = (1.0, 0.78, 0.18)
GREEN = (0.26, 0.62, 0.38)
RED = (0.86, 0.27, 0.22)
WHITE = (1.0, 1.0, 1.0)

HINT = (112, 80)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def over(self, x, y, rgb, a):
        """Source-over of a straight colour with coverage `a` at pixel (x, y)."""
        if a <= 0:
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        for i in range(3):
            p[i] = (rgb[i] * a + p[i] * p[3] * (1 - a)) / out_a if out_a > 0 else 0
        p[3] = out_a

    def fill(self, inside, rgb, alpha=1.0):
        """`inside(x, y)`: signed distance in pixels to the shape's edge, positive inside."""
        for y in range(self.h):
            for x in range(self.w):
                d = inside(x + 0.5, y + 0.5)
                self.over(x, y, rgb, alpha * min(1.0, max(0.0, d + 0.5)))

    def png(self):
        out = bytearray()
        for p in self.px:
            out += bytes(round(min(1.0, max(0.0, c)) * 255) for c in p)
        return png_bytes(self.w, self.h, out, 4)


def rounded(x0, y0, x1, y1, r):
    """Signed distance inside a rounded rectangle (pixel coordinates, y down)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0)
        return r - outside
    return f


def circle(cx, cy, r):
    return lambda x, y: r - math.hypot(x - cx, y - cy)


def arc(cx, cy, r, a0, a1, steps=16):
    """Points of an arc in glyph units (y up), angles in degrees from a0 to a1."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# Glyphs in a unit box (x right, y up), as polylines.
GLYPHS = {
    "E": [[(0.75, 1), (0, 1), (0, 0), (0.75, 0)], [(0, 0.5), (0.6, 0.5)]],
    "S": [arc(0.4, 0.75, 0.25, 10, 270) + arc(0.4, 0.25, 0.25, 90, -170)],
    "C": [arc(0.5, 0.5, 0.5, 50, 310, 24)],
    "A": [[(0, 0), (0.42, 1), (0.84, 0)], [(0.16, 0.36), (0.68, 0.36)]],
    "B": [[(0, 0), (0, 1), (0.42, 1)] + arc(0.42, 0.75, 0.25, 90, -90) + [(0, 0.5), (0.47, 0.5)]
          + arc(0.47, 0.25, 0.25, 90, -90) + [(0, 0)]],
    "enter": [[(1, 1), (1, 0.35), (0.06, 0.35)], [(0.34, 0.7), (0, 0.35), (0.34, 0)]],
}
WIDTH = {"E": 0.75, "S": 0.8, "C": 0.85, "A": 0.84, "B": 0.72, "enter": 1.0}


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = 0 if dx == dy == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def strokes(text, left, top, height, width_scale, stroke, gap):
    """The signed distance of a row of glyphs' strokes: `height` pixels tall from `top`."""
    segs = []
    x = left
    for g in text:
        w = WIDTH[g] * height * width_scale
        for line in GLYPHS[g]:
            pts = [(x + u / WIDTH[g] * w, top + (1 - v) * height) for u, v in line]
            segs += list(zip(pts, pts[1:]))
        x += w + gap
    return lambda px, py: stroke / 2 - min(segment_distance(px, py, a[0], a[1], b[0], b[1]) for a, b in segs)


def text_width(text, height, width_scale, gap):
    return sum(WIDTH[g] * height * width_scale for g in text) + gap * (len(text) - 1)


def keycap(label):
    w, h = HINT
    c = Canvas(w, h)
    c.fill(rounded(4, 6, w - 4, h - 2, 14), INK)           # the rim and the lower lip's shadow
    c.fill(rounded(7, 9, w - 7, h - 5, 11), LIP)
    c.fill(rounded(7, 9, w - 7, h - 12, 11), PAPER)         # the face, above the lip
    glyph_h, scale, gap, stroke = (26, 1.7, 0, 6) if label == "enter" else (28, 0.95, 5, 5.5)
    text = ["enter"] if label == "enter" else list(label)
    tw = text_width(text, glyph_h, scale, gap)
    c.fill(strokes(text, (w - tw) / 2, 9 + (h - 21 - glyph_h) / 2, glyph_h, scale, stroke, gap), INK)
    return c


def pad_button(letter, colour):
    w, h = HINT
    c = Canvas(w, h)
    c.fill(circle(w / 2, h / 2 + 1, 37), INK)
    c.fill(circle(w / 2, h / 2, 33), colour)
    glyph_h = 34
    tw = text_width([letter], glyph_h, 1, 0)
    c.fill(strokes([letter], (w - tw) / 2, (h - glyph_h) / 2, glyph_h, 1, 7, 0), WHITE)
    return c


def focus_frame():
    n, r = 40, 14
    c = Canvas(n, n)
    outer = rounded(0, 0, n, n, r)
    c.fill(outer, INK, 0.9)
    c.fill(lambda x, y: min(outer(x, y) - 2, 7 - outer(x, y)), GOLD)
    c.fill(lambda x, y: min(outer(x, y) - 7, 8.5 - outer(x, y)), INK, 0.55)
    # Inside the ring: clear, so the control shows through.
    for y in range(n):
        for x in range(n):
            cover = min(1.0, max(0.0, outer(x + 0.5, y + 0.5) - 8.5 + 0.5))
            c.px[y * n + x][3] *= 1 - cover
    return c, [r, r, r, r]


def write_sprite(name, canvas, border=None):
    folder = os.path.join(CONTENT, FOLDER)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".png"), "wb") as fh:
        fh.write(canvas.png())

    def doc(rel, d):
        with open(os.path.join(CONTENT, rel), "w") as fh:
            json.dump(d, fh, indent=1)
            fh.write("\n")
    base = FOLDER + "/" + name
    doc(base + ".json", {"type": "Texture2D", "fields": {"file": base + ".png", "filterMode": "Bilinear",
                                                         "wrapMode": "Clamp", "mipmaps": False}})
    sprite = {"texture": {"asset": base + ".json"}, "rect": [0, 0, canvas.w, canvas.h], "pivot": [0.5, 0.5],
              "pixelsPerUnit": 100}
    if border:
        sprite["border"] = border
    doc(base + ".sprite.json", {"type": "Sprite", "fields": sprite})


if __name__ == "__main__":
    frame, border = focus_frame()
    write_sprite("Focus Frame", frame, border)
    write_sprite("Hint Enter", keycap("enter"))
    write_sprite("Hint Esc", keycap("ESC"))
    write_sprite("Hint A", pad_button("A", GREEN))
    write_sprite("Hint B", pad_button("B", RED))
    print("focus frame and input hints written to", os.path.normpath(os.path.join(CONTENT, FOLDER)))
