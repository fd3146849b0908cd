#!/usr/bin/env python3
"""Writes the level scenes (content/Scenes/Levels/L*.json), the "End" scene, the
level package and the build list.

    python3 tools/content/make_levels.py [content folder]

Run tools/content/make_content.py first: the scenes place its prefabs and read
their ids. docs/levels.md describes each level and how to add one.

A level is a few islands and terraces of grass over rock, floating above the
valley fog. Every walkable top is a box (a navigation source on layer 0 with a
collider, so taps land on it), and ramps and stairs join terraces where a level
wants them (their own triangles walk and take taps); cliffs are plain rock, low
fences are obstacles. Doors, keys, flag places and the hero are prefab
instances at the scene's root; the geometry is under the level controller
("GameLogic"), whose stored bounds cover it.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "content")

SKY = [0.86, 0.91, 0.96]
CAMERA_PITCH = 50.0  # degrees down
CAMERA_FOV = 38.0    # vertical, degrees
# The game's level camera fit (LevelCameraFit) keeps this share of the half
# view clear at each edge when it moves the camera back for a narrower screen.
# frame_camera fills at most 84 % of a 16:9 width, so the fit leaves its pose be.
CAMERA_FIT_MARGIN = 0.06
ASPECT = 16.0 / 9.0
TERRACE = 1.5        # height of one terrace step (the hero climbs at most 0.3)
CLIFF_BOTTOM = -4.0  # rock reaches down into the fog
DOOR_INSET = 0.32    # a door on a cliff stands this far in front of the cliff face
PIVOT_OFFSET = -0.55  # a door's pivot, along its forward axis (see make_content.py)
# A gate in a fence is a door whose partner is an invisible door just behind
# it, turned round: the hero walks in at the front and out at the back. The
# door's posts are centred this far behind its origin, its house is this deep.
GATE_POSTS_Z = 0.05
GATE_DEPTH = 0.85
FENCE_HEIGHT = 0.5

COLOUR_OF_ID = {-1: "Gold", 0: "Gold", 1: "Coral", 2: "Teal", 3: "Lilac"}


def load_prefab(name):
    with open(os.path.join(CONTENT, "Prefabs", name + ".json")) as fh:
        return json.load(fh)["root"]


def find_id(root, object_name, component_type=None):
    """Prefab-local id of an object (or of one of its components) by name."""
    stack = [root]
    while stack:
        o = stack.pop()
        if o["name"] == object_name:
            if component_type is None:
                return o["id"]
            for c in o["components"]:
                if c["type"] == component_type:
                    return c["id"]
        stack.extend(o.get("children", []))
    raise KeyError((object_name, component_type))


DOOR = load_prefab("Door")
KEY = load_prefab("Key")
DOOR_COMPONENT = find_id(DOOR, "Door", "Door")
DOOR_LOCK_SPRITE = find_id(DOOR, "Lock", "SpriteRenderer")
KEY_COMPONENT = find_id(KEY, "Key", "Key")
KEY_SPRITE = find_id(KEY, "Sprite", "SpriteRenderer")

# ---- door looks (see make_content.py make_door)
ROOF_VARIANTS = ("Roof Flat", "Roof Gable", "Roof Pyramid", "Roof Dome", "Roof Tower")


def renderer_ids(root, names):
    """Prefab-local ids of the MeshRenderers of every object named in `names`
    (anywhere under `root`, each name as often as it occurs)."""
    out, stack = [], [root]
    while stack:
        o = stack.pop()
        if o["name"] in names:
            out += [c["id"] for c in o["components"] if c["type"] == "MeshRenderer"]
        stack.extend(o.get("children", []))
    return sorted(out)


DOOR_ROOFS = {n: find_id(DOOR, n) for n in ROOF_VARIANTS}
DOOR_FRAME_RENDERERS = renderer_ids(DOOR, ("Post L", "Post R", "Lintel", "Wall"))
DOOR_BACK_RENDERERS = renderer_ids(DOOR, ("Back", "Step"))
DOOR_ROOF_RENDERERS = renderer_ids(DOOR, ("Cap", "Eave", "Gable", "Pyramid", "Dome", "Spire"))
DOOR_SIGN = find_id(DOOR, "Sign")
DOOR_SIGN_SPRITE = find_id(DOOR, "Sign", "SpriteRenderer")
DOOR_SURFACE_RENDERER = find_id(DOOR, "Surface", "MeshRenderer")
DOOR_PLANKS_RENDERER = find_id(DOOR, "Planks", "MeshRenderer")
# Everything that draws or blocks of a door: the far side of a gate hides them
# (the gate's own house stands in front of it).
DOOR_HOUSE = [find_id(DOOR, n) for n in ("Post L", "Post R", "Lintel", "Back", "Step", "Mask", "Surface", "Leaf",
                                         "Lock", "Sign") + ROOF_VARIANTS]

DOOR_BADGES = [find_id(DOOR, n) for n in ("Badge L", "Badge R")]
DOOR_BADGE_SPRITES = [find_id(DOOR, n, "SpriteRenderer") for n in ("Badge L", "Badge R")]

# ---- switch looks (see make_content.py make_toggle, make_pressure_plate)
# Every switch of a level has a symbol and a colour, handed out in this order
# (the symbols of tools/art/make_art.py SWITCH_SYMBOLS, the colours of
# make_content.py SWITCH_PAINT); the doors a switch drives show its badge and
# its colour, so that a plate and its doors match by shape as well as by colour.
# A door's `switch` (an index into this list) gives it that look.
SWITCH_LOOKS = [("Square", "Blue", [0.29, 0.56, 0.88, 1]), ("Plus", "Orange", [0.94, 0.54, 0.17, 1]),
                ("Hexagon", "Green", [0.36, 0.7, 0.29, 1]), ("Drop", "Pink", [0.89, 0.38, 0.62, 1])]


def prefab_ids(name, objects, component_type):
    root = load_prefab(name)
    return [find_id(root, o, component_type) for o in objects]


TOGGLE_SWITCH_PARTS = prefab_ids("Toggle", ("Knob",), "MeshRenderer")
TOGGLE_BADGE = find_id(load_prefab("Toggle"), "Badge", "SpriteRenderer")
PLATE_SWITCH_PARTS = prefab_ids("Pressure Plate", ("Top",), "MeshRenderer")
PLATE_SYMBOL = find_id(load_prefab("Pressure Plate"), "Symbol", "SpriteRenderer")


def switch_look(index, kind):
    """Overrides of a toggle ("Toggle") or pressure plate ("Pressure Plate")
    instance that give it the look of SWITCH_LOOKS[index]."""
    symbol, colour, tint = SWITCH_LOOKS[index]
    if kind == "Toggle":
        out = {str(TOGGLE_BADGE): {"fields": {"m_SpriteName": "Switch_" + symbol, "m_Color": tint}}}
        parts = TOGGLE_SWITCH_PARTS
    else:
        out = {str(PLATE_SYMBOL): {"fields": {"m_SpriteName": "Symbol_" + symbol}}}
        parts = PLATE_SWITCH_PARTS
    for oid in parts:
        out[str(oid)] = {"fields": {"m_Material": mat("Switch " + colour)}}
    return out


def door_switch_look(index):
    """Overrides of a door driven by switch SWITCH_LOOKS[index]: its badge on
    both posts and on the closed planks (in place of the padlock), the planks
    painted in the switch's colour."""
    symbol, colour, tint = SWITCH_LOOKS[index]
    out = {str(DOOR_LOCK_SPRITE): {"fields": {"m_Atlas": asset("Textures/Pieces.atlas.json"),
                                              "m_SpriteName": "Switch_" + symbol, "m_Color": tint}},
           str(DOOR_PLANKS_RENDERER): {"fields": {"m_Material": mat("Planks " + colour)}}}
    for oid in DOOR_BADGES:
        out[str(oid)] = {"active": True}
    for oid in DOOR_BADGE_SPRITES:
        out[str(oid)] = {"fields": {"m_SpriteName": "Switch_" + symbol, "m_Color": tint}}
    return out


# A level's doors share one look: (roof, frame, back, roof colour), the roof
# one of ROOF_VARIANTS, the others materials. Levels not listed take the
# looks in turn by their place in the package.
DOOR_STYLES = {
    "L01": ("Roof Gable", "Door Frame Wood", "Door Back Wood", "Roof Thatch"),
    "L02": ("Roof Gable", "Door Frame", "Door Frame Dark", "Roof"),
    "L03": ("Roof Pyramid", "Door Frame Stone", "Door Back Stone", "Roof Slate"),
    "L04": ("Roof Dome", "Door Frame", "Door Frame Dark", "Roof Moss"),
    "L05": ("Roof Gable", "Door Frame Wood", "Door Back Wood", "Roof Slate"),
    "L06": ("Roof Tower", "Door Frame Stone", "Door Back Stone", "Roof"),
    "L07": ("Roof Pyramid", "Door Frame", "Door Frame Dark", "Roof Thatch"),
    "L08": ("Roof Dome", "Door Frame Stone", "Door Back Stone", "Roof Slate"),
}


def pair_markers():
    """The doorway pair signs in the order levels hand them out (the "Sign_"
    sprites of the props atlas, as tools/art/make_art.py lists them)."""
    with open(os.path.join(CONTENT, "Textures", "Props.atlas.json")) as fh:
        names = [e["name"][len("Sign_"):] for e in json.load(fh)["fields"]["sprites"] if e["name"].startswith("Sign_")]
    assert names, "Textures/Props.atlas.json has no Sign_ sprites: run tools/art/make_art.py"
    return names


def asset(rel):
    return {"asset": rel}


def mat(name):
    path = os.path.join(CONTENT, "Materials", name + ".json")
    assert os.path.exists(path), path
    return asset("Materials/%s.json" % name)


class Scene:
    def __init__(self):
        self.next_id = 0
        self.objects = []

    def id(self):
        self.next_id += 1
        return self.next_id


def box_node(sc, name, size, pos, material, rot=None, walkable=False, obstacle=False, collider=None, prim="Cube",
             extra=None):
    f = {"m_Primitive": prim, "m_Size": size}
    if extra:
        f.update(extra)
    comps = [{"type": "MeshFilter", "fields": f}, {"type": "MeshRenderer", "fields": {"m_Material": mat(material)}}]
    if collider or (collider is None and (walkable or obstacle)):
        comps.append({"type": "BoxCollider", "fields": {"m_Size": size}})
    if walkable or obstacle:
        comps.append({"type": "NavMeshSourceTag", "fields": {"m_Area": 0 if walkable else 1}})
        comps.append({"type": "NavBox", "fields": {"m_Size": size}})
    o = {"id": sc.id(), "name": name, "layer": 0, "position": [round(v, 4) for v in pos], "components": comps}
    if rot:
        o["rotation"] = rot
    return o


class Level:
    def __init__(self, name, title, teaches):
        self.name = name
        self.title = title
        self.teaches = teaches
        self.islands = []   # (name, x0, x1, z0, z1, top)
        self.slopes = []    # (kind, x, z0, z1, y0, y1, width, material)
        self.decor = []     # callables(scene) -> node
        self.doors = {}     # name -> dict
        self.keys = []
        self.flags = []
        self.hero = None
        self.taps = []      # the solution: world points to tap, in order
        self.camera = None  # set by build()

    # Pieces ------------------------------------------------------------
    def island(self, name, x0, x1, z0, z1, top=0.0):
        self.islands.append((name, x0, x1, z0, z1, top))
        return self

    def door(self, name, x, y, z, rot=0, id=0, locked=False, to=(), cliff=False, hidden=False):
        """A door at (x, y, z); with cliff=True, z is the cliff face it is set into.
        A hidden door has no house: only its doorway link and trigger."""
        if cliff:
            z = z - DOOR_INSET if rot == 0 else z + DOOR_INSET
        self.doors[name] = {"pos": [x, y, z], "rot": rot, "id": id, "locked": locked, "to": list(to),
                            "hidden": hidden}
        return self

    def gate(self, name, x, y, z, id=0):
        """A locked gate facing the camera whose posts stand on a fence line at z
        (leave the fence open from x - 0.8 to x + 0.8); behind it, its hidden far
        side "<name> Far", whose pivot is where the hero comes out."""
        front = z - GATE_POSTS_Z
        self.door(name, x, y, front, id=id, locked=True, to=[name + " Far"])
        return self.door(name + " Far", x, y, front + GATE_DEPTH, rot=180, hidden=True)

    def fence(self, points, y=0.0):
        """A low wooden fence along a line of axis-aligned segments [(x, z), ...];
        each segment is an obstacle for the hero."""
        self.decor.append(("fence", points, y))
        return self

    def ramp(self, x, z0, z1, y0, y1, width=1.4, material="Wood"):
        """A ramp from (x, y0, z0) up to (x, y1, z1), rising away from the camera."""
        self.slopes.append(("Wedge", x, z0, z1, y0, y1, width, material))
        return self

    def stairs(self, x, z0, z1, y0, y1, width=1.4, material="Stone"):
        """Steps from (x, y0, z0) up to (x, y1, z1), each rise at most 0.25 (the
        hero steps up 0.3 at most)."""
        self.slopes.append(("Stairs", x, z0, z1, y0, y1, width, material))
        return self

    def key(self, x, y, z, id=-1):
        self.keys.append(([x, y, z], id))
        return self

    def flag(self, x, y, z):
        self.flags.append([x, y, z])
        return self

    def tap(self, x, y, z, doors=0, stays=False):
        """A step of the solution: tap the ground at (x, y, z); `doors` is how
        many doorways the walk there crosses (they take time). `stays`: the
        point cannot be reached yet, the hero shows its question marks and
        does not move."""
        self.taps.append(([x, y, z], doors, stays))
        return self

    def pivot(self, name):
        """The floor point in front of a door, where the hero unlocks it."""
        d = self.doors[name]
        a = math.radians(d["rot"])
        off = PIVOT_OFFSET
        return [d["pos"][0] + off * math.sin(a), d["pos"][1], d["pos"][2] + off * math.cos(a)]

    def start(self, x, y, z):
        self.hero = [x, y, z]
        return self

    def tree(self, x, y, z, s=1.0, kind=0):
        self.decor.append(("tree", x, y, z, s, kind))
        return self

    def rock(self, x, y, z, s=1.0, yaw=20):
        self.decor.append(("rock", x, y, z, s, yaw))
        return self

    def flowers(self, x, y, z, n=5, seed=1):
        self.decor.append(("flowers", x, y, z, n, seed))
        return self

    def path(self, points, y=0.0):
        self.decor.append(("path", points, y))
        return self

    # Building ----------------------------------------------------------
    def geometry(self, sc):
        nodes = []
        for name, x0, x1, z0, z1, top in self.islands:
            w, d = x1 - x0, z1 - z0
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            nodes.append(box_node(sc, name + " Grass", [w, 0.3, d], [cx, top - 0.15, cz], "Grass", walkable=True))
            rock_h = top - 0.3 - CLIFF_BOTTOM
            nodes.append(box_node(sc, name + " Cliff", [w, rock_h, d], [cx, CLIFF_BOTTOM + rock_h / 2, cz], "Rock",
                                  collider=False))
        for prim, x, z0, z1, y0, y1, width, material in self.slopes:
            # Walkable by its own triangles (the slope limit decides), and taps
            # land on the same triangles through the mesh collider.
            f = {"m_Primitive": prim, "m_Size": [width, y1 - y0, z1 - z0]}
            if prim == "Stairs":
                f["m_Steps"] = int(math.ceil((y1 - y0) / 0.25 - 1e-6))
            node = {"id": sc.id(), "name": "Ramp" if prim == "Wedge" else "Stairs", "layer": 0,
                    "position": [round(v, 4) for v in (x, (y0 + y1) / 2, (z0 + z1) / 2)], "components": [
                        {"type": "MeshFilter", "fields": f},
                        {"type": "MeshRenderer", "fields": {"m_Material": mat(material)}},
                        {"type": "MeshCollider", "fields": {}},
                        {"type": "NavMeshSourceTag", "fields": {"m_Area": 0}}]}
            if prim == "Wedge":
                node["children"] = ramp_trim(sc, width, y1 - y0, z1 - z0)
            nodes.append(node)
        for item in self.decor:
            kind = item[0]
            if kind == "fence":
                _, points, y = item
                for (ax, az), (bx, bz) in zip(points, points[1:]):
                    nodes.append(fence_node(sc, ax, az, bx, bz, y))
            elif kind == "tree":
                # A trunk under one or two crowns standing on a corner (the
                # low-poly round tree); the whole tree is an obstacle and takes taps.
                _, x, y, z, s_, variant = item
                leaves = "Leaves" if variant == 0 else "Leaves Light"
                tree = {"id": sc.id(), "name": "Tree", "layer": 0, "position": [x, y, z], "scale": [s_, s_, s_],
                        "components": [
                            {"type": "BoxCollider", "fields": {"m_Center": [0, 0.55, 0], "m_Size": [0.6, 1.1, 0.6]}},
                            {"type": "NavMeshSourceTag", "fields": {"m_Area": 1}},
                            {"type": "NavBox", "fields": {"m_Center": [0, 0.55, 0], "m_Size": [0.5, 1.1, 0.5]}}],
                        "children": [
                            box_node(sc, "Trunk", [0.16, 0.4, 0.16], [0, 0.2, 0], "Wood Dark", prim="Cylinder",
                                     extra={"m_Segments": 6}),
                            box_node(sc, "Crown", [0.78, 0.42, 0.78], [0, 0.56, 0], leaves, prim="Cylinder",
                                     extra={"m_Segments": 6}, rot=[0, 15 * variant, 0]),
                            box_node(sc, "Crown Middle", [0.56, 0.38, 0.56], [0, 0.9, 0], leaves, prim="Cylinder",
                                     extra={"m_Segments": 6}, rot=[0, 30 + 15 * variant, 0]),
                            box_node(sc, "Crown Top", [0.32, 0.32, 0.32], [0, 1.2, 0], leaves, prim="Cylinder",
                                     extra={"m_Segments": 6}, rot=[0, 15 * variant, 0])]}
                nodes.append(tree)
            elif kind == "rock":
                _, x, y, z, s, yaw = item
                nodes.append(boulder_node(sc, x, y, z, s, yaw))
            elif kind == "flowers":
                _, x, y, z, n, seed = item
                nodes.append(flower_patch(sc, x, y, z, n, seed))
            elif kind == "path":
                _, points, y = item
                for i, (px, pz) in enumerate(points):
                    nodes.append(box_node(sc, "Path Stone", [0.42, 0.04, 0.36], [px, y + 0.02, pz], "Sand",
                                          prim="Cylinder", extra={"m_Segments": 7}, rot=[0, (i * 47) % 90, 0],
                                          collider=False))
        return nodes

    def walk_bounds(self):
        xs, ys, zs = [], [], []
        for _, x0, x1, z0, z1, top in self.islands:
            xs += [x0, x1]
            zs += [z0, z1]
            ys += [top, top + 1.2]
        return (min(xs), max(xs)), (min(ys), max(ys)), (min(zs), max(zs))


def prop_node(sc, name, mesh, pos, yaw=0.0, scale=1.0):
    """A modelled prop (a mesh asset of tools/art/make_meshes.py), drawn only."""
    return {"id": sc.id(), "name": name, "layer": 0, "position": [round(v, 4) for v in pos],
            "rotation": [0, round(yaw, 2), 0], "scale": [round(scale, 4)] * 3, "components": [
                {"type": "MeshFilter", "fields": {"m_Mesh": asset("Meshes/%s.json" % mesh)}},
                {"type": "MeshRenderer", "fields": {"m_Material": mat("Props")}}]}


def boulder_node(sc, x, y, z, s, yaw):
    """A rounded rock: an obstacle box the size the level gives (0.5 x 0.36 x
    0.44 by s, a little sunk), which takes taps, over one of the modelled
    boulders and a grass tuft at its foot."""
    size = [round(0.5 * s, 4), round(0.36 * s, 4), round(0.44 * s, 4)]
    centre = [0, round(0.14 * s, 4), 0]
    variant = "ABC"[int(abs(x * 7 + z * 13 + yaw)) % 3]
    tuft_at = [math.cos(math.radians(yaw + 200)) * 0.3 * s, 0, math.sin(math.radians(yaw + 200)) * 0.26 * s]
    return {"id": sc.id(), "name": "Boulder", "layer": 0, "position": [x, y, z], "rotation": [0, yaw, 0],
            "components": [
                {"type": "BoxCollider", "fields": {"m_Center": centre, "m_Size": size}},
                {"type": "NavMeshSourceTag", "fields": {"m_Area": 1}},
                {"type": "NavBox", "fields": {"m_Center": centre, "m_Size": size}}],
            "children": [prop_node(sc, "Rock", "Boulder " + variant, [0, -0.03 * s, 0], scale=0.66 * s),
                         prop_node(sc, "Grass Tuft", "Grass Tuft", tuft_at, yaw=yaw * 3, scale=1.3 * s)]}


def flower_patch(sc, x, y, z, n, seed):
    """A patch of n flowers (stems, leaves and petals; white, pink and yellow)
    with grass tufts among them, scattered the same way for the same seed.
    Drawn only: the hero walks through them."""
    colours = ["White", "Pink", "Yellow"]
    children = []
    for i in range(n):
        a = (seed * 37 + i * 71) % 360
        r = 0.15 + ((seed * 13 + i * 29) % 10) / 22.0
        px, pz = r * math.cos(math.radians(a)), r * math.sin(math.radians(a))
        scale = 1.35 + ((seed * 7 + i * 11) % 5) * 0.1
        children.append(prop_node(sc, "Flower", "Flower " + colours[(seed + i) % 3], [px, 0, pz], yaw=a * 2.3,
                                  scale=scale))
    for i in range(n // 2 + 1):
        a = (seed * 53 + i * 113 + 40) % 360
        r = 0.1 + ((seed * 17 + i * 31) % 10) / 20.0
        children.append(prop_node(sc, "Grass Tuft", "Grass Tuft", [r * math.cos(math.radians(a)), 0,
                                                                   r * math.sin(math.radians(a))],
                                  yaw=a * 1.7, scale=1.3 + (i % 3) * 0.2))
    return {"id": sc.id(), "name": "Flowers", "layer": 0, "position": [x, y, z], "components": [],
            "children": children}


def ramp_trim(sc, width, rise, run):
    """What makes a ramp read as one from above (a flat slope facing the sun
    shows no shading): a kerb along each side and battens across the boards.
    Drawn only: the ramp's own triangles carry the hero."""
    trim = []
    for side in (-1, 1):
        trim.append(box_node(sc, "Kerb", [0.1, rise + 0.08, run], [side * (width / 2 + 0.05), 0.04, 0], "Wood Dark",
                             prim="Wedge", collider=False))
    slope = math.atan2(rise, run)
    n = int(math.hypot(rise, run) / 0.42)
    for i in range(1, n):
        t = i / n - 0.5
        trim.append(box_node(sc, "Batten", [width - 0.08, 0.04, 0.07], [0, t * rise + 0.02, t * run], "Wood Dark",
                             rot=[-round(math.degrees(slope), 3), 0, 0], collider=False))
    return trim


def fence_node(sc, ax, az, bx, bz, y):
    """One straight run of fence: posts and two rails (drawn only) under an
    obstacle box that runs a little past both ends, so that runs meeting at a
    corner or at a gate's posts leave the hero no gap."""
    assert ax == bx or az == bz, "fence runs are axis-aligned"
    length = math.hypot(bx - ax, bz - az)
    along_x = az == bz
    yaw = 0 if along_x else 90
    n = max(1, int(math.ceil(length / 0.65)))
    children = []
    for i in range(n + 1):
        t = i / n - 0.5
        children.append(box_node(sc, "Post", [0.1, FENCE_HEIGHT, 0.1], [t * length, FENCE_HEIGHT / 2, 0], "Wood Dark",
                                 collider=False))
    for h in (0.2, 0.38):
        children.append(box_node(sc, "Rail", [length, 0.07, 0.05], [0, h, 0], "Wood", collider=False))
    size = [length + 0.1, FENCE_HEIGHT, 0.2]
    return {"id": sc.id(), "name": "Fence", "layer": 0, "position": [(ax + bx) / 2, y, (az + bz) / 2],
            "rotation": [0, yaw, 0], "components": [
                {"type": "BoxCollider", "fields": {"m_Center": [0, FENCE_HEIGHT / 2, 0], "m_Size": size}},
                {"type": "NavMeshSourceTag", "fields": {"m_Area": 1}},
                {"type": "NavBox", "fields": {"m_Center": [0, FENCE_HEIGHT / 2, 0], "m_Size": size}}],
            "children": children}


def bounds_of(nodes):
    """Union of the world boxes of the geometry's direct children (the level
    controller stores it): rotated boxes count by their corners."""
    lo, hi = [1e9] * 3, [-1e9] * 3
    for n in nodes:
        size = None
        for c in n["components"]:
            if c["type"] == "MeshFilter":
                size = c["fields"]["m_Size"]
        if size is None:
            continue
        rx, ry, rz = [math.radians(a) for a in n.get("rotation", [0, 0, 0])]
        for sx in (-0.5, 0.5):
            for sy in (-0.5, 0.5):
                for sz in (-0.5, 0.5):
                    p = [sx * size[0], sy * size[1], sz * size[2]]
                    p = rotate_zxy(p, rx, ry, rz)
                    for k in range(3):
                        v = n["position"][k] + p[k]
                        lo[k], hi[k] = min(lo[k], v), max(hi[k], v)
    centre = [round((lo[k] + hi[k]) / 2, 4) for k in range(3)]
    size = [round(hi[k] - lo[k], 4) for k in range(3)]
    return {"center": centre, "size": size}


def rotate_zxy(p, rx, ry, rz):
    # Z, then X, then Y (the engine's Euler order), left-handed.
    x, y, z = p
    x, y = x * math.cos(rz) - y * math.sin(rz), x * math.sin(rz) + y * math.cos(rz)
    y, z = y * math.cos(rx) - z * math.sin(rx), y * math.sin(rx) + z * math.cos(rx)
    x, z = x * math.cos(ry) + z * math.sin(ry), -x * math.sin(ry) + z * math.cos(ry)
    return [x, y, z]


def frame_camera(points):
    """Camera position for the fixed pitch and field of view that frames every
    point, centred: returns (position, distance)."""
    p = math.radians(CAMERA_PITCH)
    fwd = (0.0, -math.sin(p), math.cos(p))
    up = (0.0, math.cos(p), math.sin(p))
    t = math.tan(math.radians(CAMERA_FOV) / 2)
    cx = sum(q[0] for q in points) / len(points)
    cy = sum(q[1] for q in points) / len(points)
    cz = sum(q[2] for q in points) / len(points)
    target = [cx, cy, cz]

    def project(cam, q):
        d = [q[i] - cam[i] for i in range(3)]
        zz = sum(d[i] * fwd[i] for i in range(3))
        xx = d[0]
        yy = sum(d[i] * up[i] for i in range(3))
        return xx / (zz * t * ASPECT), yy / (zz * t)

    dist = 30.0
    for _ in range(40):
        cam = [target[i] - fwd[i] * dist for i in range(3)]
        ndc = [project(cam, q) for q in points]
        x0, x1 = min(n[0] for n in ndc), max(n[0] for n in ndc)
        y0, y1 = min(n[1] for n in ndc), max(n[1] for n in ndc)
        # Recentre: move the target across and up the screen by the offset.
        target[0] += (x0 + x1) / 2 * dist * t * ASPECT
        shift = (y0 + y1) / 2 * dist * t
        target = [target[i] + up[i] * shift for i in range(3)]
        # Fill 84 % of the width or 80 % of the height, whichever is reached first.
        scale = max((x1 - x0) / 2 / 0.84, (y1 - y0) / 2 / 0.8)
        dist *= 0.5 + 0.5 * scale
    cam = [round(target[i] - fwd[i] * dist, 3) for i in range(3)]
    return cam, dist


def add_camera_fit(sc, objects, geometry=None):
    """Gives the scene's "Main Camera" its LevelCameraFit: the pose frame_camera
    gives it is kept on 16:9 and anything wider, and on a narrower screen the
    camera moves back until the level's geometry and pieces fit again, the
    distance fog of "Atmosphere" moving back with it. `geometry`: the name of
    the root object whose renderers are the geometry, for a scene without a
    level controller. The audio listener stays where the camera was put
    ("Listener"), so that the level sounds the same on every screen."""
    by_name = {o["name"]: o for o in objects}
    camera = by_name["Main Camera"]
    fields = {"m_Margin": CAMERA_FIT_MARGIN, "m_Atmosphere": {"ref": by_name["Atmosphere"]["id"]}}
    if geometry:
        fields["m_Geometry"] = {"ref": by_name[geometry]["id"]}
    camera["components"].append({"type": "LevelCameraFit", "fields": fields})
    objects.append({"id": sc.id(), "name": "Listener", "position": camera["position"],
                    "rotation": camera["rotation"], "components": [{"type": "AudioListener", "fields": {}}]})


def check(level):
    """Faults a screenshot would not show: a door whose pivot has no floor in
    front of it (the navigation mesh keeps the hero 0.3 from edges and walls),
    pieces that stand on no island."""
    def island_under(x, y, z, margin):
        for _, x0, x1, z0, z1, top in level.islands:
            if abs(top - y) < 1e-6 and x0 + margin <= x <= x1 - margin and z0 + margin <= z <= z1 - margin:
                return True
        return False
    for name, d in level.doors.items():
        px, py, pz = level.pivot(name)
        assert island_under(px, py, pz, 0.45), "%s: door %s has no floor in front of it" % (level.name, name)
        for o in d["to"]:
            assert o in level.doors, "%s: door %s leads to unknown door %s" % (level.name, name, o)
    for pos, _ in level.keys:
        assert island_under(*pos, 0.35), "%s: key at %s stands on no island" % (level.name, pos)
    for pos in level.flags:
        assert island_under(*pos, 0.35), "%s: flag place at %s stands on no island" % (level.name, pos)
    assert island_under(*level.hero, 0.35), "%s: hero stands on no island" % level.name


def build(level):
    check(level)
    sc = Scene()
    geometry = level.geometry(sc)
    logic_id = sc.id()
    fields = {"bounds": bounds_of(geometry)}
    if level.name == "L01":
        # The first level plays under the title at every start: it must not take
        # the checkpoint as it starts, or a returning player's later level would be
        # lost before the title is tapped. It takes it when left, unless the title
        # is still up (IsIntroAnimation).
        fields["m_RegisterCheckpointOnDisable"] = True
    logic = {"id": logic_id, "name": "GameLogic", "components": [
        {"type": "GameLogic", "fields": fields}], "children": geometry}

    (x0, x1), (y0, y1), (z0, z1) = level.walk_bounds()
    pts = []
    for _, a0, a1, b0, b1, top in level.islands:
        for a in (a0, a1):
            for b in (b0, b1):
                pts += [[a, top, b], [a, top - 0.6, b]]
    for d in level.doors.values():
        pts.append([d["pos"][0], d["pos"][1] + 2.0, d["pos"][2] + 0.8])
    # Pieces beyond islands and doors (a level of make_levels_2.py: elevators at both ends, levers).
    pts += level.frame_points() if hasattr(level, "frame_points") else []
    cam_pos, _ = frame_camera(pts)
    level.camera = cam_pos
    camera = {"id": sc.id(), "name": "Main Camera", "tag": "MainCamera", "position": cam_pos,
              "rotation": [CAMERA_PITCH, 0, 0], "components": [
                  {"type": "Camera", "fields": {"m_FieldOfView": CAMERA_FOV, "m_NearClipPlane": 0.3,
                                                "m_FarClipPlane": 200, "m_ClearFlags": "SolidColor",
                                                "m_BackgroundColor": SKY}}]}
    sun = {"id": sc.id(), "name": "Sun", "rotation": [52, -35, 0], "components": [
        {"type": "Light", "fields": {"m_Color": [1.0, 0.95, 0.87], "m_Intensity": 0.72}}]}
    atmosphere = {"id": sc.id(), "name": "Atmosphere", "components": [{"type": "GlobalShaderValues", "fields": {
        "m_Floats": [{"name": "FakeFogNear", "value": 18}, {"name": "FakeFogFar", "value": 110}],
        "m_Colors": [{"name": "FakeFogColor", "value": SKY + [1]},
                     {"name": "_AmbientColor", "value": [0.44, 0.47, 0.58]}]}}]}
    objects = [logic, camera, sun, atmosphere, scenery(sc, level)]

    door_ids = {}
    for name in level.doors:
        door_ids[name] = sc.id()
    markers = door_markers(level)
    for name, d in level.doors.items():
        overrides = {str(DOOR_COMPONENT): {"fields": {"_id": d["id"], "m_IsLocked": d["locked"],
                                                      "others": [{"ref": door_ids[o]} for o in d["to"]]}}}
        overrides.update(door_look(level, d, markers.get(name)))
        objects.append({"id": door_ids[name], "prefab": "Prefabs/Door.json", "name": "Door " + name,
                        "position": d["pos"], "rotation": [0, d["rot"], 0], "overrides": overrides})
    for i, (pos, id_) in enumerate(level.keys):
        colour = COLOUR_OF_ID.get(id_, "Gold") if id_ >= 0 else "Gold"
        objects.append({"id": sc.id(), "prefab": "Prefabs/Key.json", "name": "Key %s" % colour, "position": pos,
                        "overrides": {str(KEY_COMPONENT): {"fields": {"Id": id_}},
                                      str(KEY_SPRITE): {"fields": {"m_SpriteName": "Key_" + colour}}}})
    for pos in level.flags:
        objects.append({"id": sc.id(), "prefab": "Prefabs/Flag Place.json", "name": "Flag Place", "position": pos})
    objects.append({"id": sc.id(), "prefab": "Prefabs/Hero.json", "name": "Hero", "position": level.hero})
    add_camera_fit(sc, objects)
    return {"objects": objects}


def door_markers(level):
    """The sign of each door of a doorway pair: the doors joined by doorway
    links (a door and those it leads to, taken together with theirs) share one
    marker, each group of the level its own, in the order the level lists them.
    A gate's hidden far side makes no pair: its way is plain to see."""
    group = {}

    def root(n):
        while group[n] != n:
            n = group[n]
        return n

    for name, d in level.doors.items():
        if d["hidden"]:
            continue
        group.setdefault(name, name)
        for other in d["to"]:
            if level.doors[other]["hidden"]:
                continue
            group.setdefault(other, other)
            group[root(other)] = root(name)
    order, out = [], {}
    for name in level.doors:
        if name in group and any(root(o) == root(name) for o in group if o != name):
            r = root(name)
            if r not in order:
                order.append(r)
    available = pair_markers()
    assert len(order) <= len(available), "%s: %d doorway pairs, but only %d pair signs (%s)" % (
        level.name, len(order), len(available), ", ".join(available))
    for name in group:
        r = root(name)
        if r in order:
            out[name] = available[order.index(r)]
    return out


def door_style(level):
    if level.name in DOOR_STYLES:
        return DOOR_STYLES[level.name]
    looks = list(DOOR_STYLES.values())
    return looks[sum(map(ord, level.name)) % len(looks)]


def door_look(level, d, marker):
    """Overrides of a door instance that give it its looks: the level's house
    style, the padlock (and, when locked, painted planks) of its key id's colour
    and shape, the sign and doorway glow of its pair."""
    if d["hidden"]:
        return {str(part): {"active": False} for part in DOOR_HOUSE}
    colour = COLOUR_OF_ID.get(d["id"], "Gold")
    roof, frame, back, roof_colour = door_style(level)
    out = {str(DOOR_LOCK_SPRITE): {"fields": {"m_SpriteName": "Lock_" + colour}}}
    for variant, oid in DOOR_ROOFS.items():
        out[str(oid)] = {"active": variant == roof}
    for ids, material in ((DOOR_FRAME_RENDERERS, frame), (DOOR_BACK_RENDERERS, back),
                          (DOOR_ROOF_RENDERERS, roof_colour)):
        for oid in ids:
            out[str(oid)] = {"fields": {"m_Material": mat(material)}}
    if d["locked"]:
        out[str(DOOR_PLANKS_RENDERER)] = {"fields": {"m_Material": mat("Planks " + colour)}}
    if d.get("switch") is not None:
        out.update(door_switch_look(d["switch"]))
    if marker:
        out[str(DOOR_SIGN)] = {"active": True}
        out[str(DOOR_SIGN_SPRITE)] = {"fields": {"m_SpriteName": "Sign_" + marker}}
        out[str(DOOR_SURFACE_RENDERER)] = {"fields": {"m_Material": mat("Doorway " + marker)}}
    return out


def scenery(sc, level):
    """What lies around the level, not part of it: little islands drifting in
    the valley fog below (the camera looks down too steeply for a horizon)."""
    (x0, x1), _, (z0, z1) = level.walk_bounds()
    cx = (x0 + x1) / 2
    children = []
    islets = [(-1.0, -0.2, -2.2, 1.6), (1.05, 0.35, -2.0, 1.3), (-1.15, 1.05, -2.8, 1.8), (1.2, -0.8, -3.0, 1.5),
              (-0.4, -1.25, -3.4, 2.0)]
    half_w, half_d = (x1 - x0) / 2 + 3.0, (z1 - z0) / 2 + 2.0
    cz = (z0 + z1) / 2
    for i, (fx, fz, y, s) in enumerate(islets):
        px = cx + fx * half_w + (1.5 if fx > 0 else -1.5)
        pz = cz + fz * half_d
        children.append(box_node(sc, "Islet %d" % i, [s, 0.3, s * 0.8], [px, y, pz], "Grass", rot=[0, i * 23 % 40, 0],
                                 collider=False))
        children.append(box_node(sc, "Islet Rock %d" % i, [s * 0.8, s * 0.9, s * 0.62], [px, y - 0.15 - s * 0.45, pz],
                                 "Rock", rot=[0, i * 23 % 40 + 10, 0], collider=False))
    return {"id": sc.id(), "name": "Scenery", "components": [], "children": children}


# ---------------------------------------------------------------- the levels
T1, T2, T3 = TERRACE, 2 * TERRACE, 3 * TERRACE


def levels():
    out = []

    # L01: the flag place waits in a fenced garden at the back of the meadow,
    # behind a locked gate; the key lies out in the open. Tapping the flag
    # first shows the question marks; key, gate, flag solves it.
    l = Level("L01", "First Steps", "Walking: tap the ground to send the hero there. Keys: walk over a key to "
                                    "pick it up, bring it to a locked gate to open it; plant the flag to finish.")
    l.island("Meadow", -5, 5, -3, 3)
    l.fence([(-0.4, 3.0), (-0.4, 0.4), (0.6, 0.4)]).fence([(2.2, 0.4), (5.0, 0.4)])
    l.gate("Gate", 1.4, 0, 0.4)
    l.key(3.5, 0, -1.7, -1).start(-3.6, 0, -1.5).flag(3.8, 0, 1.9)
    l.tree(-4.2, 0, 2.3, 0.8, 1).tree(-2.6, 0, 1.9).tree(-1.4, 0, 2.5, 1.1, 1).tree(4.4, 0, -2.4, 0.9)
    l.tree(4.5, 0, 2.6, 0.8, 1).tree(-1.2, 0, -0.2, 0.8)
    l.rock(0.9, 0, -2.0, 1.0, 30).rock(-4.4, 0, 0.2, 0.8, 70).rock(0.2, 0, 2.5, 0.7, 10)
    l.flowers(-2.8, 0, 0.3, 6, 2).flowers(2.6, 0, 2.5, 5, 5).flowers(4.4, 0, 1.0, 4, 7).flowers(2.2, 0, -2.4, 4, 3)
    l.path([(-2.7, -1.3), (-1.8, -1.1), (-0.9, -1.2), (-0.1, -1.0), (0.6, -0.7), (1.3, -0.45)])
    l.tap(3.8, 0, 1.9, stays=True).tap(3.5, 0, -1.7).tap(*l.pivot("Gate")).tap(3.8, 0, 1.9, doors=1)
    out.append(l)

    # L02: two locked doorways in the meadow's cliff, and their partners up on
    # two terraces that the fog keeps apart. They cross: the door under the
    # lookout leads up to the flag's terrace, the one under the flag's terrace
    # to the lookout (each pair shares its sign). The gold key opens either;
    # the wrong one is a dead end, with a second gold key waiting on it.
    l = Level("L02", "Doorways", "Doorways: a door leads to its partner, wherever that stands (the two show one sign). "
                                 "One key, two locked doorways: open the one whose partner stands by the flag.")
    l.island("Meadow", -5, 5, -3.4, 0.4)
    l.island("Lookout", -5, -1.2, 0.4, 3.4, T1).island("Terrace", 1.2, 5, 0.4, 3.6, T1)
    l.door("West Foot", -3.0, 0, 0.4, id=0, locked=True, to=["Terrace"], cliff=True)
    l.door("Terrace", 2.4, T1, 2.7)
    l.door("East Foot", 3.0, 0, 0.4, id=0, locked=True, to=["Lookout"], cliff=True)
    l.door("Lookout", -3.6, T1, 2.5)
    l.key(0.2, 0, -1.5, -1).key(-2.0, T1, 1.3, -1)
    l.start(-2.4, 0, -2.6).flag(4.0, T1, 1.5)
    l.tree(-4.4, 0, -2.7, 0.8).tree(4.4, 0, -2.8, 0.9, 1).tree(-4.4, T1, 1.2, 0.8, 1).tree(4.4, T1, 3.0, 0.8)
    l.rock(1.6, 0, -2.8, 0.8).rock(-1.6, T1, 2.9, 0.7, 50).rock(1.6, T1, 1.0, 0.6, 10)
    l.flowers(-1.0, 0, -0.8, 6, 3).flowers(4.2, 0, -1.2, 5, 4).flowers(3.2, T1, 3.2, 4, 6).flowers(-2.6, T1, 1.0, 4, 2)
    l.path([(-1.6, -2.2), (-0.9, -1.9)])
    l.tap(4.0, T1, 1.5, stays=True).tap(0.2, 0, -1.5).tap(*l.pivot("West Foot")).tap(4.0, T1, 1.5, doors=1)
    # The wrong doorway first: it leads to the lookout, whose second gold key opens the right one.
    l.detour = [([0.2, 0, -1.5], 0, False), (l.pivot("East Foot"), 0, False), ([4.0, T1, 1.5], 0, True),
                ([-2.0, T1, 1.3], 1, False), (l.pivot("West Foot"), 1, False), ([4.0, T1, 1.5], 1, False)]
    out.append(l)

    # L03: two keys on the meadow, two locked doors in its cliff. The coral key
    # lies nearest, by its own door, which only leads to a bare ledge; the flag
    # waits behind the teal door. A coral key taken first is carried until the
    # coral door takes it: a short detour that teaches one key at a time.
    l = Level("L03", "Colours Matter", "Key ids: a key opens only the door of its colour, and the hero carries one key "
                                       "at a time: take the key whose door leads to the flag.")
    l.island("Meadow", -5.5, 5.5, -3.2, 0.2)
    l.island("Ledge", -5.5, -1.5, 0.2, 3.2, T1)
    l.island("Summit", 0.5, 5.5, 0.2, 3.6, T1 + 0.3)
    l.door("Coral", -3.4, 0, 0.2, id=1, locked=True, to=["Ledge"], cliff=True)
    l.door("Ledge", -3.0, T1, 2.2)
    l.door("Teal", 2.4, 0, 0.2, id=2, locked=True, to=["Summit"], cliff=True)
    l.door("Summit", 4.2, T1 + 0.3, 2.6)
    l.key(-1.2, 0, -0.9, 1).key(4.3, 0, -2.2, 2)
    l.start(-3.8, 0, -2.3).flag(1.8, T1 + 0.3, 2.6)
    l.tree(-5.0, 0, -2.7, 0.8, 1).tree(5.0, 0, -0.4, 0.8).tree(-4.8, T1, 2.7, 0.9).tree(5.0, T1 + 0.3, 1.0, 0.9, 1)
    l.rock(0.8, 0, -2.7, 0.9, 40).rock(-2.0, T1, 1.0, 0.7).flowers(-1.8, T1, 2.7, 6, 5).flowers(-4.2, T1, 1.2, 4, 1)
    l.flowers(3.0, T1 + 0.3, 1.0, 6, 8).flowers(0.6, 0, -0.6, 5, 9).flowers(2.8, 0, -2.0, 4, 2)
    l.tap(4.3, 0, -2.2).tap(*l.pivot("Teal")).tap(1.8, T1 + 0.3, 2.6, doors=1)
    # The coral key first: the teal key is walked over, not taken, until the coral door has the coral one.
    l.detour = [([-1.2, 0, -0.9], 0, False), ([4.3, 0, -2.2], 0, False), (l.pivot("Coral"), 0, False),
                ([4.3, 0, -2.2], 0, False), (l.pivot("Teal"), 0, False), ([1.8, T1 + 0.3, 2.6], 1, False)]
    out.append(l)

    # L04: home in front on the left, a stepping stone in front on the right,
    # the key's island behind, raised a little, and the flag on a rock behind
    # home, through home's locked door. No door of home leads to the key's
    # island: the one tap on the key takes the hero through two doorways (home
    # to the stepping stone, the stepping stone to the key), and the tap on the
    # locked door back through both.
    l = Level("L04", "Across the Gap", "Doorway pairs cross gaps, and one tap takes the hero through as many as the "
                                       "way needs: fetch the key from the island no door of home leads to.")
    l.island("Home", -7.4, -2.6, -3.0, 1.6)
    l.island("Stepping Stone", 2.6, 7.4, -3.0, 1.0)
    l.island("Key Island", -0.8, 2.4, 3.4, 6.6, 0.3)
    l.island("Flag Rock", -7.2, -4.0, 3.0, 5.8, 0.6)
    l.door("Home Lock", -5.8, 0, 0.6, id=0, locked=True, to=["Flag Rock"])
    l.door("Flag Rock", -4.9, 0.6, 4.8)
    l.door("Home", -3.6, 0, 0.6, to=["Stone West"])
    l.door("Stone West", 5.6, 0, -0.2)
    l.door("Stone East", 3.8, 0, -0.2, to=["Key Island"])
    l.door("Key Island", 1.4, 0.3, 5.4)
    l.key(0.0, 0.3, 4.2, -1).start(-4.6, 0, -2.0).flag(-6.3, 0.6, 3.9)
    l.tree(-7.0, 0, -2.5, 0.8).tree(-3.0, 0, -2.6, 0.7, 1).tree(6.9, 0, 0.5, 0.8, 1).tree(-0.2, 0.3, 6.1, 0.8)
    l.tree(-6.6, 0.6, 5.3, 0.7, 1).rock(-7.0, 0, -0.8, 0.7, 60).rock(6.8, 0, -2.5, 0.8).rock(2.0, 0.3, 3.8, 0.6, 20)
    l.flowers(-5.0, 0.6, 3.6, 5, 1).flowers(4.6, 0, -2.2, 5, 6).flowers(0.2, 0.3, 5.6, 4, 3).flowers(-5.8, 0, -2.2, 4, 7)
    l.path([(-4.8, -1.2), (-4.9, -0.5)])
    l.tap(-6.3, 0.6, 3.9, stays=True).tap(0.0, 0.3, 4.2, doors=2).tap(*l.pivot("Home Lock"), doors=2)
    l.tap(-6.3, 0.6, 3.9, doors=1)
    out.append(l)

    # L05: the flag island is behind a locked door up on the bridgehead, which
    # a ramp climbs to from home; the key waits on an islet that only a
    # doorway from home reaches.
    l = Level("L05", "Key Behind a Doorway", "Fetching: the key is behind another doorway; go there, "
                                             "come back and open the way to the flag.")
    l.island("Home", -3.0, 3.0, -3.2, 2.2)
    l.island("Islet", -8.2, -4.8, -1.6, 2.4)
    l.island("Bridgehead", -2.4, 2.4, 2.2, 5.2, T1)
    l.island("Flag Rock", 4.8, 8.2, -1.0, 3.4, 0.3)
    l.ramp(0.9, -0.6, 2.2, 0, T1)
    l.door("Home West", -2.0, 0, -0.2, to=["Islet"])
    l.door("Islet", -6.5, 0, 1.2)
    l.door("Lock", 1.2, T1, 4.0, id=0, locked=True, to=["Flag Rock"])
    l.door("Flag Rock", 6.5, 0.3, 2.2)
    l.key(-6.8, 0, -0.6, -1).start(0.0, 0, -2.4).flag(6.4, 0.3, 0.0)
    l.tree(2.5, 0, -2.6, 0.8).tree(-7.8, 0, 1.9, 0.7, 1).flowers(-1.0, 0, -1.4, 5, 2).rock(7.6, 0.3, -0.5, 0.7)
    l.tree(-1.2, T1, 4.6, 0.8, 1).rock(-2.4, 0, 1.6, 0.7, 40).flowers(2.4, 0, 1.2, 4, 6).flowers(-1.4, T1, 2.9, 4, 8)
    l.tap(-6.8, 0, -0.6, doors=1).tap(*l.pivot("Lock"), doors=1).tap(6.4, 0.3, 0.0, doors=1)
    out.append(l)

    # L06: a climb in two stages. On the base the coral key lies nearest, by
    # the coral gate of a little garden that leads nowhere; the teal key that
    # opens the way up waits at the top of the stone steps on a side ledge.
    # On the middle terrace the lilac key opens the way to the top.
    l = Level("L06", "Summit Steps", "Planning: keys of different colours on different terraces; the nearest key "
                                     "is not the one the climb needs, and the hero carries one key at a time.")
    l.island("Base", -5, 6.6, -3.8, 0.2)
    l.island("Side Ledge", 4.4, 6.6, 0.2, 3.0, T1)
    l.island("Middle", -5, 3.2, 0.2, 3.0, T1)
    l.island("Top", -3.6, 2.0, 3.0, 5.6, T2)
    l.stairs(5.5, -2.2, 0.2, 0, T1)
    l.fence([(-5.0, -2.0), (-4.8, -2.0)]).fence([(-3.2, -2.0), (-1.4, -2.0), (-1.4, 0.2)])
    l.gate("Garden", -4.0, 0, -2.0, id=1)
    l.door("Base Up", 0.4, 0, 0.2, id=2, locked=True, to=["Middle Arrive"], cliff=True)
    l.door("Middle Arrive", -3.6, T1, 1.9)
    l.door("Middle Up", 1.2, T1, 3.0, id=3, locked=True, to=["Top Arrive"], cliff=True)
    l.door("Top Arrive", 0.0, T2, 4.7)
    l.key(-0.6, 0, -1.5, 1).key(5.5, T1, 1.7, 2).key(-1.0, T1, 1.3, 3)
    l.start(-3.6, 0, -3.0).flag(-2.4, T2, 4.3)
    l.tree(6.1, 0, -3.3, 0.7).tree(3.0, 0, -3.4, 0.8, 1).tree(6.1, T1, 2.5, 0.7).tree(2.6, T1, 0.9, 0.8)
    l.tree(1.5, T2, 5.1, 0.7, 1).rock(-4.6, T1, 0.7, 0.7).rock(2.0, 0, -0.6, 0.8, 30).rock(-4.5, 0, -0.2, 0.6, 70)
    l.flowers(-2.3, 0, -1.2, 6, 3).flowers(-2.0, 0, -0.2, 4, 8).flowers(3.6, 0, -1.0, 5, 9).flowers(-2.0, T1, 2.4, 5, 5)
    l.flowers(4.9, T1, 1.0, 4, 2).flowers(-1.5, T2, 5.0, 4, 6)
    l.tap(5.5, T1, 1.7).tap(*l.pivot("Base Up")).tap(-1.0, T1, 1.3, doors=1).tap(*l.pivot("Middle Up"))
    l.tap(-2.4, T2, 4.3, doors=1)
    # The coral key first: spent on the garden's gate, then the climb.
    l.detour = [([-0.6, 0, -1.5], 0, False), (l.pivot("Garden"), 0, False), ([5.5, T1, 1.7], 0, False),
                (l.pivot("Base Up"), 0, False), ([-1.0, T1, 1.3], 1, False), (l.pivot("Middle Up"), 0, False),
                ([-2.4, T2, 4.3], 1, False)]
    out.append(l)

    # L07: a hub with doorways to an islet on each side. The teal key lies on
    # the near west islet; its door on the hub only leads to a lookout. The
    # coral key on the east islet opens the west islet's upper door, to the
    # lilac key; the lilac door on the east islet leads to the flag. The
    # right keys cross the hub both ways.
    l = Level("L07", "Crossroads", "Chains across a hub: each key opens the way to the next, but the nearest key "
                                   "only opens a lookout; follow the colours.")
    l.island("Hub", -3.0, 3.0, -1.8, 2.0)
    l.island("West", -7.6, -4.2, -2.6, 1.2, 0.3).island("East", 4.2, 7.6, -2.6, 1.2, 0.3)
    l.island("North West", -6.6, -3.4, 2.6, 5.6, T1).island("North East", 3.4, 6.6, 2.6, 5.6, T1)
    l.island("Lookout", -1.4, 1.4, 3.4, 6.0, T1)
    l.door("To West", -2.0, 0, 1.0, to=["West"])
    l.door("West", -5.0, 0.3, 0.2)
    l.door("To Lookout", 0.0, 0, 1.0, id=2, locked=True, to=["Lookout"])
    l.door("Lookout", 0.0, T1, 5.0)
    l.door("To East", 2.0, 0, 1.0, to=["East"])
    l.door("East", 5.0, 0.3, 0.2)
    l.door("West Up", -6.8, 0.3, 0.2, id=1, locked=True, to=["North West"])
    l.door("North West", -5.0, T1, 4.6)
    l.door("East Up", 6.8, 0.3, 0.2, id=3, locked=True, to=["North East"])
    l.door("North East", 5.0, T1, 4.6)
    l.key(-5.9, 0.3, -1.7, 2).key(5.9, 0.3, -1.7, 1).key(-4.2, T1, 3.3, 3)
    l.start(0.0, 0, -1.0).flag(4.1, T1, 3.3)
    l.tree(2.4, 0, -1.3, 0.7, 1).tree(-2.4, 0, -1.3, 0.7).rock(-6.0, T1, 3.2, 0.7).tree(6.0, T1, 3.2, 0.7, 1)
    l.flowers(0.0, 0, -0.1, 5, 2).flowers(0.2, T1, 3.9, 5, 4).flowers(7.0, 0.3, -2.0, 4, 6).flowers(-7.0, 0.3, -2.1, 4, 8)
    l.tree(-0.9, T1, 3.9, 0.6, 1).rock(1.0, T1, 3.9, 0.6, 20)
    l.tap(5.9, 0.3, -1.7, doors=1).tap(*l.pivot("West Up"), doors=2).tap(-4.2, T1, 3.3, doors=1)
    l.tap(*l.pivot("East Up"), doors=3).tap(4.1, T1, 3.3, doors=1)
    # The near teal key first: spent on the lookout's door, then the chain.
    l.detour = [([-5.9, 0.3, -1.7], 1, False), (l.pivot("To Lookout"), 1, False), ([5.9, 0.3, -1.7], 1, False),
                (l.pivot("West Up"), 2, False), ([-4.2, T1, 3.3], 1, False), (l.pivot("East Up"), 3, False),
                ([4.1, T1, 3.3], 1, False)]
    out.append(l)

    # L08: everything. The coral key on the foot opens the way up to the
    # shoulder; the gold key out on the west crag opens any door, and only it
    # opens the teal door to the east crag, where the lilac key and the door to
    # the peak are. Spent on the coral door instead, the gold key leaves the
    # coral key for the shoulder's cellar door, behind which a second gold key
    # waits on a low crag: the long way round, not a dead end.
    l = Level("L08", "Flagpeak", "Everything together: the gold key opens any door, so keep it for the door no "
                                 "other key opens; gaps, terraces and doorways on the way to the peak.")
    l.island("Foot", -4.2, 4.2, -3.6, -0.4)
    l.island("West Crag", -8.4, -5.6, -2.8, 1.0, 0.3)
    l.island("Shoulder", -4.2, 4.2, -0.4, 2.4, T1)
    l.island("East Crag", 5.6, 9.0, -0.4, 3.0, T1)
    l.island("Low Crag", 5.6, 8.4, -4.4, -1.6, 0.3)
    l.island("Peak", -2.6, 2.6, 2.4, 5.2, T2)
    l.door("Foot West", -3.2, 0, -2.2, to=["West Crag"])
    l.door("West Crag", -7.0, 0.3, 0.0)
    l.door("Foot Up", -0.6, 0, -0.4, id=1, locked=True, to=["Shoulder"], cliff=True)
    l.door("Shoulder", -1.0, T1, 1.4)
    l.door("Shoulder Side", 3.0, T1, 1.4, id=2, locked=True, to=["East Crag"])
    l.door("East Crag", 6.5, T1, 2.0)
    l.door("Cellar", -3.2, T1, 1.4, id=1, locked=True, to=["Low Crag"])
    l.door("Low Crag", 7.0, 0.3, -2.5)
    l.door("Peak Door", 8.2, T1, 2.0, id=3, locked=True, to=["Peak"])
    l.door("Peak", -1.2, T2, 4.3)
    l.key(2.4, 0, -1.6, 1).key(-7.4, 0.3, -2.0, -1).key(7.6, T1, 0.3, 3).key(6.3, 0.3, -3.6, -1)
    l.start(0.6, 0, -2.9).flag(1.2, T2, 3.4)
    l.tree(3.7, 0, -3.1, 0.8).tree(3.9, T1, -0.1, 0.7, 1).tree(8.6, T1, -0.2, 0.7).rock(2.0, T2, 4.8, 0.7)
    l.flowers(1.2, 0, -0.9, 6, 4).flowers(-8.0, 0.3, -1.2, 4, 6).flowers(1.2, T1, 0.1, 4, 7).flowers(7.9, 0.3, -3.8, 4, 1)
    l.tree(-6.1, 0.3, -2.4, 0.7, 1).rock(3.6, 0, -1.0, 0.7, 30).flowers(-1.8, T2, 3.2, 4, 5)
    l.tap(2.4, 0, -1.6).tap(*l.pivot("Foot Up")).tap(-7.4, 0.3, -2.0, doors=1)
    l.tap(*l.pivot("Shoulder Side"), doors=2).tap(7.6, T1, 0.3, doors=1).tap(*l.pivot("Peak Door"))
    l.tap(1.2, T2, 3.4, doors=1)
    # The gold key first, spent on the coral door up: the coral key then opens the cellar door, to the
    # second gold key on the low crag.
    l.detour = [([-7.4, 0.3, -2.0], 1, False), (l.pivot("Foot Up"), 1, False), ([2.4, 0, -1.6], 0, False),
                (l.pivot("Cellar"), 1, False), ([6.3, 0.3, -3.6], 1, False), (l.pivot("Shoulder Side"), 1, False),
                ([7.6, T1, 0.3], 1, False), (l.pivot("Peak Door"), 0, False), ([1.2, T2, 3.4], 1, False)]
    out.append(l)
    return out

END_INK = [0.27, 0.32, 0.5, 1]
END_BUTTON = [0.26, 0.62, 0.38, 1]
END_BUTTON_COLOURS = {"m_NormalColor": [1, 1, 1, 1], "m_HighlightedColor": [0.92, 0.92, 0.92, 1],
                      "m_PressedColor": [0.75, 0.75, 0.75, 1], "m_SelectedColor": [1, 1, 1, 1],
                      "m_DisabledColor": [0.78, 0.78, 0.78, 0.5], "m_ColorMultiplier": 1, "m_FadeDuration": 0.1}


def end_menu(sc):
    """The end menu over the sky: a screen-space canvas (1280 x 720 reference,
    match 0.5) with two pages and a flash between them (EndMenu). The first says
    which package was completed, under its icon, with a Next button; the second
    says whether more packages wait or more is to come, with a Continue button to
    the main menu. Texts sit in the top band the camera keeps clear over the
    summit, buttons in the bottom band; buttons are 240 x 100 (48 dp and more).
    Each page fades in (its CanvasGroup) as it appears.
    Returns (canvas node, ids of: the flash, the pages, the icon's Image, the
    two message Texts)."""
    def rect(amin, amax, pivot, pos, size):
        return {"type": "RectTransform", "fields": {"m_AnchorMin": amin, "m_AnchorMax": amax, "m_Pivot": pivot,
                                                    "m_AnchoredPosition": pos, "m_SizeDelta": size}}

    def label(name, y, height, size, key=None, text=""):
        comps = [rect([0, 1], [1, 1], [0.5, 1], [0, y], [-120, height]),
                 {"id": sc.id(), "type": "Text", "fields": {
                     "m_Text": text, "m_Color": END_INK, "m_FontSize": size, "m_FontStyle": "Bold",
                     "m_Alignment": "MiddleCenter", "m_HorizontalOverflow": "Wrap", "m_RaycastTarget": False}}]
        if key:
            comps.append({"type": "LocalizedText", "fields": {"m_Text": {"Key": key}}})
        return {"id": sc.id(), "name": name, "components": comps}

    def button(name, key, target, operation):
        b = {"id": sc.id(), "name": name, "components": [
            rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 48], [240, 100]),
            {"type": "Image", "fields": {"m_Color": END_BUTTON}},
            {"type": "Button", "fields": {"m_Colors": END_BUTTON_COLOURS,
                                          "m_OnClick": [{"target": {"ref": target}, "operation": operation}]}}],
             "children": [{"id": sc.id(), "name": "Text", "components": [
                 rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-24, 0]),
                 {"type": "Text", "fields": {"m_Text": key.title(), "m_Color": [1, 1, 1, 1], "m_FontSize": 38,
                                             "m_FontStyle": "Bold", "m_Alignment": "MiddleCenter",
                                             "m_RaycastTarget": False}},
                 {"type": "LocalizedText", "fields": {"m_Text": {"Key": key}}}]}]}
        # Keys and controllers: each page's button takes the focus as it appears.
        from make_dialog import add_focus, start_here
        add_focus(sc.id, b)
        start_here(sc.id, b)
        return b

    def page(name, active, children):
        return {"id": sc.id(), "name": name, "active": active, "components": [
            rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
            {"type": "CanvasGroup", "fields": {"m_Alpha": 0}},
            {"type": "Animator", "fields": {"m_Controller": asset(END_ANIMATIONS + "Page Controller.json")}}],
            "children": children}

    menu_id = sc.id()
    icon = {"id": sc.id(), "name": "Icon", "components": [
        rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -24], [192, 108]),
        {"id": sc.id(), "type": "Image", "fields": {"m_Color": [1, 1, 1, 1], "m_RaycastTarget": False}}]}
    complete_text = label("Complete Text", -140, 72, 52)
    complete = page("Complete Page", True, [icon, complete_text, button("Next", "END_NEXT", menu_id, "ContinueMore")])
    more_text = label("More Text", -40, 180, 44)
    more = page("More Page", False, [more_text, button("Continue", "CONTINUE", menu_id, "Continue")])
    flash = {"id": sc.id(), "name": "Flash", "active": False, "components": [
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
        {"type": "Image", "fields": {"m_Color": [1, 1, 1, 0], "m_RaycastTarget": False}},
        {"type": "Animator", "fields": {"m_Controller": asset(END_ANIMATIONS + "Flash Controller.json")}}]}

    def comp(o, type_):
        return next(c["id"] for c in o["components"] if c["type"] == type_)

    canvas = {"id": sc.id(), "name": "End Menu", "components": [
        {"type": "RectTransform", "fields": {}},
        {"type": "Canvas", "fields": {"m_RenderMode": "ScreenSpaceOverlay"}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": "ScaleWithScreenSize",
                                            "m_ReferenceResolution": [1280, 720], "m_MatchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster", "fields": {}},
        {"id": menu_id, "type": "EndMenu", "fields": {
            "m_Flash": {"ref": flash["id"]}, "m_Scene": "Menus_Mobile",
            "m_CompletePage": {"ref": complete["id"]}, "m_MorePage": {"ref": more["id"]},
            "m_CompleteImage": {"ref": comp(icon, "Image")}, "m_CompleteText": {"ref": comp(complete_text, "Text")},
            "m_CompleteString": {"Key": "END_PACKAGE_COMPLETE"}, "m_MoreText": {"ref": comp(more_text, "Text")},
            "m_MoreToComeString": {"Key": "END_MORE_TO_COME"},
            "m_DiscoverNewChallegensString": {"Key": "END_DISCOVER_NEW_CHALLENGES"}}}],
        "children": [complete, more, flash]}
    return canvas


END_ANIMATIONS = "Animations/End/"


def end_animations(scenery_node):
    """The End scene's own clips and controllers (content/Animations/End): the
    hero cheering with a hop, the flag waving, the closing words fading in and
    the hint breathing, the islets of `scenery_node` bobbing in the fog. Each
    controller plays one looping state (the words: the fade, then the loop)."""
    def clip(name, length, loop, curves=(), frames=()):
        fields = {"length": length, "loop": loop}
        if curves:
            fields["curves"] = list(curves)
        if frames:
            fields["frames"] = list(frames)
        write_json(END_ANIMATIONS + name + ".json", {"type": "AnimationClip", "fields": fields})
        return asset(END_ANIMATIONS + name + ".json")

    def controller(name, states):
        write_json(END_ANIMATIONS + name + " Controller.json", {"type": "AnimatorController", "fields": {
            "layers": [{"name": "Base", "defaultState": states[0]["name"], "states": states}]}})

    def frames(path, names, step):
        return {"path": path, "component": "SpriteRenderer", "property": "sprite",
                "keys": [{"time": round(i * step, 4), "name": n} for i, n in enumerate(names)]}

    # Two frames a beat (0.3 s each); the hero leaves the ground on the arms-up frame.
    controller("Hero Cheer", [{"name": "Cheer", "clip": clip("Hero Cheer", 0.6, True, curves=[
        {"path": "Art", "property": "localPosition.y", "curve": [[0, 0], [0.3, 0], [0.42, 0.11], [0.54, 0.02],
                                                                  [0.6, 0]]}],
        frames=[frames("Art", ["Hero_Cheer_0", "Hero_Cheer_1"], 0.3)])}])
    controller("Flag", [{"name": "Wave", "clip": clip("Flag Wave", 0.64, True,
                                                      frames=[frames("Art", ["Flag_%d" % i for i in range(4)], 0.16)])}])
    # A page of the end menu fades in as it appears (0.4 s in, over 0.8 s); the
    # flash between the pages rises fast and fades over half a second.
    def group_alpha(keys, path=None):
        c = {"component": "CanvasGroup", "property": "alpha", "curve": keys}
        if path:
            c["path"] = path
        return c

    controller("Page", [{"name": "Fade In", "clip": clip("Page Fade In", 1.2, False, curves=[
        group_alpha([[0, 0], [0.4, 0], [1.2, 1]])])}])
    controller("Flash", [{"name": "Flash", "clip": clip("Flash", 0.6, False, curves=[
        {"component": "Image", "property": "color.a", "curve": [[0, 0], [0.1, 0.85], [0.6, 0]]}])}])
    # Each islet and its rock rise and sink together by 0.12 every 8.4 s, out
    # of step with the other islets (keys with their slopes: a sine).
    curves = []
    children = {c["name"]: c for c in scenery_node["children"]}
    i = 0
    while "Islet %d" % i in children:
        phase = i * 1.3
        for name in ("Islet %d" % i, "Islet Rock %d" % i):
            y0 = children[name]["position"][1]
            keys = []
            for k in range(9):
                t = k * 8.4 / 8
                a = 2 * math.pi * t / 8.4 + phase
                slope = round(0.12 * 2 * math.pi / 8.4 * math.cos(a), 4)
                keys.append([round(t, 3), round(y0 + 0.12 * math.sin(a), 4), slope, slope])
            curves.append({"path": name, "property": "localPosition.y", "curve": keys})
        i += 1
    scenery_node["components"].append({"type": "Animator", "fields": {
        "m_Controller": asset(END_ANIMATIONS + "Islets Controller.json")}})
    controller("Islets", [{"name": "Drift", "clip": clip("Islets Drift", 8.4, True, curves=curves)}])


def end_scene():
    """After the package's last level: the hero cheering by its waving flag on
    a small summit, sparkles rising, islets drifting below, and the end menu
    over the sky (end_menu)."""
    sc = Scene()
    l = Level("End", "", "")
    l.island("Summit", -2.5, 2.5, -1.6, 1.6, 0).island("Back", -2.0, 2.0, 1.6, 3.2, 0.6)
    l.tree(-2.0, 0, 1.0, 0.9).tree(1.9, 0.6, 2.6, 0.8, 1).tree(-1.4, 0.6, 2.7, 0.7, 1).rock(2.0, 0, -1.1, 0.8)
    l.flowers(-1.2, 0, -0.9, 6, 3).flowers(1.6, 0, -0.5, 5, 8)
    nodes = l.geometry(sc)
    # The sky above the back terrace stays clear for the closing words.
    cam_pos, _ = frame_camera([[-3.4, 0, -2.4], [3.4, 0, -2.4], [-3.4, 0, 3.4], [3.4, 0, 3.4], [0, 3.5, 3.4]])

    def sprite(name, pos, atlas, sprite_name, shadow=None):
        o = {"id": sc.id(), "name": name, "position": pos, "components": [], "children": [
            {"id": sc.id(), "name": "Art", "rotation": [15, 0, 0], "components": [
                {"type": "SpriteRenderer", "fields": {"m_Atlas": asset("Textures/%s.atlas.json" % atlas),
                                                      "m_SpriteName": sprite_name}}]}]}
        if shadow:
            o["children"].append({"id": sc.id(), "name": "Shadow", "position": [0, 0.02, 0], "rotation": [90, 0, 0],
                                  "components": [
                                      {"type": "MeshFilter", "fields": {"m_Primitive": "Quad",
                                                                        "m_Size": [shadow[0], shadow[1], 1]}},
                                      {"type": "MeshRenderer", "fields": {"m_Material": mat("Blob Shadow")}}]})
        return o

    def animated(o, controller):
        o["components"].append({"type": "Animator", "fields": {
            "m_Controller": asset(END_ANIMATIONS + controller + " Controller.json")}})
        return o

    # Warm sparkles drifting up around the flag and the hero, for ever.
    sparkles = {"id": sc.id(), "name": "Sparkles", "position": [0.2, 0.3, 0.2], "components": [
        {"type": "ParticleEmitter", "fields": {
            "m_PlayOnAwake": True, "m_Looping": True, "m_Duration": 4, "m_MaxParticles": 60,
            "m_RateOverTime": 7, "m_Bursts": [{"time": 0, "count": 12}],
            "m_StartLifetime": [1.8, 2.8], "m_StartSpeed": [0.25, 0.6], "m_StartSize": [0.18, 0.32],
            "m_StartColor": [1, 0.9, 0.6, 1], "m_Direction": [0, 1, 0], "m_ConeAngle": 30,
            "m_ShapeRadius": 1.3, "m_Gravity": [0, 0.04, 0], "m_SimulationSpace": "World",
            "m_ColorOverLifetime": {"keys": [{"time": 0, "color": [1, 1, 1, 0]}, {"time": 0.2, "color": [1, 1, 1, 1]},
                                             {"time": 1, "color": [1, 1, 1, 0]}]},
            "m_SizeOverLifetime": [[0, 0.6], [0.3, 1], [1, 0.7]],
            "m_Atlas": asset("Textures/Effects.atlas.json"), "m_SpriteName": "Sparkle"}}]}

    islets = scenery(sc, l)
    end_animations(islets)
    menu = end_menu(sc)

    objects = [
        {"id": sc.id(), "name": "Summit", "components": [], "children": nodes},
        {"id": sc.id(), "name": "Main Camera", "tag": "MainCamera", "position": cam_pos,
         "rotation": [CAMERA_PITCH, 0, 0], "components": [
             {"type": "Camera", "fields": {"m_FieldOfView": CAMERA_FOV, "m_FarClipPlane": 200,
                                           "m_BackgroundColor": SKY}}]},
        {"id": sc.id(), "name": "Sun", "rotation": [52, -35, 0], "components": [
            {"type": "Light", "fields": {"m_Color": [1.0, 0.95, 0.87], "m_Intensity": 0.72}}]},
        {"id": sc.id(), "name": "Atmosphere", "components": [{"type": "GlobalShaderValues", "fields": {
            "m_Floats": [{"name": "FakeFogNear", "value": 18}, {"name": "FakeFogFar", "value": 110}],
            "m_Colors": [{"name": "FakeFogColor", "value": SKY + [1]},
                         {"name": "_AmbientColor", "value": [0.44, 0.47, 0.58]}]}}]},
        islets,
        box_node(sc, "Flag Stone", [0.95, 0.08, 0.95], [0.7, 0.04, 0.3], "Stone", prim="Cylinder",
                 extra={"m_Segments": 10}),
        animated(sprite("Summit Flag", [0.7, 0.08, 0.35], "Props", "Flag_0"), "Flag"),
        animated(sprite("Hero", [-0.3, 0, 0.0], "Hero", "Hero_Cheer_0", shadow=[0.62, 0.42]), "Hero Cheer"),
        sparkles,
        menu,
    ]
    add_camera_fit(sc, objects, geometry="Summit")
    return {"objects": objects}


def screen_point(camera, q):
    """Where a world point appears on a level camera's screen, as fractions of
    the screen from the bottom left (what replays hold)."""
    p = math.radians(CAMERA_PITCH)
    fwd = (0.0, -math.sin(p), math.cos(p))
    up = (0.0, math.cos(p), math.sin(p))
    t = math.tan(math.radians(CAMERA_FOV) / 2)
    d = [q[i] - camera[i] for i in range(3)]
    zz = sum(d[i] * fwd[i] for i in range(3))
    xx = d[0] / (zz * t * ASPECT)
    yy = sum(d[i] * up[i] for i in range(3)) / (zz * t)
    return round((xx + 1) / 2, 5), round((yy + 1) / 2, 5)


FPS = 30


def solution(level, taps=None, what="Solution"):
    """A replay that taps the level's solution points (or `taps`, given as
    Level.tap takes them), each after the hero has had time for the walk
    before it: about 1.2 units a second along a way half again as long as the
    straight line, 1.6 s per doorway and 1.5 s for picking, unlocking or
    planting."""
    events = []
    frame = 30  # the hero fades in first
    here = level.hero
    for point, doors, stays in (level.taps if taps is None else taps):
        x, y = screen_point(level.camera, point)
        assert 0.02 < x < 0.98 and 0.02 < y < 0.98, (level.name, point, x, y)
        events.append({"frame": frame, "type": "move", "x": x, "y": y})
        events.append({"frame": frame + 1, "type": "down", "x": x, "y": y})
        events.append({"frame": frame + 3, "type": "up", "x": x, "y": y})
        if stays:
            frame += 3 + 2 * FPS  # long enough to see the question marks
            continue
        dist = math.dist(here, point)
        seconds = dist * 1.5 / 1.2 + doors * 1.6 + 1.5
        frame += 3 + int(math.ceil(seconds * FPS))
        here = point
    return {"version": 1, "scene": level.name, "screen": [1280, 720],
            "comment": "%s of %s (%s): made by tools/content/make_levels.py" % (what, level.name, level.title),
            "events": events}


def write_json(rel, doc, indent=1):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        json.dump(doc, fh, indent=indent)
        fh.write("\n")


def write_replay(rel, doc):
    # One event a line, as the replay recorder writes them.
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    head = {k: v for k, v in doc.items() if k != "events"}
    lines = ["{"] + ['  "%s": %s,' % (k, json.dumps(v)) for k, v in head.items()] + ['  "events": [']
    lines += ["    " + json.dumps(e) + ("," if i + 1 < len(doc["events"]) else "") for i, e in enumerate(doc["events"])]
    lines += ["  ]", "}"]
    with open(path, "w") as fh:
        fh.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    all_levels = levels()
    for lv in all_levels:
        write_json("Scenes/Levels/%s.json" % lv.name, build(lv))
        if lv.taps:
            write_replay("Solutions/%s.replay" % lv.name, solution(lv))
        if getattr(lv, "detour", None):
            write_replay("Solutions/Detours/%s.replay" % lv.name,
                         solution(lv, lv.detour, "A wrong choice and the way back"))
    write_json("Scenes/End.json", end_scene())
    write_json("Resources/Packages/Meadow.json", {"type": "PackageData", "fields": {
        "m_DisplayName": {"Key": "PACKAGE_MEADOW_TITLE"},
        "m_Description": {"Key": "PACKAGE_MEADOW_DESCRIPTION"},
        "m_Icon": {"Name": "Textures/Package Icon Meadow.png"},  # drawn by tools/art/make_package_icons.py
        "m_Order": 0,
        "m_Music": "meadow",  # the package's own track (tools/audio/make_sounds.sh)
        "scenes": [{"name": lv.name} for lv in all_levels]}}, indent=2)
    import make_levels_2  # the second package (its scenes, solutions and package asset)
    all_levels += make_levels_2.write_all()
    import make_levels_3  # the third package
    all_levels += make_levels_3.write_all()
    import make_levels_4  # the fourth and last package
    all_levels += make_levels_4.write_all()
    scenes = [{"name": lv.name, "path": "Scenes/Levels/%s.json" % lv.name} for lv in all_levels]
    # A run starts at the first scene: the intro (tools/content/make_flow.py), which
    # leads to the first level under the title.
    write_json("BuildSettings.json", {"scenes": ["Intro"] + scenes + ["Title", "End", "Menus_Mobile", "HUD_Mobile"]},
               indent=2)
    print("%d levels written" % len(all_levels))
