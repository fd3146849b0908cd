#!/usr/bin/env python3
"""Draws the game's 2D art as SVG and renders it to PNG with rsvg-convert
(Debian package librsvg2-bin, installed by scripts/deps).

    python3 tools/art/make_art.py [content folder]

For every picture it writes, under <content>/Textures/:
  <Name>.svg         the source (kept next to the picture; edit this script, not the SVG)
  <Name>.png         rendered by rsvg-convert
  <Name>.json        the Texture2D asset
  <Name>.atlas.json  the SpriteAtlas asset, for the sheets of several frames

Pictures:
  Hero        the hero's frames (idle, walk, walk away, pick, plant, cheer,
              unlock, fade sparkles), 128 x 160 each; side views face left
  Props       keys and padlocks in the four id colours and shapes, the
              doorway pair signs, the planted flag's waving frames
  Effects     the particles: the refusal mark, the completion star and sparkle
  Ring        the target marker (white, tinted by its material)
  Blob        the soft round shadow under characters and props
  DoorArch    the doorway's stencil mask (white arch, alpha cut-out)
  Portal      the doorway's surface seen through the mask
  Pieces      switch badges and plate symbols, the elevator's arrows, the box's dust
  Timer Ring  the pressure plate's timer fill (a Sprite asset beside it)

and, through make_meshes.py, the props' and roofs' mesh assets (<content>/Meshes/).

Frame names are what the animation clips and prefabs use ("Hero_Walk_3",
"Key_Teal", ...). Pivots sit at the feet (bottom centre) for standing things.
"""
import json
import math
import os
import subprocess
import sys

import make_meshes  # the low-poly props and roofs (mesh assets), written with the pictures

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
OUT_DIR = os.path.join(CONTENT, "Textures")

# Palette: flat pastels with one soft slate outline.
OUT = "#3e425c"
BODY = "#f08076"
BODY_SHADE = "#d9675f"
BELLY = "#f9b8a8"
FACE = "#ffe6d2"
CHEEK = "#ff9aa2"
HAT = "#74aadc"
HAT_SHADE = "#5f93c6"
BAND = "#ffd666"
FEET = "#5b5f7c"
POLE = "#a07e66"
FLAG = "#ffd666"
FLAG_STRIPE = "#f08076"
SPARK = "#fff6c8"

KEY_COLOURS = {  # id colours: "Gold" opens any door (id -1), the others match doors 1, 2, 3
    "Gold": ("#ffcf3f", "#e0a91f"),
    "Coral": ("#f4695e", "#d14b43"),
    "Teal": ("#2fb9a4", "#1f9584"),
    "Lilac": ("#a77be0", "#8a5cc6"),
}
# Each id colour also has a shape, so that a key and its padlock match by
# silhouette as well as by colour: the key's bow and the padlock's plate take it.
KEY_SYMBOLS = {"Gold": "star", "Coral": "circle", "Teal": "triangle", "Lilac": "diamond"}

# Doorway pairs: both ends of a pair show one sign (a roundel of the pair's
# colour with a white glyph) and a doorway glow of that colour. Glyphs and hues
# stay clear of the key shapes and colours above; make_content.py tints the
# doorway surfaces from the same table (keep the order: levels take them in turn).
PAIR_MARKERS = [("Moon", "#3f7fdc"), ("Leaf", "#4fa83e"), ("Heart", "#e0589a"), ("Cloud", "#56607f"),
                ("Bolt", "#e8842c")]

STROKE = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % OUT


def outline(stroke, extra):
    """The outline attributes, leaving out those that `extra` sets itself."""
    if not stroke:
        return ""
    attrs = [("stroke", OUT), ("stroke-width", "3"), ("stroke-linejoin", "round"), ("stroke-linecap", "round")]
    return " ".join('%s="%s"' % (k, v) for k, v in attrs if (k + "=") not in extra)


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def circle(cx, cy, r, fill, stroke=True, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" %s %s/>' % (f(cx), f(cy), f(r), fill, outline(stroke, extra), extra)


def ellipse(cx, cy, rx, ry, fill, stroke=True, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s %s/>' % (
        f(cx), f(cy), f(rx), f(ry), fill, outline(stroke, extra), extra)


def path(d, fill, stroke=True, extra=""):
    return '<path d="%s" fill="%s" %s %s/>' % (d, fill, outline(stroke, extra), extra)


def poly(points, fill, stroke=True, extra=""):
    return '<polygon points="%s" fill="%s" %s %s/>' % (
        " ".join("%s,%s" % (f(x), f(y)) for x, y in points), fill, outline(stroke, extra), extra)


def line(x0, y0, x1, y1, colour, width):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        f(x0), f(y0), f(x1), f(y1), colour, f(width))


def pole(x0, y0, x1, y1):
    # Outline first, then the wood: a pole that reads at small sizes.
    return line(x0, y0, x1, y1, OUT, 8) + line(x0, y0, x1, y1, POLE, 4)


def pennant(px, py, length, height, wave, direction=1):
    """A triangular flag hanging from the pole top (px, py), flying towards +x
    (direction 1) or -x (-1); `wave` in -1..1 bends it."""
    d = direction
    a = height * 0.16  # wave amplitude grows with the flag
    tipx, tipy = px + d * length * (1 - 0.04 * abs(wave)), py + height / 2 + wave * a
    midx, midy = px + d * length * 0.5, py + height * 0.25 - wave * a * 0.6
    mid2y = py + height * 0.78 - wave * a * 0.6
    body = "M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
        f(px), f(py), f(midx), f(midy - 2), f(tipx), f(tipy), f(midx), f(mid2y + 2), f(px), f(py + height))
    stripe = "M %s %s L %s %s L %s %s L %s %s Z" % (
        f(px), f(py + height * 0.38), f(px + d * length * 0.42), f(py + height * 0.45 - wave * a * 0.4),
        f(px + d * length * 0.42), f(py + height * 0.62 - wave * a * 0.4), f(px), f(py + height * 0.66))
    return path(body, FLAG) + path(stripe, FLAG_STRIPE, stroke=False)


def symbol(shape, cx, cy, r, fill, stroke=True, extra=""):
    """One of the key shapes, centred on (cx, cy), about 2 r across."""
    if shape == "circle":
        return circle(cx, cy, r * 0.86, fill, stroke, extra)
    if shape == "star":
        pts = []
        for i in range(10):
            a = math.radians(-90 + 36 * i)
            k = r * 1.08 if i % 2 == 0 else r * 0.5
            pts.append((cx + k * math.cos(a), cy + 0.06 * r + k * math.sin(a)))
        return poly(pts, fill, stroke, extra)
    if shape == "triangle":
        # Centred on its own middle height, so it sits where the others do.
        return poly([(cx, cy - r * 1.02), (cx + r * 1.05, cy + r * 0.8), (cx - r * 1.05, cy + r * 0.8)],
                    fill, stroke, extra)
    if shape == "diamond":
        return poly([(cx, cy - r * 1.08), (cx + r * 0.84, cy), (cx, cy + r * 1.08), (cx - r * 0.84, cy)],
                    fill, stroke, extra)
    raise ValueError(shape)


def key_shape(cx, cy, scale, angle, fill, shade, shape="circle"):
    """A key standing up (bow at the top), centred on (cx, cy); 1 scale = 64 x 96
    frame. The bow has the id's shape."""
    s = scale
    g = '<g transform="translate(%s %s) rotate(%s) scale(%s)">' % (f(cx), f(cy), f(angle), f(s))
    g += path("M -5 -6 L 5 -6 L 5 34 L -5 34 Z", fill)                      # shaft
    g += path("M 5 18 L 15 18 L 15 25 L 5 25 Z M 5 28 L 12 28 L 12 34 L 5 34 Z", fill)  # teeth
    g += symbol(shape, 0, -22, 20, fill)                                     # bow
    g += symbol(shape, 0, -22, 20, "none", stroke=False,
                extra='stroke="%s" stroke-width="3" stroke-linejoin="round" opacity="0.55" '
                      'transform="translate(0 -22) scale(0.72) translate(0 22)"' % shade)
    g += circle(0, -22, 5, "#fffaf0")                                        # hole
    return g + "</g>"


def sparkle(cx, cy, r, opacity=1.0):
    """A four-pointed star."""
    k = r * 0.28
    pts = [(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k), (cx, cy + r), (cx - k, cy + k),
           (cx - r, cy), (cx - k, cy - k)]
    return poly(pts, SPARK, extra='opacity="%s" stroke-width="2"' % f(opacity))


# ---------------------------------------------------------------- the hero
# Frame 128 x 160, feet on y = 156. The body is one round ball; the beanie sits
# on top, the face on the front.
W, H = 128, 160
CX, GROUND, R = 64, 156, 36


class Pose:
    def __init__(self, **kw):
        self.view = "front"       # front, side (facing left), back
        self.dy = 0.0             # body offset (down is +)
        self.squash = 1.0         # body height scale about the feet
        self.feet = [(-15, 0), (15, 0)]  # x offsets from the centre, lift in px
        self.hands = [(-40, 0), (40, 2)]  # hand offsets from the body centre (viewer's left, right)
        self.flag = "hand"        # "hand": held in the right hand, "high", None
        self.pole_off = (0, 0)    # extra offset of the held pole
        self.wave = 0.0
        self.eyes = "open"        # open, blink, happy, closed
        self.mouth = "smile"      # smile, open, o
        self.key = None           # (hand index, angle) while a key is in hand
        self.sparkles = []        # (x, y, r)
        self.__dict__.update(kw)


def hero_svg(p):
    out = []
    body_ry = R * p.squash
    bcy = GROUND - 10 - body_ry + p.dy
    lhx, lhy = CX + p.hands[0][0], bcy + p.hands[0][1]
    rhx, rhy = CX + p.hands[1][0], bcy + p.hands[1][1]

    # Feet.
    for fx, lift in p.feet:
        out.append(ellipse(CX + fx, GROUND - 5 - lift, 11, 6.5, FEET))

    # The flag behind the body when walking sideways (carried over the shoulder).
    def held_flag(behind):
        if p.flag is None:
            return ""
        if p.view == "side":
            if not behind:
                return ""
            x0, y0 = CX + 22 + p.pole_off[0], bcy + 18 + p.pole_off[1]
            x1, y1 = CX + 34 + p.pole_off[0], bcy - 74 + p.pole_off[1]
            return pole(x0, y0, x1, y1) + pennant(x1, y1 + 1, 26, 24, p.wave, 1)
        if behind:
            return ""
        if p.flag == "hand":
            x = rhx + p.pole_off[0]
            top = bcy - 78 + p.pole_off[1]
            return pole(x, rhy + 22 + p.pole_off[1], x, top) + pennant(x, top + 1, 24, 24, p.wave, 1)
        if p.flag == "high":
            x = CX + 26 + p.pole_off[0]
            top = bcy - 92 + p.pole_off[1]
            return pole(x, bcy + 4 + p.pole_off[1], x, top) + pennant(x, top + 1, 24, 24, p.wave, 1)
        return ""

    out.append(held_flag(True))

    # Back hand (side view) behind the body.
    if p.view == "side":
        out.append(circle(rhx, rhy, 7.5, BODY_SHADE))

    # Body.
    out.append(ellipse(CX, bcy, R + 1, body_ry, BODY))
    # A soft shading crescent on the lower right.
    out.append(path("M %s %s A %s %s 0 0 1 %s %s A %s %s 0 0 0 %s %s Z" % (
        f(CX + R * 0.62), f(bcy + body_ry * 0.55), f(R), f(body_ry), f(CX - R * 0.2), f(bcy + body_ry * 0.98),
        f(R * 0.95), f(body_ry * 0.8), f(CX + R * 0.62), f(bcy + body_ry * 0.55)), BODY_SHADE, stroke=False,
        extra='opacity="0.55"'))

    if p.view != "back":
        fx = CX - (13 if p.view == "side" else 0)
        out.append(ellipse(fx, bcy + 14 * p.squash, 17 if p.view == "front" else 13, 11 * p.squash, BELLY, stroke=False))
        # Face patch, eyes, cheeks, mouth.
        fy = bcy - 6 * p.squash
        out.append(ellipse(fx, fy, 22 if p.view == "front" else 17, 15 * p.squash, FACE, stroke=False))
        eye_dx = [-9, 9] if p.view == "front" else [-12, 3]
        for i, ex in enumerate(eye_dx):
            x, y = fx + ex, fy - 2
            if p.eyes == "open":
                out.append(ellipse(x, y, 3.2, 4.2, OUT, stroke=False))
                out.append(circle(x + 1, y - 1.5, 1.2, "#ffffff", stroke=False))
            elif p.eyes == "happy":
                out.append(path("M %s %s Q %s %s %s %s" % (f(x - 4), f(y + 1.5), f(x), f(y - 4), f(x + 4), f(y + 1.5)),
                                "none", extra='stroke-width="2.6"'))
            else:  # blink / closed
                out.append(path("M %s %s Q %s %s %s %s" % (f(x - 4), f(y), f(x), f(y + 3), f(x + 4), f(y)),
                                "none", extra='stroke-width="2.6"'))
        cheek_dx = [-15, 15] if p.view == "front" else [-16, 9]
        for cx_ in cheek_dx:
            out.append(ellipse(fx + cx_, fy + 6, 4.5, 3, CHEEK, stroke=False, extra='opacity="0.75"'))
        mx, my = fx + (0 if p.view == "front" else -4), fy + 7
        if p.mouth == "smile":
            out.append(path("M %s %s Q %s %s %s %s" % (f(mx - 4), f(my), f(mx), f(my + 4), f(mx + 4), f(my)), "none",
                            extra='stroke-width="2.4"'))
        elif p.mouth == "open":
            out.append(path("M %s %s Q %s %s %s %s Z" % (f(mx - 5), f(my - 1), f(mx), f(my + 8), f(mx + 5), f(my - 1)),
                            "#c85a63", extra='stroke-width="2.2"'))
        else:
            out.append(ellipse(mx, my + 1.5, 2.6, 3.2, "#c85a63", extra='stroke-width="2"'))

    # Beanie.
    hat_top = bcy - body_ry - 6
    # Side views face left; the back view, which the hero shows mirrored when it
    # walks away to the left, turns a little to the right.
    hat_cx = CX + {"side": 4, "back": 3}.get(p.view, 0)
    band_y = bcy - body_ry * 0.52
    out.append(path("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
        f(hat_cx - R * 0.95), f(band_y), f(hat_cx - R * 0.9), f(hat_top), f(hat_cx), f(hat_top),
        f(hat_cx + R * 0.9), f(hat_top), f(hat_cx + R * 0.95), f(band_y)), HAT))
    if p.view == "back":
        out.append(path("M %s %s Q %s %s %s %s" % (f(hat_cx - 10), f(hat_top + 6), f(hat_cx - 14), f(band_y - 8),
                                                   f(hat_cx - 12), f(band_y)), "none",
                        extra='stroke="%s" stroke-width="3" stroke-linecap="round"' % HAT_SHADE))
    out.append('<rect x="%s" y="%s" width="%s" height="9" rx="4.5" fill="%s" %s/>' % (
        f(hat_cx - R * 1.0), f(band_y - 5), f(R * 2.0), BAND, STROKE))
    out.append(circle(hat_cx + {"side": 6, "back": 4}.get(p.view, 0), hat_top - 4, 7, BAND))

    # Front hand(s).
    if p.view == "side":
        out.append(circle(lhx, lhy, 7.5, FACE))
    else:
        out.append(circle(lhx, lhy, 7.5, FACE))
        if not (p.view == "back" and p.flag == "hand"):
            out.append(circle(rhx, rhy, 7.5, FACE))
    out.append(held_flag(False))
    if p.view != "side" and p.flag == "hand":
        out.append(circle(rhx, rhy, 7.5, FACE))  # the hand closes over the pole
    if p.flag == "high":
        out.append(circle(CX + 26 + p.pole_off[0], bcy - 8 + p.pole_off[1], 7.5, FACE))
    if p.key is not None:
        # The key itself is the hero's key prop (the picked key's own sprite,
        # moved by the unlock clip to this hand): only the hand closing over it.
        hand, _ = p.key
        hx, hy = (lhx, lhy) if hand == 0 else (rhx, rhy)
        out.append(circle(hx, hy, 7.5, FACE))
    for sx, sy, sr in p.sparkles:
        out.append(sparkle(sx, sy, sr))
    return "".join(out)


def walk_cycle(view, n=6):
    poses = []
    for i in range(n):
        ph = 2 * math.pi * i / n
        if view == "side":
            feet = [(10 * math.sin(ph) - 2, max(0.0, -math.cos(ph)) * 6),
                    (-10 * math.sin(ph) + 2, max(0.0, math.cos(ph)) * 6)]
            hands = [(-22 - 9 * math.sin(ph), 22), (20 + 6 * math.sin(ph), 14)]
        else:
            feet = [(-13 + 1.5 * math.sin(ph), max(0.0, math.sin(ph)) * 7),
                    (13 + 1.5 * math.sin(ph), max(0.0, -math.sin(ph)) * 7)]
            hands = [(-38, 4 - 4 * math.sin(ph)), (38, 4 + 4 * math.sin(ph))]
        poses.append(Pose(view=view, dy=-3.5 * abs(math.sin(ph)), feet=feet, hands=hands,
                          wave=math.sin(ph * 2), squash=1.0 + 0.025 * math.cos(2 * ph)))
    return poses


def hero_frames():
    frames = []
    # Idle: breathing, a blink on the last frame.
    for i, (sq, wave, eyes) in enumerate([(1.0, 0.0, "open"), (0.985, 0.5, "open"), (0.975, 0.9, "open"),
                                          (0.985, 0.4, "blink")]):
        frames.append(("Hero_Idle_%d" % i, Pose(squash=sq, dy=0, wave=wave, eyes=eyes)))
    for i, p in enumerate(walk_cycle("side")):
        frames.append(("Hero_Walk_%d" % i, p))
    for i, p in enumerate(walk_cycle("back")):
        frames.append(("Hero_WalkAway_%d" % i, p))
    # Pick: crouch, reach the ground with the left hand, come up holding the key high.
    pick = [
        Pose(),
        Pose(dy=4, squash=0.94, hands=[(-38, 14), (40, 2)], mouth="o"),
        Pose(dy=8, squash=0.87, hands=[(-36, 24), (40, -2)], eyes="closed", mouth="o"),
        Pose(dy=8, squash=0.87, hands=[(-36, 25), (40, -2)], eyes="closed", mouth="o", sparkles=[(16, 140, 8)]),
        Pose(dy=2, squash=0.97, hands=[(-40, -10), (40, 2)], eyes="happy", mouth="open"),
        Pose(dy=-2, squash=1.03, hands=[(-42, -30), (40, 2)], eyes="happy", mouth="open"),
    ]
    for i, p in enumerate(pick):
        frames.append(("Hero_Pick_%d" % i, p))
    # Plant: lift the flag high, drive it into the ground, let go and cheer. From
    # the fourth frame the flag is the flag place's own (it rises there as the
    # hands come down on it, 22 px right of the centre): no frame shows two.
    plant = [
        Pose(),
        Pose(dy=-3, squash=1.04, flag="high", hands=[(-30, -6), (30, -8)], pole_off=(0, -6), mouth="o"),
        Pose(dy=-5, squash=1.06, flag="high", hands=[(-28, -16), (30, -18)], pole_off=(0, -14), wave=0.8, mouth="o"),
        Pose(dy=6, squash=0.9, flag=None, hands=[(-30, 4), (22, -4)], eyes="closed", mouth="open",
             sparkles=[(78, 152, 8), (98, 144, 5)]),
        Pose(dy=2, squash=0.97, flag=None, hands=[(-42, -20), (42, -20)], eyes="happy", mouth="open"),
        Pose(dy=-3, squash=1.04, flag=None, hands=[(-40, -38), (40, -38)], eyes="happy", mouth="open"),
    ]
    for i, p in enumerate(plant):
        frames.append(("Hero_Plant_%d" % i, p))
    # Cheer (after planting, loops): no flag any more.
    for i, (dy, hy) in enumerate([(-3, -38), (2, -24)]):
        frames.append(("Hero_Cheer_%d" % i, Pose(dy=dy, flag=None, hands=[(-40, hy), (40, hy)], eyes="happy",
                                                 mouth="open", squash=1.0 + 0.03 * (i == 0))))
    # Unlock: raise the key, turn it, a sparkle, hands down.
    unlock = [
        Pose(key=(0, 0), hands=[(-30, 4), (40, 2)]),
        Pose(key=(0, -90), hands=[(-26, -16), (40, 2)], dy=-2, mouth="o"),
        Pose(key=(0, 0), hands=[(-26, -18), (40, 2)], dy=-2, mouth="o"),
        Pose(key=(0, 0), hands=[(-26, -18), (40, 2)], dy=-2, eyes="happy", mouth="open",
             sparkles=[(20, 60, 9), (34, 48, 5)]),
        Pose(eyes="happy", mouth="smile"),
    ]
    for i, p in enumerate(unlock):
        frames.append(("Hero_Unlock_%d" % i, p))
    return frames


def fade_frames():
    """Sparkles that ring the hero as it appears or vanishes (drawn on their own renderer)."""
    frames = []
    pts = [(-34, -70), (30, -86), (42, -30), (-44, -20), (4, -112), (-14, -48), (22, -58)]
    for i in range(6):
        t = i / 5.0
        out = []
        for k, (x, y) in enumerate(pts):
            phase = (t + k * 0.13) % 1.0
            r = 9 * math.sin(math.pi * phase)
            if r > 1.0:
                out.append(sparkle(CX + x * (0.8 + 0.3 * t), GROUND + y - 6 * t, r, 0.95))
        frames.append(("Hero_Sparkle_%d" % i, "".join(out)))
    return frames


# ---------------------------------------------------------------- sheets
def sheet_svg(width, height, cells):
    """cells: list of (x, y, w, h, svg inner). Returns the SVG text."""
    body = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
        width, height, width, height)]
    for x, y, w, h, inner in cells:
        body.append('<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 %d %d" overflow="hidden">%s</svg>' % (
            x, y, w, h, w, h, inner))
    body.append("</svg>\n")
    return "\n".join(body)


def write_text(path, text):
    with open(path, "w") as fh:
        fh.write(text)


def write_json(path, doc):
    with open(path, "w") as fh:
        json.dump(doc, fh, indent=2)
        fh.write("\n")


def render(name, svg, filter_mode="Bilinear", wrap="Clamp"):
    svg_path = os.path.join(OUT_DIR, name + ".svg")
    png_path = os.path.join(OUT_DIR, name + ".png")
    write_text(svg_path, svg)
    subprocess.run(["rsvg-convert", "--format", "png", "--output", png_path, svg_path], check=True)
    write_json(os.path.join(OUT_DIR, name + ".json"), {"type": "Texture2D", "fields": {
        "file": "Textures/%s.png" % name, "filterMode": filter_mode, "wrapMode": wrap, "mipmaps": False}})


def atlas(name, ppu, entries):
    write_json(os.path.join(OUT_DIR, name + ".atlas.json"), {"type": "SpriteAtlas", "fields": {
        "texture": {"asset": "Textures/%s.json" % name}, "pixelsPerUnit": ppu, "sprites": entries}})


def pack(frames, cols, w, h):
    cells, entries = [], []
    for i, (name, inner) in enumerate(frames):
        x, y = (i % cols) * w, (i // cols) * h
        cells.append((x, y, w, h, inner))
        entries.append((name, [x, y, w, h]))
    rows = (len(frames) + cols - 1) // cols
    return cols * w, rows * h, cells, entries


HERO_PPU = 115  # the hero's body is about 0.8 units tall, its flag tip 1.3


def make_hero():
    frames = [(n, hero_svg(p)) for n, p in hero_frames()] + fade_frames()
    width, height, cells, entries = pack(frames, 8, W, H)
    render("Hero", sheet_svg(width, height, cells))
    pivot = [0.5, 2.0 / H]
    atlas("Hero", HERO_PPU, [{"name": n, "rect": r, "pivot": pivot} for n, r in entries])
    return [n for n, _ in frames]


def padlock(fill, shade, shape):
    """A padlock of an id colour whose plate carries the id's shape."""
    g = path("M 19 30 L 19 19 A 13 13 0 0 1 45 19 L 45 30", "none", extra='stroke-width="9"')
    g += path("M 19 30 L 19 19 A 13 13 0 0 1 45 19 L 45 30", "none", stroke=False,
              extra='stroke="#d8dce8" stroke-width="4" stroke-linecap="round"')
    g += '<rect x="9" y="27" width="46" height="34" rx="8" fill="%s" %s/>' % (fill, STROKE)
    g += '<rect x="13" y="52" width="38" height="6" rx="3" fill="%s"/>' % shade
    # The shape fills the plate: at phone size it is what tells the ids apart
    # when colours do not.
    g += symbol(shape, 32, 42.5, 14.5, "#fffaf0", extra='stroke-width="2.5"')
    return g


def glyph(name):
    """The white glyph of a doorway pair's sign, on a 64 x 64 roundel."""
    ink = 'stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % OUT
    if name == "Moon":
        return path("M 38 14 A 19 19 0 1 0 50 42 A 15 15 0 1 1 38 14 Z", "#ffffff", stroke=False, extra=ink)
    if name == "Leaf":
        return (path("M 16 48 Q 14 18 48 15 Q 51 47 16 48 Z", "#ffffff", stroke=False, extra=ink)
                + path("M 17 47 Q 28 33 42 22", "none", stroke=False,
                       extra='stroke="%s" stroke-width="2.5" stroke-linecap="round"' % OUT))
    if name == "Heart":
        return path("M 32 49 C 12 36 14 16 32 25 C 50 16 52 36 32 49 Z", "#ffffff", stroke=False, extra=ink)
    if name == "Cloud":
        return path("M 19 44 A 8 8 0 0 1 17 29 A 10 10 0 0 1 33 20 A 10 10 0 0 1 49 28 A 8 8 0 0 1 47 44 Z",
                    "#ffffff", stroke=False, extra=ink)
    if name == "Bolt":
        return poly([(36, 12), (19, 36), (30, 36), (26, 52), (45, 27), (34, 27)], "#ffffff", stroke=False,
                    extra=ink)
    raise ValueError(name)


def pair_sign(name, colour):
    g = circle(32, 32, 28, colour, extra='stroke-width="3.5"')
    g += circle(32, 32, 23.5, "none", stroke=False, extra='stroke="#ffffff" stroke-width="2" opacity="0.45"')
    return g + glyph(name)


def question_mark():
    """The refusal mark, 128 x 128: a bold blue "?" on a white thought bubble
    whose tail points down at the hero. Drawn big and plain so that it reads at
    phone size over grass, rock and sky alike."""
    g = ellipse(64, 56, 50, 46, "#ffffff", extra='stroke-width="7"')
    g += circle(61, 109, 7.5, "#ffffff", extra='stroke-width="5"') + circle(57, 121, 4.2, "#ffffff", extra='stroke-width="4"')
    d = "M 46 44 C 46 22, 82 22, 82 44 C 82 58, 64 58, 64 72"
    g += path(d, "none", stroke=False, extra='stroke="%s" stroke-width="15" stroke-linecap="round"' % HAT_SHADE)
    g += circle(64, 88, 8.5, HAT_SHADE, stroke=False)
    return g


def confetti_star():
    """A five-pointed star, white with the slate outline: the completion burst
    tints it (one emitter per colour)."""
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        k = 27 if i % 2 == 0 else 12
        pts.append((32 + k * math.cos(a), 34 + k * math.sin(a)))
    return poly(pts, "#ffffff", extra='stroke-width="4"')


def make_effects():
    """The particles' pictures: the refusal mark and the completion star."""
    cells = [(0, 0, 128, 128, question_mark()), (128, 0, 64, 64, confetti_star()), (128, 64, 64, 64, sparkle(32, 32, 28))]
    entries = [{"name": "QuestionMark", "rect": [0, 0, 128, 128], "pivot": [0.5, 0.5]},
               {"name": "Star", "rect": [128, 0, 64, 64], "pivot": [0.5, 0.5]},
               {"name": "Sparkle", "rect": [128, 64, 64, 64], "pivot": [0.5, 0.5]}]
    render("Effects", sheet_svg(192, 128, cells))
    atlas("Effects", 128, entries)


def planted_flag(i):
    wave = math.sin(2 * math.pi * i / 4)
    g = ellipse(22, 186, 10, 4, "#9a8f84", stroke=False, extra='opacity="0.6"')
    g += pole(22, 186, 22, 12)
    g += circle(22, 10, 6, BAND)
    # A bigger flag, waving in four frames.
    px, py, length, height = 22, 18, 66, 52
    g += pennant(px, py, length, height, wave * 1.6, 1)
    return g


def make_props():
    cells, entries = [], []
    x = 0
    # Keys: 64 x 96, standing on their pivot a little below the bottom (they hover).
    # (The key in the hero's hands is the picked key's own sprite, scaled down
    # by the hero's key prop.)
    for name, (fill, shade) in KEY_COLOURS.items():
        cells.append((x, 0, 64, 96, key_shape(32, 50, 1.0, 0, fill, shade, KEY_SYMBOLS[name])))
        entries.append({"name": "Key_" + name, "rect": [x, 0, 64, 96], "pivot": [0.5, 0.0], "pixelsPerUnit": 105})
        x += 64
    # Padlocks 64 x 64 on the second row.
    x = 0
    for name, (fill, shade) in KEY_COLOURS.items():
        cells.append((x, 96, 64, 64, padlock(fill, shade, KEY_SYMBOLS[name])))
        entries.append({"name": "Lock_" + name, "rect": [x, 96, 64, 64], "pivot": [0.5, 0.5], "pixelsPerUnit": 80})
        x += 64
    # Planted flag: four frames 96 x 192, pole foot at the pivot.
    for i in range(4):
        cells.append((320 + i * 96, 0, 96, 192, planted_flag(i)))
        entries.append({"name": "Flag_%d" % i, "rect": [320 + i * 96, 0, 96, 192], "pivot": [22.0 / 96, 6.0 / 192]})
    # Doorway pair signs, 64 x 64 on the third row. Keys, padlocks and signs
    # are drawn larger than the atlas's 125 px a unit: they are what a player
    # looks for, on a phone too.
    for i, (name, colour) in enumerate(PAIR_MARKERS):
        cells.append((i * 64, 192, 64, 64, pair_sign(name, colour)))
        entries.append({"name": "Sign_" + name, "rect": [i * 64, 192, 64, 64], "pivot": [0.5, 0.5],
                        "pixelsPerUnit": 96})
    render("Props", sheet_svg(704, 256, cells))
    atlas("Props", 125, entries)


def make_ring():
    g = ('<defs><radialGradient id="glow"><stop offset="0" stop-color="#ffffff" stop-opacity="0.0"/>'
         '<stop offset="0.62" stop-color="#ffffff" stop-opacity="0.25"/>'
         '<stop offset="0.8" stop-color="#ffffff" stop-opacity="0.0"/></radialGradient></defs>')
    g += '<circle cx="64" cy="64" r="62" fill="url(#glow)"/>'
    g += '<circle cx="64" cy="64" r="46" fill="none" stroke="#ffffff" stroke-width="11"/>'
    g += '<circle cx="64" cy="64" r="22" fill="none" stroke="#ffffff" stroke-width="5" stroke-opacity="0.8"/>'
    render("Ring", sheet_svg(128, 128, [(0, 0, 128, 128, g)]))


def make_blob():
    g = ('<defs><radialGradient id="b"><stop offset="0" stop-color="#282c46" stop-opacity="1"/>'
         '<stop offset="0.45" stop-color="#282c46" stop-opacity="0.75"/>'
         '<stop offset="1" stop-color="#282c46" stop-opacity="0"/></radialGradient></defs>'
         '<circle cx="32" cy="32" r="32" fill="url(#b)"/>')
    render("Blob", sheet_svg(64, 64, [(0, 0, 64, 64, g)]))


def make_door_art():
    # The mask: an arch (a rectangle with a round top) filling a 64 x 96 picture.
    arch = '<path d="M 2 96 L 2 32 A 30 30 0 0 1 62 32 L 62 96 Z" fill="#ffffff"/>'
    render("DoorArch", sheet_svg(64, 96, [(0, 0, 64, 96, arch)]))
    # The surface: a soft glowing gradient with a few motes, in greys: each
    # doorway's material tints it (its pair's colour).
    g = ('<defs><linearGradient id="p" x1="0" y1="0" x2="0" y2="1">'
         '<stop offset="0" stop-color="#a8acbc"/><stop offset="0.55" stop-color="#d4d8e4"/>'
         '<stop offset="1" stop-color="#ffffff"/></linearGradient>'
         '<radialGradient id="c" cx="0.5" cy="0.62" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="0.8"/>'
         '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
         '<rect width="64" height="96" fill="url(#p)"/><ellipse cx="32" cy="62" rx="26" ry="30" fill="url(#c)"/>')
    for x, y, r in [(14, 30, 2.2), (46, 22, 1.6), (40, 48, 2.4), (20, 70, 1.5), (50, 78, 2.0)]:
        g += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.85"/>' % (x, y, r)
    render("Portal", sheet_svg(64, 96, [(0, 0, 64, 96, g)]))


# ---------------------------------------------------------------- the moving pieces
# Switches (pressure plates and toggles) each carry a symbol, shared with the
# doors they drive, so that colour is never the only cue. The symbols keep clear
# of the key shapes (star, circle, triangle, diamond) and of the pair glyphs.
# Levels hand them out in this order (make_levels.py SWITCH_LOOKS); each has a
# colour the level may change (the sprites are white and tinted).
SWITCH_SYMBOLS = ("Square", "Plus", "Hexagon", "Drop")


def switch_symbol(name, cx, cy, r, fill, extra=""):
    """A switch's symbol centred on (cx, cy), about 2 r across."""
    if name == "Square":
        k = r * 0.8
        return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" %s %s/>' % (
            f(cx - k), f(cy - k), f(2 * k), f(2 * k), f(r * 0.16), fill, outline(True, extra), extra)
    if name == "Plus":
        a, b = r * 0.34, r * 0.98
        pts = [(-a, -b), (a, -b), (a, -a), (b, -a), (b, a), (a, a), (a, b), (-a, b), (-a, a), (-b, a), (-b, -a),
               (-a, -a)]
        return poly([(cx + x, cy + y) for x, y in pts], fill, extra=extra)
    if name == "Hexagon":
        return poly([(cx + r * math.cos(math.radians(60 * i)), cy + r * math.sin(math.radians(60 * i)))
                     for i in range(6)], fill, extra=extra)
    if name == "Drop":
        # A drop standing on its round end, its point up.
        return path("M %s %s C %s %s %s %s %s %s A %s %s 0 1 1 %s %s C %s %s %s %s %s %s Z" % (
            f(cx), f(cy - r * 1.05), f(cx + r * 0.2), f(cy - r * 0.7), f(cx + r * 0.72), f(cy - r * 0.22),
            f(cx + r * 0.72), f(cy + r * 0.22), f(r * 0.72), f(r * 0.72), f(cx - r * 0.72), f(cy + r * 0.22),
            f(cx - r * 0.72), f(cy - r * 0.22), f(cx - r * 0.2), f(cy - r * 0.7), f(cx), f(cy - r * 1.05)),
            fill, extra=extra)
    raise ValueError(name)


def switch_badge(name):
    """The badge of a switch and of the doors it drives, 64 x 64: a white plate
    with the outline (tinted by the renderer to the switch's colour) carrying the
    symbol in the outline's slate, which the tint leaves dark."""
    g = '<rect x="5" y="5" width="54" height="54" rx="13" fill="#ffffff" stroke="%s" stroke-width="3.5"/>' % OUT
    g += '<rect x="10" y="10" width="44" height="44" rx="9" fill="none" stroke="%s" stroke-width="2" ' \
         'opacity="0.35"/>' % OUT
    return g + switch_symbol(name, 32, 32, 16, OUT, extra='stroke="#ffffff" stroke-width="2"')


def plate_symbol(name):
    """The symbol laid on a pressure plate's top, 64 x 64: white with the slate
    outline, read against the plate's own colour."""
    return switch_symbol(name, 32, 32, 24, "#ffffff", extra='stroke-width="4"')


def dust_puff():
    """One puff of a box's landing dust, 64 x 64: a soft white cloud the
    emitter tints to the colour of dust."""
    g = ('<defs><radialGradient id="d"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
         '<stop offset="0.6" stop-color="#ffffff" stop-opacity="0.8"/>'
         '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>')
    for x, y, r in [(26, 36, 17), (40, 34, 15), (32, 24, 14)]:
        g += '<circle cx="%d" cy="%d" r="%d" fill="url(#d)"/>' % (x, y, r)
    return g


def elevator_arrows():
    """Up and down chevrons on an elevator's front, 64 x 96: it can be dragged
    up and down. White with the outline, tinted by the renderer."""
    up = [(10, 38), (32, 14), (54, 38), (45, 46), (32, 32), (19, 46)]
    down = [(x, 96 - y) for x, y in up]
    return poly(up, "#ffffff", extra='stroke-width="3.5"') + poly(down, "#ffffff", extra='stroke-width="3.5"')


def make_pieces_art():
    """The "Pieces" sheet (switch badges and plate symbols, the elevator's
    arrows, the box's dust) and the pressure plate's timer ring."""
    cells, entries = [], []
    for i, name in enumerate(SWITCH_SYMBOLS):
        cells.append((i * 64, 0, 64, 64, switch_badge(name)))
        entries.append({"name": "Switch_" + name, "rect": [i * 64, 0, 64, 64], "pivot": [0.5, 0.5]})
        cells.append((i * 64, 64, 64, 64, plate_symbol(name)))
        entries.append({"name": "Symbol_" + name, "rect": [i * 64, 64, 64, 64], "pivot": [0.5, 0.5]})
    cells.append((256, 0, 64, 96, elevator_arrows()))
    entries.append({"name": "Arrows", "rect": [256, 0, 64, 96], "pivot": [0.5, 0.5]})
    cells.append((320, 0, 64, 64, dust_puff()))
    entries.append({"name": "Puff", "rect": [320, 0, 64, 64], "pivot": [0.5, 0.5]})
    # Badges, like the padlocks, read at 100 px a unit (0.64 across).
    render("Pieces", sheet_svg(384, 128, cells))
    atlas("Pieces", 100, entries)
    # The timer ring: a white ring, filled radially by the plate's UI image, and
    # its dim track under it.
    ring = ('<circle cx="64" cy="64" r="50" fill="none" stroke="%s" stroke-width="22"/>'
            '<circle cx="64" cy="64" r="50" fill="none" stroke="#ffffff" stroke-width="15"/>' % OUT)
    render("Timer Ring", sheet_svg(128, 128, [(0, 0, 128, 128, ring)]))
    write_json(os.path.join(OUT_DIR, "Timer Ring.sprite.json"), {"type": "Sprite", "fields": {
        "texture": {"asset": "Textures/Timer Ring.json"}, "rect": [0, 0, 128, 128], "pivot": [0.5, 0.5],
        "pixelsPerUnit": 100}})


if __name__ == "__main__":
    os.makedirs(OUT_DIR, exist_ok=True)
    make_meshes.make_meshes()
    make_hero()
    make_props()
    make_effects()
    make_ring()
    make_blob()
    make_door_art()
    make_pieces_art()
    print("art written to", os.path.normpath(OUT_DIR))
