#!/usr/bin/env python3
"""The second package, "Quarry Works": level scenes L09..L18, their solutions,
the package asset and the quarry's palette.

    python3 tools/content/make_levels_2.py [content folder]

(tools/content/make_levels.py runs it too, after the first package, and
writes the build list with both.) Levels are described as in make_levels.py
(islands, doors, keys, flag places, the hero's start, decoration) with the
pieces of the quarry on top: boxes the player carries with a finger, pressure
plates (held down while something rests on them; a timed plate lets go some
seconds after the last weight leaves), toggles (a tap flips them) and
elevators (platforms that move in steps of 1.5, dragged by a finger or sent
to their other end by a switch). Plates and toggles flip the locks of their
doors and send their elevators to the other end.

The look: sandstone floors over terracotta rock under a warm sky, timber
doors with slate and tiled roofs, crates, barrels, lanterns, rails and carts
instead of the meadow's trees and flowers.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels as ml  # noqa: E402
from make_levels import Level, T1, T2, FPS  # noqa: E402

CONTENT = ml.CONTENT
PACKAGE = "Quarry"

# ---------------------------------------------------------------- palette
SKY = [0.96, 0.9, 0.82]
AMBIENT = [0.5, 0.46, 0.5]


def lit(colour, wrap=None):
    props = {"_Color": colour}
    if wrap is not None:
        props["_Wrap"] = wrap
    return {"type": "Material", "fields": {"shader": "Lit", "properties": props}}


# The quarry's materials: warm, sun-bleached stone and timber, kept soft so that
# the pieces the player uses (boxes, plates, levers, lifts, keys, padlocks) stand
# out against them as the meadow's pieces do against its grass.
MATERIALS = {
    "Quarry Floor": lit([0.93, 0.82, 0.63]),
    "Quarry Rock": lit([0.86, 0.63, 0.52], wrap=0.35),
    "Quarry Rock Dark": lit([0.74, 0.54, 0.47], wrap=0.35),
    "Quarry Timber": lit([0.78, 0.58, 0.42]),
    "Quarry Timber Dark": lit([0.55, 0.4, 0.33]),
    "Quarry Gravel": lit([0.8, 0.74, 0.66]),
    "Quarry Shrub": lit([0.55, 0.66, 0.42]),
    "Quarry Shrub Light": lit([0.66, 0.74, 0.46]),
    "Roof Tile": lit([0.74, 0.4, 0.32]),
    "Door Frame Sandstone": lit([0.95, 0.86, 0.7], wrap=0.3),
    "Door Back Sandstone": lit([0.72, 0.6, 0.5], wrap=0.3),
}

# The first package's materials that the level geometry names, and the
# quarry's in their place.
REMAP = {
    "Grass": "Quarry Floor",
    "Rock": "Quarry Rock",
    "Wood": "Quarry Timber",
    "Wood Dark": "Quarry Timber Dark",
    "Sand": "Quarry Gravel",
    "Leaves": "Quarry Shrub",
    "Leaves Light": "Quarry Shrub Light",
}

# Door houses of the quarry: timber and sandstone with tiled or slate roofs
# (roof colours stay clear of the key colours).
DOOR_STYLES = {
    "L09": ("Roof Gable", "Quarry Timber", "Quarry Timber Dark", "Roof Tile"),
    "L10": ("Roof Flat", "Door Frame Sandstone", "Door Back Sandstone", "Roof Tile"),
    "L11": ("Roof Pyramid", "Door Frame Sandstone", "Door Back Sandstone", "Roof Slate"),
    "L12": ("Roof Gable", "Quarry Timber", "Quarry Timber Dark", "Roof Slate"),
    "L13": ("Roof Tower", "Door Frame Sandstone", "Door Back Sandstone", "Roof Tile"),
    "L14": ("Roof Gable", "Quarry Timber", "Quarry Timber Dark", "Roof Tile"),
    "L15": ("Roof Pyramid", "Quarry Timber", "Quarry Timber Dark", "Roof Slate"),
    "L16": ("Roof Flat", "Door Frame Sandstone", "Door Back Sandstone", "Roof Slate"),
    "L17": ("Roof Dome", "Door Frame Sandstone", "Door Back Sandstone", "Roof Tile"),
    "L18": ("Roof Tower", "Quarry Timber", "Quarry Timber Dark", "Roof Slate"),
}



# ---------------------------------------------------------------- pieces
def prefab_root(name):
    path = os.path.join(CONTENT, "Prefabs", name + ".json")
    with open(path) as fh:
        return json.load(fh)["root"]


def component_id(root, type_):
    """Prefab-local id of the first component of `type_` (depth first)."""
    stack = [root]
    while stack:
        o = stack.pop(0)
        for c in o["components"]:
            if c["type"] == type_:
                return c["id"]
        stack.extend(o.get("children", []))
    raise KeyError(type_)


def objects_with(root, type_):
    out, stack = [], [root]
    while stack:
        o = stack.pop(0)
        if any(c["type"] == type_ for c in o["components"]):
            out.append(o)
        stack.extend(o.get("children", []))
    return out


class QuarryLevel(Level):
    """A level of the quarry: make_levels.Level with boxes, plates, toggles and
    elevators, and a solution that may carry boxes and drag elevators."""

    def __init__(self, name, title, teaches):
        super().__init__(name, title, teaches)
        self.boxes = {}      # name -> [x, y, z]
        self.plates = {}     # name -> dict
        self.toggles = {}    # name -> dict
        self.elevators = {}  # name -> dict
        self.props = []      # (mesh, x, y, z, yaw, scale)
        self.steps = []      # the solution: ("tap", point, doors, stays) | ("carry", box, point) | ...
        self.detour_steps = []

    # Pieces ------------------------------------------------------------
    def door_gate(self, name, x, y, z, id=0, locked=True):
        """A gate in a fence (as Level.gate) that may start unlocked: a switch's gate."""
        front = z - ml.GATE_POSTS_Z
        self.door(name, x, y, front, id=id, locked=locked, to=[name + " Far"])
        return self.door(name + " Far", x, y, front + ml.GATE_DEPTH, rot=180, hidden=True)

    def box(self, name, x, y, z):
        self.boxes[name] = [x, y, z]
        return self

    def plate(self, name, x, y, z, doors=(), elevators=(), delay=0.0, once=False):
        self.plates[name] = {"pos": [x, y, z], "doors": list(doors), "elevators": list(elevators),
                             "delay": delay, "once": once, "look": self._next_look()}
        return self

    def toggle(self, name, x, y, z, doors=(), elevators=()):
        self.toggles[name] = {"pos": [x, y, z], "doors": list(doors), "elevators": list(elevators),
                              "look": self._next_look()}
        return self

    def _next_look(self):
        """Switches take the symbols and colours of make_levels.SWITCH_LOOKS in
        the order the level lists them."""
        n = len(self.plates) + len(self.toggles)
        assert n < len(ml.SWITCH_LOOKS), "%s: more switches than switch looks" % self.name
        return n

    def elevator(self, name, x, y, z, lo=0, hi=1, links=()):
        """A platform centred on (x, z) whose top is at y at rest, moving from
        `lo` to `hi` steps of 1.5 from there. `links`: the edges ("-x", "+x",
        "-z", "+z") where it meets a floor at one of its heights."""
        self.elevators[name] = {"pos": [x, y, z], "lo": lo, "hi": hi, "links": list(links)}
        return self

    def prop(self, mesh, x, y, z, yaw=0.0, scale=1.0):
        self.props.append((mesh, x, y, z, yaw, scale))
        return self

    # Solution steps ----------------------------------------------------
    def walk(self, x, y, z, doors=0, stays=False, wait=0.0):
        self.steps.append(("tap", [x, y, z], doors, stays, wait))
        return self

    def carry(self, box, x, y, z):
        """Carry `box` and drop it over (x, y, z) (the floor there)."""
        self.steps.append(("carry", box, [x, y, z]))
        return self

    def lift(self, elevator, steps):
        """Drag `elevator` up (or down) by `steps` grid steps."""
        self.steps.append(("drag", elevator, steps))
        return self

    def pause(self, seconds):
        self.steps.append(("wait", seconds))
        return self

    def frame_points(self):
        pts = []
        for e in self.elevators.values():
            x, y, z = e["pos"]
            for k in (e["lo"], e["hi"]):
                for dx in (-1, 1):
                    for dz in (-1, 1):
                        pts.append([x + dx * ELEVATOR_HALF, y + k * GRID, z + dz * ELEVATOR_HALF])
        for t in self.toggles.values():
            pts.append([t["pos"][0], t["pos"][1] + 1.0, t["pos"][2]])
        return pts


GRID = 1.5            # an elevator's step (its _snapGrid)
ELEVATOR_HALF = 1.0   # half the platform's width and depth


# ---------------------------------------------------------------- the levels
def levels():
    out = []

    # L09: a fenced yard at the back of the quarry floor holds the flag; its
    # gate opens only while its pressure plate out on the floor is pressed.
    # The hero standing on the plate opens it, but the gate shuts again as he
    # steps off: the crate by the cart has to hold the plate down instead.
    # Plan: the crate onto the plate, then the flag through the open gate.
    l = QuarryLevel("L09", "Heavy Lifting", "Pressure plates: a plate opens its gate while something rests on "
                                           "it. Press a crate and drag it onto the plate; let go to drop it.")
    l.island("Floor", -5.2, 5.2, -3.2, 3.2)
    l.fence([(-5.2, 0.8), (0.6, 0.8)]).fence([(2.2, 0.8), (5.2, 0.8)])
    l.door_gate("Yard", 1.4, 0, 0.8)
    l.plate("Plate", -3.2, 0, -1.7, doors=["Yard"])
    l.box("Crate", 3.6, 0, -1.9)
    l.start(-0.6, 0, -2.3).flag(3.4, 0, 2.2)
    l.prop("Mine Cart", 4.4, 0, -0.6, 90).prop("Rail Track", 3.4, 0, -0.6, 90).prop("Rail Track", 2.4, 0, -0.6, 90)
    l.prop("Barrel", -4.6, 0, -2.7).prop("Barrel", -4.1, 0, -2.9, 40).prop("Lantern Post", -0.5, 0, 0.5)
    l.prop("Stone Blocks", -3.6, 0, 2.2, 15).prop("Barrel", -1.8, 0, 2.5, 10).prop("Pickaxe Rack", 4.3, 0, 2.9)
    l.rock(0.9, 0, -2.9, 0.8, 30).rock(-4.8, 0, 0.1, 0.7, 60)
    l.carry("Crate", -3.2, 0, -1.7).walk(3.4, 0, 2.2, doors=1)
    out.append(l)

    # L10: two fences, one behind the other, each with a gate on a plate of
    # its own, and one crate. The crate on the near gate's plate lets the hero
    # into the middle strip; there it goes over to the far gate's plate (the
    # near gate shuts behind him, which no longer matters). Plan: crate on the
    # near plate, the hero into the middle, the crate on to the far plate, the
    # flag. The crate on the far plate first leaves the hero outside both.
    l = QuarryLevel("L10", "One Crate, Two Gates", "A crate can be picked up again: move it on to the next plate "
                                                   "once the hero is through the first gate.")
    l.island("Floor", -6.0, 6.0, -3.6, 4.8)
    l.fence([(-6.0, 0.0), (-3.8, 0.0)]).fence([(-2.2, 0.0), (6.0, 0.0)])
    l.fence([(-6.0, 2.6), (2.2, 2.6)]).fence([(3.8, 2.6), (6.0, 2.6)])
    l.door_gate("Near", -3.0, 0, 0.0).door_gate("Far", 3.0, 0, 2.6)
    l.plate("Near Plate", 3.6, 0, -2.2, doors=["Near"]).plate("Far Plate", -1.0, 0, 1.4, doors=["Far"])
    l.box("Crate", 0.4, 0, -2.8)
    l.start(-4.4, 0, -2.6).flag(0.0, 0, 3.9)
    l.prop("Stone Blocks", 5.0, 0, -3.0, 10).prop("Barrel", 1.8, 0, -3.2).prop("Lantern Post", -2.0, 0, -0.3)
    l.prop("Barrel", 5.2, 0, 1.8, 20).prop("Barrel", 5.6, 0, 1.5, 65).prop("Lantern Post", 2.0, 0, 2.3)
    l.prop("Mine Cart", -4.4, 0, 4.0).prop("Rail Track", -3.4, 0, 4.0, 90).prop("Pickaxe Rack", 4.8, 0, 4.3)
    l.rock(5.2, 0, 1.2, 0.8).rock(-5.4, 0, -1.0, 0.7, 50)
    l.carry("Crate", 3.6, 0, -2.2).walk(1.6, 0, 1.2, doors=1).carry("Crate", -1.0, 0, 1.4)
    l.walk(0.0, 0, 3.9, doors=1)
    # The far plate first: the middle strip stays out of reach until the crate comes back to the near plate.
    l.detour_steps = [("carry", "Crate", [-1.0, 0, 1.4]), ("tap", [1.6, 0, 1.2], 0, True, 0),
                      ("carry", "Crate", [3.6, 0, -2.2]), ("tap", [1.6, 0, 1.2], 1, False, 0),
                      ("carry", "Crate", [-1.0, 0, 1.4]), ("tap", [0.0, 0, 3.9], 1, False, 0)]
    out.append(l)

    # L11: the door up to the flag's ledge opens while its plate is pressed,
    # and this plate is timed: it lets go four seconds after the hero steps
    # off (its ring drains meanwhile). No crate: the hero stands on it and then
    # runs for the door before the ring runs out.
    l = QuarryLevel("L11", "Against the Clock", "Timed plates: some plates stay down for a few seconds after "
                                                "the weight leaves; watch the ring and be through in time.")
    l.island("Floor", -6.0, 6.0, -3.0, 1.0).island("Ledge", -6.0, 6.0, 1.0, 4.2, T1)
    l.door("Up", 3.8, 0, 1.0, locked=True, to=["Ledge"], cliff=True).door("Ledge", 3.2, T1, 3.3)
    l.plate("Timer", -1.8, 0, -1.7, doors=["Up"], delay=5.0)
    l.start(-0.4, 0, -2.2).flag(-3.8, T1, 2.8)
    l.prop("Barrel", 5.3, 0, -2.5).prop("Barrel", 4.8, 0, -2.7, 30).prop("Lantern Post", 2.6, 0, 0.3)
    l.prop("Stone Blocks", -5.1, T1, 3.7, 20).prop("Pickaxe Rack", 0.0, T1, 3.8).prop("Mine Cart", 5.2, T1, 1.8)
    l.rock(-4.4, 0, 0.2, 0.8, 20).rock(-5.3, 0, -2.4, 0.7)
    l.walk(-1.8, 0, -1.7, wait=0.6).walk(-3.8, T1, 2.8, doors=1)
    out.append(l)

    # L12: two gates in a row again, now with a timed plate by the near gate
    # and a plain plate for the far one, and one crate. The hero can make the
    # near gate in time; the far gate is too far from anything, so the crate
    # holds its plate. Plan: crate on the far gate's plate, the hero on the
    # timed plate, then the flag through both gates. The crate on the timed
    # plate works too, if it is moved on once the hero is in the middle.
    l = QuarryLevel("L12", "Two Weights", "The hero is a weight too: keep the crate for the plate that must stay "
                                         "down and run the timed one yourself.")
    l.island("Floor", -6.0, 6.0, -3.6, 4.8)
    l.fence([(-6.0, 0.0), (-4.4, 0.0)]).fence([(-2.8, 0.0), (6.0, 0.0)])
    l.fence([(-6.0, 2.6), (2.6, 2.6)]).fence([(4.2, 2.6), (6.0, 2.6)])
    l.door_gate("Near", -3.6, 0, 0.0).door_gate("Far", 3.4, 0, 2.6)
    l.plate("Timer", -1.6, 0, -1.4, doors=["Near"], delay=3.0)
    l.plate("Far Plate", 4.0, 0, -2.4, doors=["Far"])
    l.box("Crate", 0.8, 0, -2.9)
    l.start(-4.6, 0, -2.8).flag(1.6, 0, 3.9)
    l.prop("Barrel", 5.4, 0, -0.6).prop("Barrel", 5.0, 0, -0.3, 50).prop("Lantern Post", -2.4, 0, -0.3)
    l.prop("Stone Blocks", -4.6, 0, 1.4, 30).prop("Barrel", 0.6, 0, 1.6).prop("Mine Cart", -4.2, 0, 4.1)
    l.prop("Rail Track", -3.2, 0, 4.1, 90).prop("Rail Track", -2.2, 0, 4.1, 90).prop("Pickaxe Rack", 5.0, 0, 4.3)
    l.rock(2.6, 0, -1.0, 0.7, 40)
    l.carry("Crate", 4.0, 0, -2.4).walk(-1.6, 0, -1.4, wait=0.6).walk(1.6, 0, 3.9, doors=2)
    # The crate on the timed plate first: the hero passes the near gate, then the crate moves on.
    l.detour_steps = [("carry", "Crate", [-1.6, 0, -1.4]), ("tap", [1.6, 0, 1.2], 1, False, 0),
                      ("tap", [1.6, 0, 3.9], 0, True, 0), ("carry", "Crate", [4.0, 0, -2.4]),
                      ("tap", [1.6, 0, 3.9], 1, False, 0)]
    out.append(l)

    # L13: one lever drives two doors: the doorway up the cliff starts shut and
    # the yard's gate on the bench starts open, and every pull swaps them.
    # Plan: pull (the doorway opens, the gate shuts), climb to the bench, pull
    # again (the gate opens, the doorway shuts behind the hero), the flag.
    l = QuarryLevel("L13", "Switchback", "Toggles: tap a lever to flip it. A lever swaps its doors: what it opens, "
                                        "it opens by shutting another.")
    l.island("Floor", -6.0, 6.0, -3.2, 1.0).island("Bench", -6.0, 6.0, 1.0, 5.6, T1)
    l.door("Up", -3.6, 0, 1.0, locked=True, to=["Bench"], cliff=True).door("Bench", -3.0, T1, 2.9)
    l.fence([(0.6, 5.6), (0.6, 2.8), (2.6, 2.8)], T1).fence([(4.2, 2.8), (6.0, 2.8)], T1)
    l.door_gate("Yard", 3.4, T1, 2.8, locked=False)
    l.toggle("Lever", 2.6, 0, -1.6, doors=["Up", "Yard"])
    l.start(-0.6, 0, -2.4).flag(5.0, T1, 4.5)
    l.prop("Mine Cart", 4.6, 0, -0.4, 90).prop("Rail Track", 3.6, 0, -0.4, 90).prop("Barrel", -5.2, 0, -2.6)
    l.prop("Barrel", -5.0, T1, 4.3).prop("Barrel", -4.5, T1, 4.5, 40).prop("Lantern Post", -1.2, T1, 1.4)
    l.prop("Stone Blocks", 1.6, T1, 4.2, 10).prop("Pickaxe Rack", -2.2, 0, 0.6)
    l.rock(0.6, 0, -2.8, 0.8, 50).rock(5.4, T1, 1.6, 0.7)
    l.steps = [("toggle", "Lever"), ("tap", [-1.6, T1, 2.2], 1, False, 0), ("toggle", "Lever"),
               ("tap", [5.0, T1, 4.5], 1, False, 0)]
    # Pulled once only: the gate is shut when the hero reaches the bench; a second pull opens it.
    l.detour_steps = [("toggle", "Lever"), ("tap", [5.0, T1, 4.5], 0, True, 0), ("tap", [-1.6, T1, 2.2], 1, False, 0),
                      ("toggle", "Lever"), ("tap", [5.0, T1, 4.5], 1, False, 0)]
    out.append(l)


    # L14: the quarry's top is two terraces above the floor, and a lift stands
    # in the notch between them; a lever on the floor sends it up or down
    # (a lever's lift cannot be dragged). Plan: walk onto the lift, pull the
    # lever (the lift carries the hero up), walk to the flag. Pulled first, the
    # lever sends the lift up empty: pull it again to bring it back.
    l = QuarryLevel("L14", "Lever Lift", "Levers drive lifts too: stand on the lift, then pull its lever to ride "
                                        "it to the other end.")
    l.island("Floor", -6.0, 1.0, -3.0, 2.0).island("Top", 3.0, 7.6, -2.6, 3.6, T2)
    l.elevator("Lift", 2.0, 0, 0.0, lo=0, hi=2, links=("-x", "+x"))
    l.toggle("Lever", -3.4, 0, -1.9, elevators=["Lift"])
    l.start(-4.4, 0, 0.4).flag(5.8, T2, 2.4)
    l.prop("Barrel", -5.2, 0, 1.5).prop("Barrel", -4.7, 0, 1.6, 35).prop("Barrel", -0.2, 0, 1.5)
    l.prop("Lantern Post", 0.5, 0, -1.4).prop("Stone Blocks", 6.6, T2, -1.8, 20).prop("Mine Cart", 4.2, T2, 2.8, 90)
    l.prop("Rail Track", 5.2, T2, 2.8, 90).prop("Pickaxe Rack", -1.6, 0, -2.6)
    l.rock(-5.4, 0, -2.4, 0.8).rock(6.9, T2, 1.0, 0.7, 40)
    l.steps = [("tap", [2.0, 0, 0.0], 0, False, 0), ("toggle", "Lever"), ("tap", [5.8, T2, 2.4], 0, False, 0)]
    # The lever first: the lift rises empty and has to be called back.
    l.detour_steps = [("toggle", "Lever"), ("tap", [5.8, T2, 2.4], 0, True, 0), ("toggle", "Lever"),
                      ("tap", [2.0, 0, 0.0], 0, False, 0), ("toggle", "Lever"), ("tap", [5.8, T2, 2.4], 0, False, 0)]
    out.append(l)

    # L15: a lift the player cranks by hand: drag it up or down and it settles
    # on the nearest step. It serves three floors: the quarry floor, the
    # middle bench with the coral key, the top with the coral gate before the
    # flag. Plan: onto the lift, up one step, fetch the key, back onto the
    # lift, up one more, open the gate, plant the flag. Straight to the top
    # first finds the gate locked: down a step for the key.
    l = QuarryLevel("L15", "Hand Crank", "Drag a lift up or down with a finger; it settles on the nearest step. "
                                        "Stop at each floor the way needs.")
    l.island("Floor", -6.0, -1.0, -3.0, 1.0).island("Bench", 1.0, 6.0, -3.0, 1.0, T1)
    l.island("Top", -4.0, 3.6, 1.0, 5.2, T2)
    l.elevator("Lift", 0.0, 0, 0.0, lo=0, hi=2, links=("-x", "+x", "+z"))
    l.fence([(-4.0, 3.0), (-0.8, 3.0)], T2).fence([(0.8, 3.0), (3.6, 3.0)], T2)
    l.gate("Garden", 0.0, T2, 3.0, id=1)
    l.key(4.4, T1, -1.6, 1).start(-4.0, 0, -1.6).flag(-2.4, T2, 4.3)
    l.prop("Barrel", -5.4, 0, 0.4).prop("Barrel", -2.0, 0, -2.6, 20).prop("Lantern Post", -1.6, 0, 0.6)
    l.prop("Stone Blocks", 5.2, T1, 0.2, 15).prop("Mine Cart", 2.2, T1, -2.4).prop("Pickaxe Rack", 2.4, T2, 4.7)
    l.prop("Barrel", -3.4, T2, 1.6, 10).prop("Barrel", 3.0, T2, 1.5)
    l.rock(-5.3, 0, -2.5, 0.8).rock(5.4, T1, -2.5, 0.7, 30)
    l.steps = [("tap", [0.0, 0, 0.0], 0, False, 0), ("drag", "Lift", 1), ("tap", [4.4, T1, -1.6], 0, False, 0),
               ("tap", [0.0, T1, 0.0], 0, False, 0), ("drag", "Lift", 1), ("tap", l.pivot("Garden"), 0, False, 0),
               ("tap", [-2.4, T2, 4.3], 1, False, 0)]
    # Straight to the top: the gate is locked; back down a step for the key.
    l.detour_steps = [("tap", [0.0, 0, 0.0], 0, False, 0), ("drag", "Lift", 2), ("tap", [-2.4, T2, 4.3], 0, True, 0),
                      ("drag", "Lift", -1), ("tap", [4.4, T1, -1.6], 0, False, 0), ("tap", [0.0, T1, 0.0], 0, False, 0),
                      ("drag", "Lift", 1), ("tap", l.pivot("Garden"), 0, False, 0),
                      ("tap", [-2.4, T2, 4.3], 1, False, 0)]
    out.append(l)

    # L16: two lifts on one lever, hung as counterweights: the near one rests
    # on the floor, the far one up at the top, and each pull sends both to
    # their other ends. Plan: onto the near lift, pull (up to the bench, while
    # the far lift comes down to it), across onto the far lift, pull again (up
    # to the top), the flag. Pulled before the hero boards, the near lift goes
    # up empty.
    l = QuarryLevel("L16", "Counterweights", "One lever can drive two lifts in turn: ride one up while the other "
                                            "comes down to meet you.")
    l.island("Floor", -6.0, 0.0, -3.6, -0.5).island("Bench", -4.0, 4.5, -0.5, 2.5, T1)
    l.island("Top", 2.0, 7.2, 2.5, 5.2, T2)
    l.elevator("Near Lift", 1.0, 0, -1.5, lo=0, hi=1, links=("-x", "+z"))
    l.elevator("Far Lift", 5.5, T2, 1.5, lo=-1, hi=0, links=("-x", "+z"))
    l.toggle("Lever", -2.2, 0, -2.8, elevators=["Near Lift", "Far Lift"])
    l.start(-4.4, 0, -1.8).flag(3.4, T2, 4.2)
    l.prop("Barrel", -5.4, 0, -3.0).prop("Barrel", -0.6, 0, -3.1, 25).prop("Lantern Post", -0.5, 0, -1.0)
    l.prop("Stone Blocks", -3.2, T1, 1.9, 10).prop("Mine Cart", 0.6, T1, 1.8, 90).prop("Rail Track", -0.4, T1, 1.8, 90)
    l.prop("Pickaxe Rack", 6.2, T2, 4.7).prop("Barrel", 2.6, T2, 3.0)
    l.rock(-5.4, 0, -1.0, 0.7, 60).rock(3.8, T1, 0.1, 0.7)
    l.steps = [("tap", [1.0, 0, -1.5], 0, False, 0), ("toggle", "Lever"), ("tap", [5.5, T1, 1.5], 0, False, 0),
               ("toggle", "Lever"), ("tap", [3.4, T2, 4.2], 0, False, 0)]
    # The lever before boarding: the near lift leaves without the hero and is called back.
    l.detour_steps = [("toggle", "Lever"), ("tap", [1.0, T1, -1.5], 0, True, 0), ("toggle", "Lever"),
                      ("tap", [1.0, 0, -1.5], 0, False, 0), ("toggle", "Lever"), ("tap", [5.5, T1, 1.5], 0, False, 0),
                      ("toggle", "Lever"), ("tap", [3.4, T2, 4.2], 0, False, 0)]
    out.append(l)

    # L17: keys and doorways again, with a weight. The flag's terrace is
    # behind the coral door in the floor's cliff; the coral key waits in a shed
    # on the islet across the gap, which a doorway reaches, and the shed's gate
    # opens only while the plate back on the floor is pressed. Plan: the crate
    # on the plate, through the doorway and the shed's gate for the key, back
    # through both, the coral door, the flag.
    l = QuarryLevel("L17", "Across the Cut", "Plates and keys together: hold the shed open with the crate, fetch "
                                            "the key across the doorway, bring it home.")
    l.island("Floor", -6.6, 0.0, -3.0, 1.0).island("Terrace", -6.6, 0.0, 1.0, 4.2, T1)
    l.island("Islet", 3.0, 7.6, -3.2, 3.0, 0.3)
    l.door("Floor Door", -0.9, 0, -1.0, to=["Islet Door"]).door("Islet Door", 4.0, 0.3, -2.2)
    l.fence([(3.0, 0.3), (5.2, 0.3)], 0.3).fence([(6.8, 0.3), (7.6, 0.3)], 0.3)
    l.door_gate("Shed", 6.0, 0.3, 0.3)
    l.door("Up", -3.4, 0, 1.0, id=1, locked=True, to=["Terrace Door"], cliff=True)
    l.door("Terrace Door", -1.6, T1, 3.2)
    l.plate("Plate", -4.8, 0, -2.0, doors=["Shed"])
    l.box("Crate", -2.4, 0, -2.5)
    l.key(4.4, 0.3, 1.9, 1).start(-3.0, 0, -1.0).flag(-5.2, T1, 2.6)
    l.prop("Barrel", -6.0, 0, 0.3).prop("Lantern Post", -1.8, 0, 0.4).prop("Stone Blocks", 7.0, 0.3, -2.4, 20)
    l.prop("Barrel", 7.0, 0.3, 2.4).prop("Barrel", 6.5, 0.3, 2.6, 30).prop("Pickaxe Rack", -3.6, T1, 3.8)
    l.prop("Mine Cart", -0.6, T1, 1.6, 90)
    l.rock(-6.0, 0, -2.5, 0.7, 20).rock(6.8, 0.3, -0.8, 0.7)
    l.steps = [("carry", "Crate", [-4.8, 0, -2.0]), ("tap", [4.4, 0.3, 1.9], 2, False, 0),
               ("tap", l.pivot("Up"), 2, False, 0), ("tap", [-5.2, T1, 2.6], 1, False, 0)]
    out.append(l)

    # L18: everything the quarry has taught. The coral key lies in a shed on
    # the floor behind a timed plate's gate; the doorway up to the bench opens
    # on a plain plate; a hand-cranked lift climbs from the bench to the top,
    # where the coral gate keeps the flag. One crate for two plates, and the
    # shed shuts behind a hero who ran the timed plate himself. Plan: the crate
    # on the timed plate, the key from the shed, out again, the crate on to
    # the doorway's plate, up through the doorway onto the lift, crank it up,
    # the coral gate, the flag.
    l = QuarryLevel("L18", "Quarry Master", "Everything together: weights, timed plates, lifts and keys. One crate "
                                           "has two jobs; do them in the right order.")
    l.island("Floor", -6.6, 1.0, -4.2, 1.2).island("Bench", -6.6, 1.0, 1.2, 4.6, T1)
    l.island("Top", 3.0, 7.6, -0.6, 6.0, T2)
    l.fence([(-2.4, 1.2), (-2.4, -1.4), (-1.4, -1.4)]).fence([(0.2, -1.4), (1.0, -1.4)])
    l.door_gate("Shed", -0.6, 0, -1.4)
    l.door("Up", -4.0, 0, 1.2, locked=True, to=["Bench Door"], cliff=True).door("Bench Door", -5.0, T1, 3.6)
    l.elevator("Lift", 2.0, T1, 2.8, lo=0, hi=1, links=("-x", "+x"))
    l.fence([(3.0, 3.2), (4.4, 3.2)], T2).fence([(6.0, 3.2), (7.6, 3.2)], T2)
    l.gate("Garden", 5.2, T2, 3.2, id=1)
    l.plate("Timer", -3.2, 0, -3.1, doors=["Shed"], delay=3.5).plate("Plate", -5.5, 0, -3.1, doors=["Up"])
    l.box("Crate", -4.4, 0, -1.4)
    l.key(0.5, 0, 0.4, 1).start(-0.8, 0, -3.5).flag(3.7, T2, 4.8)
    l.prop("Barrel", -6.1, 0, 0.5).prop("Lantern Post", -2.9, 0, 0.6).prop("Stone Blocks", -2.2, T1, 4.0, 10)
    l.prop("Mine Cart", -0.4, T1, 1.8, 90).prop("Rail Track", -1.4, T1, 1.8, 90).prop("Barrel", 7.0, T2, 0.0)
    l.prop("Pickaxe Rack", 6.6, T2, 2.3).prop("Barrel", 3.6, T2, -0.1)
    l.rock(0.3, 0, -3.7, 0.7, 30).rock(6.9, T2, 0.9, 0.7)
    outside, timer, plate, lift, key, flag = [-0.6, 0, -3.0], [-3.2, 0, -3.1], [-5.5, 0, -3.1], [2.0, T1, 2.8], \
        [0.5, 0, 0.4], [3.7, T2, 4.8]
    l.steps = [("carry", "Crate", timer), ("tap", key, 1, False, 0), ("tap", outside, 1, False, 0),
               ("carry", "Crate", plate), ("tap", lift, 1, False, 0), ("drag", "Lift", 1),
               ("tap", l.pivot("Garden"), 0, False, 0), ("tap", flag, 1, False, 0)]
    # The timed plate run by the hero: the shed shuts behind him, and the crate has to let him out.
    l.detour_steps = [("tap", timer, 0, False, 0.6), ("tap", key, 1, False, 0), ("pause", 4.0),
                      ("tap", outside, 0, True, 0), ("carry", "Crate", timer), ("tap", outside, 1, False, 0),
                      ("carry", "Crate", plate), ("tap", lift, 1, False, 0), ("drag", "Lift", 1),
                      ("tap", l.pivot("Garden"), 0, False, 0), ("tap", flag, 1, False, 0)]
    out.append(l)
    return out


# ---------------------------------------------------------------- building
def walk_nodes(objects):
    stack = list(objects)
    while stack:
        o = stack.pop()
        yield o
        stack.extend(o.get("children", []))


def remap_materials(doc, table=None):
    """The materials of `table` (old name: new name; default the first
    package's into the quarry's) renamed throughout a scene's documents."""
    table = REMAP if table is None else table
    if isinstance(doc, dict):
        a = doc.get("asset")
        if isinstance(a, str) and a.startswith("Materials/"):
            name = a[len("Materials/"):-len(".json")]
            if name in table:
                doc["asset"] = "Materials/%s.json" % table[name]
        for v in doc.values():
            remap_materials(v, table)
    elif isinstance(doc, list):
        for v in doc:
            remap_materials(v, table)


def repaint(scene, table, sky, ambient, sun):
    """A scene built by `build` in another package's colours, for the packages
    made of the quarry's pieces: its materials renamed by `table`, the sky (the
    camera's clear colour and the fog), the ambient light, and the sun
    (`sun`: "colour", and optionally "intensity" and "rotation")."""
    objects = scene["objects"]
    remap_materials(objects, table)
    by_name = {o["name"]: o for o in objects if "name" in o}
    for c in by_name["Main Camera"]["components"]:
        if c["type"] == "Camera":
            c["fields"]["m_BackgroundColor"] = sky
    for c in by_name["Atmosphere"]["components"]:
        for entry in c["fields"]["m_Colors"]:
            if entry["name"] == "FakeFogColor":
                entry["value"] = sky + [1]
            elif entry["name"] == "_AmbientColor":
                entry["value"] = ambient
    light = by_name["Sun"]
    if "rotation" in sun:
        light["rotation"] = sun["rotation"]
    for c in light["components"]:
        if c["type"] == "Light":
            c["fields"]["m_Color"] = sun["colour"]
            if "intensity" in sun:
                c["fields"]["m_Intensity"] = sun["intensity"]
    return scene


class Ids:
    def __init__(self, objects):
        self.last = 0
        for o in walk_nodes(objects):
            self.last = max(self.last, o["id"], *[c.get("id", 0) for c in o.get("components", [])])

    def __call__(self):
        self.last += 1
        return self.last


def build(level):
    # A switch's doors wear its badge and colour (make_levels.door_look).
    for s in list(level.plates.values()) + list(level.toggles.values()):
        for d in s["doors"]:
            assert "switch" not in level.doors[d], "%s: door %s has two switches" % (level.name, d)
            level.doors[d]["switch"] = s["look"]
    scene = ml.build(level)
    objects = scene["objects"]
    remap_materials(objects)
    by_name = {o["name"]: o for o in objects}
    ids = Ids(objects)
    for c in by_name["Main Camera"]["components"]:
        if c["type"] == "Camera":
            c["fields"]["m_BackgroundColor"] = SKY
    for c in by_name["Atmosphere"]["components"]:
        for entry in c["fields"]["m_Colors"]:
            if entry["name"] == "FakeFogColor":
                entry["value"] = SKY + [1]
            elif entry["name"] == "_AmbientColor":
                entry["value"] = AMBIENT
    logic = by_name["GameLogic"]
    sc = ml.Scene()
    sc.next_id = ids.last
    for mesh, x, y, z, yaw, scale in level.props:
        logic["children"].append(ml.prop_node(sc, mesh, mesh, [x, y, z], yaw, scale))
    ids.last = sc.next_id

    def door_ref(name):
        return {"ref": by_name["Door " + name]["id"]}

    elevator_ids = {name: ids() for name in level.elevators}
    pieces = []
    if level.elevators:
        root = prefab_root("Elevator")
        elevator = component_id(root, "Elevator")
        link_objects = {o["name"]: o["id"] for o in objects_with(root, "NavMeshLink")}
        edge_links = {"-z": "Link Front", "+z": "Link Back", "-x": "Link Left", "+x": "Link Right"}
        for name, e in level.elevators.items():
            overrides = {str(elevator): {"fields": {"limitMin": e["lo"], "limitMax": e["hi"], "_snapGrid": GRID}}}
            for edge, link in edge_links.items():
                if edge not in e["links"]:
                    overrides[str(link_objects[link])] = {"active": False}
            pieces.append({"id": elevator_ids[name], "prefab": "Prefabs/Elevator.json", "name": name,
                           "position": e["pos"], "overrides": overrides})

    def switch_fields(s):
        return {"doors": [door_ref(d) for d in s["doors"]],
                "elevators": [{"ref": elevator_ids[e]} for e in s["elevators"]]}

    if level.plates:
        plate = component_id(prefab_root("Pressure Plate"), "PressurePlate")
        for name, p in level.plates.items():
            fields = switch_fields(p)
            fields.update({"unpressDelay": p["delay"], "once": p["once"]})
            overrides = ml.switch_look(p["look"], "Pressure Plate")
            overrides[str(plate)] = {"fields": fields}
            pieces.append({"id": ids(), "prefab": "Prefabs/Pressure Plate.json", "name": name, "position": p["pos"],
                           "overrides": overrides})
    if level.toggles:
        toggle = component_id(prefab_root("Toggle"), "Toggle")
        for name, t in level.toggles.items():
            overrides = ml.switch_look(t["look"], "Toggle")
            overrides[str(toggle)] = {"fields": switch_fields(t)}
            pieces.append({"id": ids(), "prefab": "Prefabs/Toggle.json", "name": name, "position": t["pos"],
                           "overrides": overrides})
    for name, (x, y, z) in level.boxes.items():
        pieces.append({"id": ids(), "prefab": "Prefabs/Box.json", "name": name, "position": [x, y + BOX_REST, z]})
    # Before the listener (the last object): pieces are level objects like the doors.
    objects[-1:-1] = pieces
    return scene


BOX_REST = 0.4  # a crate's centre over the floor it rests on (half its edge)


# ---------------------------------------------------------------- solutions
CAM_UP = (0.0, math.cos(math.radians(ml.CAMERA_PITCH)), math.sin(math.radians(ml.CAMERA_PITCH)))
SCREEN = (1280, 720)
# The carried box sits under the pointer moved up by the finger offset:
# GameConstants.m_FingerOffset (0, 0.5) cm at 150 dpi (what a headless screen
# reports as unknown), in pixels.
FINGER_OFFSET_PX = 0.5 * 0.393701 * 150
CARRY_MOVES = 24    # frames the finger takes from the box to its drop point
CARRY_SETTLE = 36   # frames it then holds still while the box glides over the point
DRAG_FRAMES = 26    # frames the finger takes for one elevator step (0.06 a frame: the hero on it keeps up)


def screen(level, q):
    x, y = ml.screen_point(level.camera, q)
    assert 0.02 < x < 0.98 and 0.02 < y < 0.98, (level.name, q, x, y)
    return x, y


def pointer(events, frame, type_, xy, comment=None):
    e = {"frame": frame, "type": type_, "x": round(xy[0], 6), "y": round(xy[1], 6)}
    if comment:
        e["comment"] = comment
    events.append(e)


def solution(level, steps, what, script="make_levels_2.py"):
    """A replay of `steps` (QuarryLevel's solution steps), each after the time
    the one before it needs: walks as make_levels.solution times them, a carry
    as long as the finger takes plus the box's fall and the plate's press, a
    lift as long as the drag plus the navigation mesh's rebuild."""
    events = []
    frame = 30
    here = list(level.hero)
    boxes = {k: list(v) for k, v in level.boxes.items()}
    for step in steps:
        kind = step[0]
        if kind == "tap":
            _, point, doors, stays, wait = step
            xy = screen(level, point)
            pointer(events, frame, "move", xy)
            pointer(events, frame + 1, "down", xy, "walk to (%g, %g, %g)" % tuple(point))
            pointer(events, frame + 3, "up", xy)
            if stays:
                frame += 3 + 2 * FPS
                continue
            seconds = math.dist(here, point) * 1.5 / 1.2 + doors * 1.6 + 1.5 + wait
            frame += 3 + int(math.ceil(seconds * FPS))
            here = point
        elif kind == "toggle":
            _, name = step
            t = level.toggles[name]["pos"]
            xy = screen(level, [t[0], t[1] + 0.45, t[2]])
            pointer(events, frame, "move", xy)
            pointer(events, frame + 1, "down", xy, 'toggle "%s"' % name)
            pointer(events, frame + 3, "up", xy)
            moves = [level.elevators[e] for e in level.toggles[name]["elevators"]]
            travel = max([(e["hi"] - e["lo"]) * GRID for e in moves] or [0])
            frame += 3 + int(math.ceil((1.0 + travel / 2.0 * 1.2 + (1.0 if moves else 0)) * FPS))
        elif kind == "carry":
            _, name, target = step
            at = boxes[name]
            start = screen(level, [at[0], at[1] + BOX_REST, at[2]])
            aim = screen(level, target)
            end = (aim[0], aim[1] - FINGER_OFFSET_PX / SCREEN[1])
            # The box's screen point (the finger's plus the offset) stays inside
            # the 10 % margin the controller clamps it to.
            assert 0.1 < aim[0] < 0.9 and 0.1 < aim[1] < 0.9, (level.name, name, target, aim)
            pointer(events, frame, "move", start)
            pointer(events, frame + 1, "down", start, 'carry "%s"' % name)
            for i in range(1, CARRY_MOVES + 1):
                t = i / CARRY_MOVES
                pointer(events, frame + 1 + i, "move", (start[0] + (end[0] - start[0]) * t,
                                                        start[1] + (end[1] - start[1]) * t))
            frame += 2 + CARRY_MOVES + CARRY_SETTLE
            pointer(events, frame, "up", end)
            boxes[name] = list(target)
            # The fall (about 0.8 s from three units up), the plate's debounce and press delay.
            frame += int(math.ceil(1.6 * FPS))
        elif kind == "drag":
            _, name, n = step
            e = level.elevators[name]
            deck = [e["pos"][0], e["pos"][1] + e.setdefault("at", 0) * GRID, e["pos"][2]]
            press = screen(level, deck)
            # The drag begins once the finger has moved 10 pixels: first a step
            # sideways (no height on the camera-facing plane), whose point on
            # the deck becomes the drag's anchor, then straight up the plane.
            anchor = [deck[0] + 0.35, deck[1], deck[2]]
            rise = n * GRID
            s = rise / CAM_UP[1]
            top = [anchor[i] + CAM_UP[i] * s for i in range(3)]
            a, b = screen(level, anchor), screen(level, top)
            pointer(events, frame, "move", press)
            pointer(events, frame + 1, "down", press, 'drag "%s"' % name)
            pointer(events, frame + 3, "move", ((press[0] + a[0]) / 2, (press[1] + a[1]) / 2))
            pointer(events, frame + 5, "move", a)
            count = DRAG_FRAMES * abs(n)
            for i in range(1, count + 1):
                t = i / count
                pointer(events, frame + 5 + i, "move", (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            frame += 5 + count + 4
            pointer(events, frame, "up", b)
            e["at"] += n
            frame += int(math.ceil(1.2 * FPS))
        elif kind in ("wait", "pause"):
            frame += int(math.ceil(step[1] * FPS))
        else:
            raise ValueError(kind)
    for e in level.elevators.values():
        e.pop("at", None)
    return {"version": 1, "scene": level.name, "screen": list(SCREEN),
            "comment": "%s of %s (%s): made by tools/content/%s" % (what, level.name, level.title, script),
            "events": events}


def package(name, key, order, music, all_levels):
    """The package asset: its title and description keys (KEY_TITLE,
    KEY_DESCRIPTION), icon, place in play order, track and levels."""
    return {"type": "PackageData", "fields": {
        "m_DisplayName": {"Key": "PACKAGE_%s_TITLE" % key},
        "m_Description": {"Key": "PACKAGE_%s_DESCRIPTION" % key},
        "m_Icon": {"Name": "Textures/Package Icon %s.png" % name},  # drawn by tools/art/make_package_icons.py
        "m_Order": order,
        "m_Music": music,
        "scenes": [{"name": lv.name} for lv in all_levels]}}


def write_package(name, key, order, music, materials, all_levels, build_scene, script):
    """Writes a package made of the quarry's pieces: its materials, each level's
    scene (`build_scene`), solution and detour replays (their comments naming
    `script`), and the package asset. Returns the levels."""
    for material, doc in materials.items():
        ml.write_json("Materials/%s.json" % material, doc)
    for lv in all_levels:
        ml.write_json("Scenes/Levels/%s.json" % lv.name, build_scene(lv))
        ml.write_replay("Solutions/%s.replay" % lv.name, solution(lv, lv.steps, "Solution", script))
        if lv.detour_steps:
            ml.write_replay("Solutions/Detours/%s.replay" % lv.name,
                            solution(lv, lv.detour_steps, "A wrong choice and the way back", script))
    ml.write_json("Resources/Packages/%s.json" % name, package(name, key, order, music, all_levels), indent=2)
    return all_levels


ml.DOOR_STYLES.update(DOOR_STYLES)


def write_all():
    """Writes the palette, the scenes, their solutions and the package; returns the levels."""
    # The package's own track: the E minor cycle of "summit" (tools/audio/make_sounds.sh), steady under the work.
    return write_package(PACKAGE, "QUARRY", 1, "summit", MATERIALS, levels(), build, "make_levels_2.py")


if __name__ == "__main__":
    print("%d levels written" % len(write_all()))
