#!/usr/bin/env python3
"""Models the game's low-poly props and roofs as mesh assets (docs/rendering.md,
"Mesh"): flat-shaded triangles with one normal per face and the colours in the
vertices, so that one white "Props" material draws every prop.

    python3 tools/art/make_meshes.py [content folder]

(tools/art/make_art.py runs it too.) It writes <content>/Meshes/<Name>.json:

  Flower Pink, Flower Yellow, Flower White   a stem with two leaves, five petals
                                             round a button; foot at the origin
  Grass Tuft                                 seven blades leaning out
  Boulder A, Boulder B, Boulder C            rounded rocks (a jittered, once
                                             subdivided icosahedron) resting on y = 0,
                                             about 1 x 0.72 x 0.88 units
  Roof Gable, Roof Pyramid, Roof Dome        door roofs over a unit square base at
                                             y = 0, one unit high (scaled by the door)
  Barrel, Lantern Post, Rail Track,          the quarry's props (the second package): a
  Mine Cart, Stone Blocks, Pickaxe Rack      hooped barrel, a lantern on a post, a length
                                             of rail, a loaded cart, cut blocks, a rack of
                                             tools; foot at y = 0 (no crates: the crate
                                             the player carries is the only one)
  Snow Pine, Snow Rock, Snow Cairn, Sled,         the ridge's props (the third package): a fir
  Ski Poles                                  in three snow-tipped tiers, a snow-capped
                                             rock, stacked stones, a wooden sled, two
                                             poles in the snow; foot at y = 0

Everything is deterministic: the same script writes the same files.
Triangles are clockwise seen from their front, so (b - a) x (c - a) points
out; thin pieces (petals, leaves, blades) carry both faces.
"""
import json
import math
import os
import random
import sys

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
OUT_DIR = os.path.join(CONTENT, "Meshes")


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def yaw(p, degrees):
    """Turns p about +Y by the engine's Euler y (+X turns towards -Z)."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c)


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


class MeshBuilder:
    def __init__(self):
        self.vertices, self.normals, self.colors, self.triangles = [], [], [], []

    def tri(self, a, b, c, colour, outward=None, colours=None):
        """One flat face. `outward`: a direction the face should look along
        (the winding is flipped when it looks the other way). `colours`: one
        per corner instead of one for the face."""
        n = cross(sub(b, a), sub(c, a))
        if outward is not None and dot(n, outward) < 0:
            b, c = c, b
            if colours:
                colours = (colours[0], colours[2], colours[1])
            n = mul(n, -1)
        n = norm(n)
        base = len(self.vertices)
        for i, p in enumerate((a, b, c)):
            self.vertices.append(p)
            self.normals.append(n)
            self.colors.append(colours[i] if colours else colour)
        self.triangles += [base, base + 1, base + 2]

    def quad(self, a, b, c, d, colour, outward=None):
        self.tri(a, b, c, colour, outward)
        self.tri(a, c, d, colour, outward)

    def two_sided(self, a, b, c, colour, colours=None):
        """A thin piece seen from both sides (each side its own normal)."""
        self.tri(a, b, c, colour, colours=colours)
        self.tri(a, c, b, colour, colours=(colours[0], colours[2], colours[1]) if colours else None)

    def doc(self):
        r = lambda v: [round(x, 4) for x in v]
        return {"type": "Mesh", "fields": {
            "vertices": [r(v) for v in self.vertices],
            "normals": [r(n) for n in self.normals],
            "colors": [r(c) for c in self.colors],
            "triangles": self.triangles}}


def prism(m, centre, r0, r1, y0, y1, sides, colour, top=True, turn=0.0):
    """A faceted column from y0 (radius r0) to y1 (radius r1) around `centre`'s axis."""
    cx, cz = centre[0], centre[2]
    ring = lambda r, y: [(cx + r * math.cos(2 * math.pi * (i + turn) / sides), y,
                          cz + r * math.sin(2 * math.pi * (i + turn) / sides)) for i in range(sides)]
    lo, hi = ring(r0, y0), ring(r1, y1)
    for i in range(sides):
        j = (i + 1) % sides
        mid = mul(add(lo[i], lo[j]), 0.5)
        out = (mid[0] - cx, 0.0, mid[2] - cz)
        m.quad(lo[i], lo[j], hi[j], hi[i], colour, out)
    if top:
        for i in range(sides):
            m.tri((cx, y1, cz), hi[i], hi[(i + 1) % sides], colour, (0, 1, 0))


# ---------------------------------------------------------------- flowers
STEM = rgb("#5f9a58")
LEAF = rgb("#74b066")
FLOWERS = {
    "Pink": (rgb("#f7a8bf"), rgb("#e57f9f"), rgb("#ffd45c")),
    "Yellow": (rgb("#ffe27a"), rgb("#f2c44f"), rgb("#f59a4a")),
    "White": (rgb("#fbfaf4"), rgb("#e1dfe8"), rgb("#ffcf4d")),
}


def leaf(m, base, length, width, heading, lift, colour):
    """A pointed leaf from `base`, `heading` degrees about Y, rising `lift` degrees."""
    d = yaw((math.cos(math.radians(lift)), math.sin(math.radians(lift)), 0.0), heading)
    side = yaw((0.0, 0.0, 1.0), heading)
    tip = add(base, mul(d, length))
    mid = add(base, mul(d, length * 0.45))
    l, r = add(mid, mul(side, width / 2)), add(mid, mul(side, -width / 2))
    # A crease along the middle: the two halves dip a little, so the leaf catches light.
    mid = add(mid, (0, width * 0.18, 0))
    m.two_sided(base, l, mid, colour)
    m.two_sided(mid, l, tip, colour)
    m.two_sided(base, mid, r, colour)
    m.two_sided(mid, tip, r, colour)


def flower(petal, petal_shade, button):
    m = MeshBuilder()
    h = 0.3
    prism(m, (0, 0, 0), 0.014, 0.011, 0.0, h, 5, STEM, top=False)
    leaf(m, (0, 0.07, 0), 0.13, 0.06, 30, 28, LEAF)
    leaf(m, (0, 0.12, 0), 0.11, 0.05, 210, 34, LEAF)
    # The head faces up and a little towards the camera (-Z), which looks down on it.
    tilt = math.radians(18)
    centre = (0.0, h, 0.0)

    def head(p):
        # Tip the head about X: +y leans towards -z.
        y, z = p[1], p[2]
        return add(centre, (p[0], y * math.cos(tilt) + z * math.sin(tilt), -y * math.sin(tilt) + z * math.cos(tilt)))

    for i in range(5):
        a = 360.0 * i / 5 + 18
        d = yaw((1, 0, 0), a)
        s = yaw((0, 0, 1), a)
        base = head(mul(d, 0.02))
        tip = head(add(mul(d, 0.105), (0, 0.012, 0)))
        l = head(add(mul(d, 0.07), mul(s, 0.042)))
        r = head(add(mul(d, 0.07), mul(s, -0.042)))
        m.two_sided(base, l, tip, petal, colours=(petal_shade, petal, petal))
        m.two_sided(base, tip, r, petal, colours=(petal_shade, petal, petal))
    # The button: a low hexagonal cap over the petals' roots.
    ring = [head((0.032 * math.cos(2 * math.pi * i / 6), 0.012, 0.032 * math.sin(2 * math.pi * i / 6)))
            for i in range(6)]
    top = head((0, 0.03, 0))
    for i in range(6):
        m.tri(top, ring[i], ring[(i + 1) % 6], button, sub(top, centre))
    return m


def grass_tuft():
    m = MeshBuilder()
    rnd = random.Random(7)
    dark, light = rgb("#5d9f55"), rgb("#a7d27a")
    for i in range(7):
        heading = i * 360.0 / 7 + rnd.uniform(-20, 20)
        lean = math.radians(rnd.uniform(14, 32))
        height = rnd.uniform(0.17, 0.28)
        root = yaw((rnd.uniform(0.0, 0.035), 0, 0), heading)
        out = yaw((math.sin(lean), math.cos(lean), 0.0), heading)
        side = yaw((0, 0, 1), heading)
        tip = add(root, mul(out, height))
        w = rnd.uniform(0.022, 0.032)
        a, b = add(root, mul(side, w)), add(root, mul(side, -w))
        m.two_sided(a, b, tip, dark, colours=(dark, dark, light))
    return m


# ---------------------------------------------------------------- boulders
def icosphere():
    t = (1 + math.sqrt(5)) / 2
    v = [norm(p) for p in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t),
                           (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    f = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2), (10, 7, 6),
         (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10),
         (8, 6, 7), (9, 8, 1)]
    mids = {}

    def mid(a, b):
        k = (min(a, b), max(a, b))
        if k not in mids:
            mids[k] = len(v)
            v.append(norm(mul(add(v[a], v[b]), 0.5)))
        return mids[k]

    faces = []
    for a, b, c in f:
        ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
        faces += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
    return v, faces


BOULDER_COLOURS = (rgb("#b3b0c0"), rgb("#c9c6d3"), rgb("#9f9caf"))
MOSS = rgb("#93b878")


def boulder(seed, size=(1.0, 0.72, 0.88), moss=False):
    rnd = random.Random(seed)
    unit, faces = icosphere()
    rx, ry, rz = size[0] / 2, size[1] / 2, size[2] / 2
    pts = []
    for p in unit:
        k = rnd.uniform(0.86, 1.08)
        q = (p[0] * rx * k, p[1] * ry * k, p[2] * rz * k)
        # A flat underside: the rock rests on the ground rather than a point.
        q = (q[0], max(q[1], -ry * 0.55), q[2])
        pts.append(q)
    lift = ry * 0.55
    pts = [(p[0], p[1] + lift, p[2]) for p in pts]
    m = MeshBuilder()
    centre = (0.0, lift, 0.0)
    for a, b, c in faces:
        pa, pb, pc = pts[a], pts[b], pts[c]
        fc = mul(add(add(pa, pb), pc), 1 / 3)
        n = norm(cross(sub(pb, pa), sub(pc, pa)))
        up = n[1] if dot(n, sub(fc, centre)) > 0 else -n[1]
        colour = BOULDER_COLOURS[rnd.randrange(3)]
        if moss and up > 0.8 and rnd.random() < 0.7:
            colour = MOSS
        m.tri(pa, pb, pc, colour, sub(fc, centre))
    return m


# ---------------------------------------------------------------- roofs
WHITE = (1.0, 1.0, 1.0)


def roof_gable():
    """A ridge along X over the unit square (x, z in -0.5..0.5), one high."""
    m = MeshBuilder()
    a, b, c, d = (-0.5, 0, -0.5), (0.5, 0, -0.5), (0.5, 0, 0.5), (-0.5, 0, 0.5)
    r0, r1 = (-0.5, 1, 0), (0.5, 1, 0)
    m.quad(a, b, r1, r0, WHITE, (0, 1, -1))
    m.quad(d, c, r1, r0, WHITE, (0, 1, 1))
    m.tri(a, r0, d, WHITE, (-1, 0, 0))
    m.tri(b, r1, c, WHITE, (1, 0, 0))
    m.quad(a, b, c, d, WHITE, (0, -1, 0))
    return m


def roof_pyramid():
    m = MeshBuilder()
    corners = [(-0.5, 0, -0.5), (0.5, 0, -0.5), (0.5, 0, 0.5), (-0.5, 0, 0.5)]
    apex = (0, 1, 0)
    for i in range(4):
        a, b = corners[i], corners[(i + 1) % 4]
        out = mul(add(a, b), 0.5)
        m.tri(a, b, apex, WHITE, (out[0], 0.5, out[2]))
    m.quad(*corners, WHITE, (0, -1, 0))
    return m


def roof_dome():
    """A faceted half dome over the unit square's inscribed circle."""
    m = MeshBuilder()
    sides, rings = 10, 3
    pts = []
    for k in range(rings + 1):
        phi = math.pi / 2 * k / rings
        r, y = 0.5 * math.cos(phi), math.sin(phi)
        pts.append([(r * math.cos(2 * math.pi * i / sides), y, r * math.sin(2 * math.pi * i / sides))
                    for i in range(sides)])
    for k in range(rings):
        for i in range(sides):
            j = (i + 1) % sides
            a, b, c, d = pts[k][i], pts[k][j], pts[k + 1][j], pts[k + 1][i]
            out = mul(add(add(a, b), add(c, d)), 0.25)
            if k + 1 == rings:
                m.tri(a, b, c, WHITE, out)
            else:
                m.quad(a, b, c, d, WHITE, out)
    for i in range(sides):
        m.tri((0, 0, 0), pts[0][i], pts[0][(i + 1) % sides], WHITE, (0, -1, 0))
    return m


# ---------------------------------------------------------------- quarry props
TIMBER = rgb("#b98a5e")
TIMBER_DARK = rgb("#8a6248")
IRON = rgb("#6d7080")
IRON_LIGHT = rgb("#9599a8")
SANDSTONE = (rgb("#e9cfa2"), rgb("#dbbb8a"), rgb("#f1dcb6"))
LAMP = rgb("#ffd77a")


def cuboid(m, lo, hi, colour, bottom=False, colours=None):
    """An axis-aligned block from corner `lo` to `hi` (its underside only if
    `bottom`: most props stand on the ground). `colours`: per face, in the
    order -x, +x, -z, +z, top."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    c = colours or [colour] * 5
    m.quad((x0, y0, z0), (x0, y1, z0), (x0, y1, z1), (x0, y0, z1), c[0], (-1, 0, 0))
    m.quad((x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1), c[1], (1, 0, 0))
    m.quad((x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0), c[2], (0, 0, -1))
    m.quad((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1), c[3], (0, 0, 1))
    m.quad((x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1), c[4], (0, 1, 0))
    if bottom:
        m.quad((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1), colour, (0, -1, 0))


def barrel():
    """A hooped barrel, a little over half a unit high."""
    m = MeshBuilder()
    prism(m, (0, 0, 0), 0.2, 0.24, 0.0, 0.3, 8, TIMBER, top=False)
    prism(m, (0, 0, 0), 0.24, 0.2, 0.3, 0.6, 8, TIMBER, top=True)
    for y in (0.08, 0.5):
        prism(m, (0, 0, 0), 0.225, 0.23, y, y + 0.04, 8, IRON, top=False)
    prism(m, (0, 0, 0), 0.245, 0.245, 0.28, 0.32, 8, IRON, top=False)
    return m


def lantern_post():
    """A timber post with an arm and a glowing lantern under it, 1.3 high."""
    m = MeshBuilder()
    cuboid(m, (-0.05, 0, -0.05), (0.05, 1.3, 0.05), TIMBER_DARK)
    cuboid(m, (-0.09, 0, -0.09), (0.09, 0.12, 0.09), TIMBER_DARK)
    cuboid(m, (-0.03, 1.2, -0.03), (0.38, 1.26, 0.03), TIMBER_DARK)
    cuboid(m, (0.3, 1.02, -0.01), (0.32, 1.2, 0.01), IRON)
    prism(m, (0.31, 0, 0), 0.07, 0.07, 0.86, 1.0, 6, LAMP, top=False)
    prism(m, (0.31, 0, 0), 0.09, 0.02, 1.0, 1.06, 6, IRON, top=True)
    prism(m, (0.31, 0, 0), 0.08, 0.08, 0.84, 0.87, 6, IRON, top=True)
    return m


def rail_track():
    """One unit of track along Z: sleepers under two iron rails."""
    m = MeshBuilder()
    for i in range(4):
        z = -0.375 + i * 0.25
        cuboid(m, (-0.32, 0, z - 0.05), (0.32, 0.04, z + 0.05), TIMBER_DARK)
    for x in (-0.2, 0.2):
        cuboid(m, (x - 0.025, 0.04, -0.5), (x + 0.025, 0.09, 0.5), IRON_LIGHT)
    return m


def mine_cart():
    """A tapered iron cart heaped with sandstone, on four wheels, facing along Z."""
    m = MeshBuilder()
    for sx in (-1, 1):
        for sz in (-1, 1):
            prism(m, (sx * 0.2, 0, sz * 0.22), 0.08, 0.08, 0.0, 0.16, 6, IRON)
    cuboid(m, (-0.25, 0.14, -0.32), (0.25, 0.2, 0.32), IRON)
    bot = [(-0.24, 0.2, -0.31), (0.24, 0.2, -0.31), (0.24, 0.2, 0.31), (-0.24, 0.2, 0.31)]
    top = [(-0.3, 0.5, -0.38), (0.3, 0.5, -0.38), (0.3, 0.5, 0.38), (-0.3, 0.5, 0.38)]
    for i in range(4):
        j = (i + 1) % 4
        out = mul(add(top[i], top[j]), 0.5)
        m.quad(bot[i], bot[j], top[j], top[i], IRON if i % 2 else IRON_LIGHT, (out[0], 0, out[2]))
        m.quad(bot[i], bot[j], top[j], top[i], IRON, (-out[0], 0, -out[2]))
    rnd = random.Random(5)
    heap = [(rnd.uniform(-0.2, 0.2), rnd.uniform(-0.28, 0.28)) for _ in range(6)]
    for k, (x, z) in enumerate(heap):
        s = rnd.uniform(0.09, 0.13)
        cuboid(m, (x - s, 0.4, z - s), (x + s, 0.5 + s * 0.9, z + s), SANDSTONE[k % 3])
    return m


def stone_blocks():
    """Cut sandstone blocks stacked two high, about 1 x 0.6 x 0.7."""
    m = MeshBuilder()
    blocks = [((-0.5, 0, -0.35), (0.0, 0.3, 0.05)), ((0.02, 0, -0.3), (0.5, 0.3, 0.1)),
              ((-0.4, 0, 0.08), (0.1, 0.28, 0.35)), ((-0.3, 0.3, -0.3), (0.22, 0.6, 0.05))]
    for i, (lo, hi) in enumerate(blocks):
        a, b, c = SANDSTONE[i % 3], SANDSTONE[(i + 1) % 3], SANDSTONE[(i + 2) % 3]
        cuboid(m, lo, hi, a, colours=[b, b, a, a, c])
    return m


def two_sided_quad(m, a, b, c, d, colour):
    m.two_sided(a, b, c, colour)
    m.two_sided(a, c, d, colour)


def pickaxe_rack():
    """Two posts and a rail with picks and a shovel leaning on it, 0.9 high."""
    m = MeshBuilder()
    for x in (-0.45, 0.45):
        cuboid(m, (x - 0.04, 0, -0.04), (x + 0.04, 0.8, 0.04), TIMBER_DARK)
    cuboid(m, (-0.5, 0.7, -0.03), (0.5, 0.76, 0.03), TIMBER_DARK)
    for i, x in enumerate((-0.25, 0.0, 0.25)):
        # A handle leaning back against the rail, its head at the top.
        foot, top = (x, 0.0, -0.22), (x, 0.88, 0.02)
        side = (0.025, 0, 0)
        two_sided_quad(m, sub(foot, side), add(foot, side), add(top, side), sub(top, side), TIMBER)
        if i == 1:
            two_sided_quad(m, add(top, (-0.09, -0.02, -0.01)), add(top, (0.09, -0.02, -0.01)),
                           add(top, (0.07, 0.14, 0.03)), add(top, (-0.07, 0.14, 0.03)), IRON_LIGHT)
        else:
            two_sided_quad(m, add(top, (-0.16, 0.0, -0.02)), add(top, (0.16, 0.0, -0.02)),
                           add(top, (0.12, 0.06, 0.0)), add(top, (-0.12, 0.06, 0.0)), IRON)
    return m


# ---------------------------------------------------------------- the sunset ridge
# Props of the last package's summit at sunset: stone cairns, pennant lines,
# wind-bent pines and stone lanterns lit for the evening. Colours stay clear of
# the key and switch colours, the pennants' too (they are dusky, not bright).
CAIRN_STONES = (rgb("#a59bb3"), rgb("#bdb2c6"), rgb("#8e8399"), rgb("#cfc3cf"))
PENNANTS = (rgb("#d9b98a"), rgb("#b9a0c4"), rgb("#efe2cf"), rgb("#c49a86"))
PINE = (rgb("#6f8f6a"), rgb("#86a578"), rgb("#5b7a5f"))
PINE_TRUNK = rgb("#6b4f47")
LANTERN_STONE = rgb("#b8adbd")
LANTERN_GLOW = rgb("#ffc877")


def cairn():
    """Flat stones piled smaller upwards, some 0.75 high."""
    m = MeshBuilder()
    y = 0.0
    for i, (r, h, turn) in enumerate(((0.3, 0.16, 0.1), (0.24, 0.14, 0.35), (0.19, 0.13, 0.2), (0.14, 0.12, 0.5),
                                      (0.09, 0.12, 0.15))):
        dx = (0.03, -0.025, 0.02, -0.015, 0.01)[i]
        prism(m, (dx, 0, dx * 0.6), r, r * 0.82, y, y + h, 7, CAIRN_STONES[i % 4], top=True, turn=turn)
        y += h + 0.005
    return m


def pennant_pole():
    """A pole 1.5 high with a line of pennants running down to a peg 1.4 away
    along +X (the line sags), seen from both sides."""
    m = MeshBuilder()
    cuboid(m, (-0.035, 0, -0.035), (0.035, 1.5, 0.035), TIMBER_DARK)
    prism(m, (0, 0, 0), 0.05, 0.01, 1.5, 1.58, 6, TIMBER_DARK)
    cuboid(m, (1.37, 0, -0.025), (1.43, 0.18, 0.025), TIMBER_DARK)
    line = lambda t: (1.4 * t, 1.45 - 1.27 * t - 0.18 * math.sin(math.pi * t), 0.0)
    n = 7
    for i in range(n):
        a, b = line((i + 0.15) / n), line((i + 0.85) / n)
        mid = mul(add(a, b), 0.5)
        tip = (mid[0], mid[1] - 0.2, 0.0)
        m.two_sided(a, b, tip, PENNANTS[i % 4])
        m.two_sided(line(i / n), line((i + 1) / n), add(line((i + 1) / n), (0, 0.015, 0)), TIMBER)
    return m


def summit_pine():
    """A wind-bent pine: three cones leaning a little towards +X, 1.6 high."""
    m = MeshBuilder()
    prism(m, (0, 0, 0), 0.07, 0.05, 0.0, 0.5, 6, PINE_TRUNK, top=False)
    for i, (y0, y1, r, lean) in enumerate(((0.35, 0.95, 0.46, 0.03), (0.75, 1.3, 0.36, 0.07), (1.1, 1.62, 0.24, 0.11))):
        prism(m, (lean, 0, 0), r, 0.01, y0, y1, 7, PINE[i], top=False, turn=0.3 * i)
        prism(m, (lean, 0, 0), r * 0.55, r, y0 - 0.04, y0, 7, PINE[2], top=False, turn=0.3 * i)
    return m


def stone_lantern():
    """A stone lantern lit for the evening: foot, post, a glowing cell under a
    pointed cap, 0.9 high."""
    m = MeshBuilder()
    prism(m, (0, 0, 0), 0.2, 0.17, 0.0, 0.1, 6, LANTERN_STONE)
    prism(m, (0, 0, 0), 0.07, 0.07, 0.1, 0.5, 6, LANTERN_STONE, top=False)
    prism(m, (0, 0, 0), 0.17, 0.17, 0.5, 0.56, 6, LANTERN_STONE)
    prism(m, (0, 0, 0), 0.12, 0.12, 0.56, 0.72, 6, LANTERN_GLOW, top=False)
    prism(m, (0, 0, 0), 0.24, 0.01, 0.72, 0.92, 6, LANTERN_STONE, top=False)
    return m


# ---------------------------------------------------------------- the ridge
SNOW_PINE = (rgb("#3f6b5e"), rgb("#4d7d6c"), rgb("#5a8c78"))
SNOW = (rgb("#f6f8fc"), rgb("#e4eaf5"))
ICE_ROCK = (rgb("#8d97b3"), rgb("#a2abc4"), rgb("#7b849f"))


def snow_pine():
    """A fir of three tiers, each a dark cone with a snow cap, on a short trunk; 1.6 high."""
    m = MeshBuilder()
    prism(m, (0, 0, 0), 0.07, 0.06, 0.0, 0.3, 6, TIMBER_DARK, top=False)
    for i, (r, y0, y1) in enumerate(((0.5, 0.25, 0.8), (0.38, 0.65, 1.15), (0.26, 1.0, 1.6))):
        cap = y0 + (y1 - y0) * 0.55
        prism(m, (0, 0, 0), r, r * 0.45, y0, cap, 7, SNOW_PINE[i], top=False, turn=i * 0.3)
        prism(m, (0, 0, 0), r * 0.45, 0.0, cap, y1, 7, SNOW[i % 2], top=False, turn=i * 0.3)
        # The tier's underside, seen from the 50 degree camera only at the rim.
        prism(m, (0, 0, 0), 0.06, r, y0 - 0.001, y0, 7, SNOW_PINE[0], top=False, turn=i * 0.3)
    return m


def snow_rock():
    """A bluish rock whose upward faces carry snow, about 0.9 x 0.6 x 0.8."""
    rnd = random.Random(41)
    base = boulder(41, (0.9, 0.6, 0.8))
    m = MeshBuilder()
    for t in range(0, len(base.triangles), 3):
        a, b, c = (base.vertices[base.triangles[t + k]] for k in range(3))
        n = base.normals[base.triangles[t]]
        colour = SNOW[rnd.randrange(2)] if n[1] > 0.55 else ICE_ROCK[rnd.randrange(3)]
        m.tri(a, b, c, colour, n)
    return m


def snow_cairn():
    """Five flat stones stacked into a waymark, 0.8 high, snow on the top one."""
    m = MeshBuilder()
    y = 0.0
    for i, (r, h) in enumerate(((0.34, 0.2), (0.28, 0.17), (0.22, 0.15), (0.16, 0.13), (0.11, 0.12))):
        prism(m, (0.02 * (i % 2), 0, -0.02 * (i % 3)), r, r * 0.85, y, y + h, 7,
              SNOW[0] if i == 4 else ICE_ROCK[i % 3], top=True, turn=i * 0.4)
        y += h
    return m


def sled():
    """A wooden sled: slats on two runners curled up at the front (-z), 1.1 long."""
    m = MeshBuilder()
    for x in (-0.22, 0.22):
        cuboid(m, (x - 0.03, 0.0, -0.45), (x + 0.03, 0.05, 0.55), IRON)
        cuboid(m, (x - 0.03, 0.05, -0.55), (x + 0.03, 0.22, -0.45), IRON)
        for z in (-0.3, 0.0, 0.3):
            cuboid(m, (x - 0.025, 0.05, z - 0.025), (x + 0.025, 0.16, z + 0.025), TIMBER_DARK)
    for i in range(5):
        z = -0.4 + i * 0.21
        cuboid(m, (-0.3, 0.16, z), (0.3, 0.2, z + 0.16), TIMBER)
    return m


def ski_poles():
    """Two poles stuck in a little drift, leaning apart, 1.1 high."""
    m = MeshBuilder()
    prism(m, (0, 0, 0), 0.24, 0.08, 0.0, 0.1, 7, SNOW[1], top=True)
    for dx in (-0.08, 0.08):
        cuboid(m, (dx - 0.02, 0.05, -0.02), (dx + 0.02, 1.1, 0.02), IRON_LIGHT)
        cuboid(m, (dx - 0.035, 0.95, -0.035), (dx + 0.035, 1.12, 0.035), rgb("#d1495b"))
    return m


def write(name, builder):
    with open(os.path.join(OUT_DIR, name + ".json"), "w") as fh:
        json.dump(builder.doc(), fh, separators=(",", ":"))
        fh.write("\n")


def make_meshes():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, colours in FLOWERS.items():
        write("Flower " + name, flower(*colours))
    write("Grass Tuft", grass_tuft())
    write("Boulder A", boulder(3))
    write("Boulder B", boulder(11, (1.0, 0.62, 0.8)))
    write("Boulder C", boulder(23, (0.92, 0.78, 0.9), moss=True))
    write("Roof Gable", roof_gable())
    write("Roof Pyramid", roof_pyramid())
    write("Roof Dome", roof_dome())
    write("Barrel", barrel())
    write("Lantern Post", lantern_post())
    write("Rail Track", rail_track())
    write("Mine Cart", mine_cart())
    write("Stone Blocks", stone_blocks())
    write("Pickaxe Rack", pickaxe_rack())
    write("Cairn", cairn())
    write("Pennant Pole", pennant_pole())
    write("Summit Pine", summit_pine())
    write("Stone Lantern", stone_lantern())
    write("Snow Pine", snow_pine())
    write("Snow Rock", snow_rock())
    write("Snow Cairn", snow_cairn())
    write("Sled", sled())
    write("Ski Poles", ski_poles())


if __name__ == "__main__":
    make_meshes()
    print("meshes written to", os.path.normpath(OUT_DIR))
