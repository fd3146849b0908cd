#!/usr/bin/env python3
"""The fourth and last package, "Sunset Ridge": level scenes L29..L38, their
solutions, the package asset and the ridge's palette.

    python3 tools/content/make_levels_4.py [content folder]

(tools/content/make_levels.py runs it too, after the other packages, and
writes the build list with all of them.) Levels are make_levels_2.QuarryLevels:
islands, doors, keys and flag places as in the first package, with crates,
pressure plates, toggles and elevators on top. What this package adds is the
way the pieces are put together: plates and timed plates driving lifts (a
crate holds a lift up while the hero rides it; a timed plate's lift comes
back by itself), a lever swapping the way up and the way into a yard, and in
its last levels every mechanic the game has at once.

The look: a mountain ridge at sunset. Golden evening turf over dusky violet
rock under a peach and rose sky, a low warm sun, pale stone door houses with
plum and copper roofs, and the ridge's own props (stone cairns, pennant lines,
wind-bent pines, lit stone lanterns) in place of the meadow's trees and
flowers and the quarry's barrels and carts.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels as ml  # noqa: E402
import make_levels_2 as quarry  # noqa: E402
from make_levels import T1, T2  # noqa: E402
from make_levels_2 import QuarryLevel  # noqa: E402

PACKAGE = "Sunset"
# The package's own music track, by its name among the "Music" settings' tracks
# (made by tools/audio/make_sounds.sh, listed by tools/audio/make_assets.py).
MUSIC = "sunset"

# ---------------------------------------------------------------- palette
SKY = [0.97, 0.75, 0.66]
AMBIENT = [0.52, 0.42, 0.56]
# A low evening sun from the west, warm; the ambient light is the sky's violet.
SUN = {"rotation": [34, -62, 0], "colour": [1.0, 0.8, 0.6], "intensity": 0.82}

lit = quarry.lit

# The ridge's materials: soft, so that keys, padlocks, crates, plates, levers
# and lifts stand out against them as they do in the other packages.
MATERIALS = {
    "Sunset Turf": lit([0.8, 0.74, 0.47]),
    "Sunset Rock": lit([0.58, 0.49, 0.63], wrap=0.35),
    "Sunset Timber": lit([0.64, 0.47, 0.41]),
    "Sunset Timber Dark": lit([0.46, 0.34, 0.34]),
    "Sunset Gravel": lit([0.86, 0.77, 0.67]),
    "Sunset Pine": lit([0.36, 0.5, 0.42]),
    "Sunset Pine Light": lit([0.45, 0.58, 0.46]),
    "Roof Plum": lit([0.52, 0.32, 0.36]),
    "Roof Copper": lit([0.74, 0.5, 0.36]),
    "Door Frame Dusk": lit([0.92, 0.85, 0.8], wrap=0.3),
    "Door Back Dusk": lit([0.66, 0.57, 0.6], wrap=0.3),
}

# The quarry's materials (the levels are built as quarry levels first) and
# the ridge's in their place.
REMAP = {
    "Quarry Floor": "Sunset Turf",
    "Quarry Rock": "Sunset Rock",
    "Quarry Timber": "Sunset Timber",
    "Quarry Timber Dark": "Sunset Timber Dark",
    "Quarry Gravel": "Sunset Gravel",
    "Quarry Shrub": "Sunset Pine",
    "Quarry Shrub Light": "Sunset Pine Light",
}

DUSK = ("Door Frame Dusk", "Door Back Dusk")
TIMBER = ("Sunset Timber", "Sunset Timber Dark")
DOOR_STYLES = {
    "L29": ("Roof Gable",) + DUSK + ("Roof Plum",),
    "L30": ("Roof Tower",) + DUSK + ("Roof Copper",),
    "L31": ("Roof Pyramid",) + TIMBER + ("Roof Plum",),
    "L32": ("Roof Gable",) + TIMBER + ("Roof Copper",),
    "L33": ("Roof Dome",) + DUSK + ("Roof Plum",),
    "L34": ("Roof Flat",) + DUSK + ("Roof Copper",),
    "L35": ("Roof Pyramid",) + DUSK + ("Roof Plum",),
    "L36": ("Roof Gable",) + TIMBER + ("Roof Plum",),
    "L37": ("Roof Tower",) + TIMBER + ("Roof Copper",),
    "L38": ("Roof Dome",) + DUSK + ("Roof Copper",),
}



# ---------------------------------------------------------------- the levels
def levels():
    out = []

    # L29: the top of the ridge stands two terraces over the meadow, and a lift
    # waits in the notch between them. The lift is driven by a pressure plate:
    # pressed, it sends the lift up; let go, it calls it down again. The hero
    # cannot be on the plate and on the lift at once, so the crate holds the
    # plate while he rides. Plan: onto the lift, the crate onto the plate, the
    # flag. The crate first sends the lift up empty: lift it off to call the
    # lift back.
    l = QuarryLevel("L29", "Evening Lift", "A plate can drive a lift: while something rests on it the lift stays "
                                          "up. Ride it while the crate keeps the plate down.")
    l.island("Meadow", -6.0, 1.0, -3.0, 2.0).island("Top", 3.0, 7.6, -2.6, 3.6, T2)
    l.elevator("Lift", 2.0, 0, 0.0, lo=0, hi=2, links=("-x", "+x"))
    l.plate("Plate", -3.6, 0, -1.8, elevators=["Lift"])
    l.box("Crate", -1.2, 0, -2.3)
    l.start(-4.4, 0, 0.6).flag(5.8, T2, 2.4)
    l.prop("Cairn", -5.3, 0, 1.4).prop("Stone Lantern", 0.3, 0, 1.5).prop("Summit Pine", -5.4, 0, -2.4, 20)
    l.prop("Summit Pine", 6.9, T2, -1.9, 60, 0.9).prop("Pennant Pole", 3.5, T2, 3.2).prop("Cairn", 7.0, T2, 1.0, 40, 0.8)
    l.rock(-2.2, 0, 1.4, 0.8, 30).rock(4.4, T2, -1.8, 0.7)
    lift, flag = [2.0, 0, 0.0], [5.8, T2, 2.4]
    l.steps = [("tap", lift, 0, False, 0), ("carry", "Crate", [-3.6, 0, -1.8]), ("pause", 1.5),
               ("tap", flag, 0, False, 0)]
    # The crate first: the lift goes up empty, and comes back once the crate is lifted off.
    l.detour_steps = [("carry", "Crate", [-3.6, 0, -1.8]), ("tap", flag, 0, True, 0),
                      ("carry", "Crate", [-1.2, 0, -2.3]), ("pause", 1.5), ("tap", lift, 0, False, 0),
                      ("carry", "Crate", [-3.6, 0, -1.8]), ("pause", 1.5), ("tap", flag, 0, False, 0)]
    out.append(l)

    # L30: a lever swaps two ways: the doorway up the cliff starts shut and the
    # gate of the yard on the bench starts open, and every pull swaps them. The
    # coral key lies in the yard, the flag in the coral garden down on the
    # meadow. Plan: pull, up to the bench, pull (the yard opens), the key, out
    # of the yard, pull (the way down opens), down, the coral gate, the flag.
    # Pulled with the hero in the yard, the lever shuts him in: pull again.
    l = QuarryLevel("L30", "Swinging Gates", "A lever that opens one way shuts another: leave the yard before you "
                                            "pull, and pull at each turn of the way.")
    l.island("Meadow", -6.0, 6.0, -4.4, 1.0).island("Bench", -6.0, 6.0, 1.0, 5.6, T1)
    l.door("Up", -3.6, 0, 1.0, locked=True, to=["Bench Door"], cliff=True).door("Bench Door", -3.0, T1, 2.9)
    l.fence([(0.6, 5.6), (0.6, 2.8), (2.6, 2.8)], T1).fence([(4.2, 2.8), (6.0, 2.8)], T1)
    l.door_gate("Yard", 3.4, T1, 2.8, locked=False)
    l.fence([(0.4, 1.0), (0.4, -1.8), (1.6, -1.8)]).fence([(3.2, -1.8), (6.0, -1.8)])
    l.gate("Garden", 2.4, 0, -1.8, id=1)
    l.toggle("Lever", -1.6, 0, -3.4, doors=["Up", "Yard"])
    l.key(5.0, T1, 4.5, 1).start(-4.2, 0, -3.2).flag(4.6, 0, 0.0)
    l.prop("Cairn", -5.3, 0, -0.6).prop("Stone Lantern", -2.2, 0, 0.5).prop("Summit Pine", 5.3, 0, -3.8, 30)
    l.prop("Pennant Pole", -5.6, T1, 4.8).prop("Summit Pine", -0.6, T1, 5.0, 70, 0.9).prop("Cairn", 1.5, T1, 4.9, 20)
    l.prop("Stone Lantern", 1.2, 0, 0.4)
    l.rock(-0.4, 0, -2.6, 0.8, 40).rock(-5.2, T1, 1.6, 0.7)
    bench, key, out_of_yard = [-1.6, T1, 2.2], [5.0, T1, 4.5], [1.8, T1, 2.0]
    l.steps = [("toggle", "Lever"), ("tap", bench, 1, False, 0), ("toggle", "Lever"), ("tap", key, 1, False, 0),
               ("tap", out_of_yard, 1, False, 0), ("toggle", "Lever"), ("tap", l.pivot("Garden"), 1, False, 0),
               ("tap", [4.6, 0, 0.0], 1, False, 0)]
    # Pulled with the hero still in the yard: he is shut in, and the next pull lets him out (and shuts the way down).
    l.detour_steps = [("toggle", "Lever"), ("tap", bench, 1, False, 0), ("toggle", "Lever"),
                      ("tap", key, 1, False, 0), ("toggle", "Lever"), ("tap", out_of_yard, 0, True, 0),
                      ("toggle", "Lever"), ("tap", out_of_yard, 1, False, 0), ("toggle", "Lever"),
                      ("tap", l.pivot("Garden"), 1, False, 0), ("tap", [4.6, 0, 0.0], 1, False, 0)]
    out.append(l)

    # L31: the lift rests up at the top, and a timed plate on the meadow calls
    # it down; when the plate lets go, some seconds after the hero steps off,
    # the lift goes back up, with whatever stands on it. Plan: stand on the
    # plate until the lift is down, then onto the lift before the ring runs
    # out, and ride it up to the flag.
    l = QuarryLevel("L31", "Return Ride", "A timed plate lets go by itself, and its lift goes back: be on the lift "
                                         "when it does.")
    l.island("Meadow", -6.0, 1.0, -3.0, 2.0).island("Top", 3.0, 7.6, -2.6, 3.6, T2)
    l.elevator("Lift", 2.0, T2, 0.0, lo=-2, hi=0, links=("-x", "+x"))
    l.plate("Timer", -1.4, 0, -1.7, elevators=["Lift"], delay=5.0)
    l.start(-4.6, 0, 0.4).flag(5.8, T2, 2.4)
    l.prop("Summit Pine", -5.4, 0, -2.4).prop("Cairn", -5.2, 0, 1.5, 30).prop("Stone Lantern", 0.4, 0, 1.5)
    l.prop("Pennant Pole", 3.4, T2, 3.1).prop("Summit Pine", 6.9, T2, -1.8, 50, 0.9).prop("Cairn", 4.2, T2, -2.0, 10)
    l.rock(-3.4, 0, -2.4, 0.8, 20).rock(7.0, T2, 1.2, 0.7)
    l.steps = [("tap", [-1.4, 0, -1.7], 0, False, 1.5), ("tap", [2.0, 0, 0.0], 0, False, 0), ("pause", 4.0),
               ("tap", [5.8, T2, 2.4], 0, False, 0)]
    # Straight for the lift: it is up at the top, out of reach, until the plate calls it.
    l.detour_steps = [("tap", [5.8, T2, 2.4], 0, True, 0), ("tap", [-1.4, 0, -1.7], 0, False, 1.5),
                      ("tap", [2.0, 0, 0.0], 0, False, 0), ("pause", 4.0), ("tap", [5.8, T2, 2.4], 0, False, 0)]
    out.append(l)

    # L32: the lift of L29 stands behind a fence whose gate has a timed plate,
    # and there is one crate. The hero can run the timed gate; the lift's plate
    # must stay down while he rides, so the crate goes there, after he is
    # through. Plan: the timed plate, through the gate onto the lift, the
    # crate on the lift's plate, the flag. The crate on the lift's plate first
    # sends the lift up before he can board it.
    l = QuarryLevel("L32", "Two Weights, One Lift", "The hero is a weight too: run the timed gate yourself and keep "
                                                   "the crate for the lift.")
    l.island("Meadow", -6.0, 1.0, -4.0, 2.6).island("Top", 3.0, 7.6, -2.6, 3.8, T2)
    l.fence([(-6.0, -0.6), (-3.4, -0.6)]).fence([(-1.8, -0.6), (1.0, -0.6)])
    l.door_gate("Gate", -2.6, 0, -0.6)
    l.elevator("Lift", 2.0, 0, 1.3, lo=0, hi=2, links=("-x", "+x"))
    l.plate("Timer", -0.6, 0, -2.0, doors=["Gate"], delay=4.0)
    l.plate("Lift Plate", -4.6, 0, -2.8, elevators=["Lift"])
    l.box("Crate", -2.6, 0, -3.3)
    l.start(-5.0, 0, -1.6).flag(5.8, T2, 2.8)
    l.prop("Stone Lantern", 0.4, 0, -3.5).prop("Cairn", -5.3, 0, 1.8, 20).prop("Summit Pine", -4.8, 0, 0.6, 40)
    l.prop("Pennant Pole", 4.0, T2, -2.0).prop("Summit Pine", 6.9, T2, -1.9, 10, 0.9).prop("Cairn", 7.0, T2, 1.0)
    l.rock(-1.0, 0, 1.6, 0.7, 30).rock(4.4, T2, 3.2, 0.7)
    lift, flag = [2.0, 0, 1.3], [5.8, T2, 2.8]
    l.steps = [("tap", [-0.6, 0, -2.0], 0, False, 0.6), ("tap", lift, 1, False, 0),
               ("carry", "Crate", [-4.6, 0, -2.8]), ("pause", 1.5), ("tap", flag, 0, False, 0)]
    # The crate on the lift's plate first: the lift leaves empty; the crate comes off to call it back.
    l.detour_steps = [("carry", "Crate", [-4.6, 0, -2.8]), ("tap", flag, 0, True, 0),
                      ("carry", "Crate", [-2.6, 0, -3.3]), ("pause", 1.5)] + l.steps
    out.append(l)

    # L33: two lifts hung on one lever as counterweights: the near one rests
    # on the meadow, the far one up at the top, and each pull sends both to
    # their other ends. The coral key lies on the bench between them; the flag
    # in the coral garden on the top. Plan: onto the near lift, pull (up to the
    # bench; the far lift comes down to it), the key, onto the far lift, pull,
    # the coral gate, the flag. Pulled before the hero boards, the near lift
    # leaves without him.
    l = QuarryLevel("L33", "Twin Lifts", "One lever, two lifts moving opposite ways: ride one up, pick up the key, "
                                        "and catch the other on its way.")
    l.island("Meadow", -6.0, 0.0, -3.6, -0.5).island("Bench", -4.0, 4.5, -0.5, 2.5, T1)
    l.island("Top", 2.0, 7.6, 2.5, 6.6, T2)
    l.elevator("Near Lift", 1.0, 0, -1.5, lo=0, hi=1, links=("-x", "+z"))
    l.elevator("Far Lift", 5.5, T2, 1.5, lo=-1, hi=0, links=("-x", "+z"))
    l.toggle("Lever", -2.2, 0, -2.8, elevators=["Near Lift", "Far Lift"])
    l.fence([(2.0, 3.8), (4.0, 3.8)], T2).fence([(5.6, 3.8), (7.6, 3.8)], T2)
    l.gate("Garden", 4.8, T2, 3.8, id=1)
    l.key(-2.6, T1, 1.6, 1).start(-4.4, 0, -1.8).flag(3.2, T2, 5.6)
    l.prop("Cairn", -5.4, 0, -3.0).prop("Stone Lantern", -0.6, 0, -3.1).prop("Summit Pine", -3.4, T1, 0.2, 30, 0.9)
    l.prop("Pennant Pole", -0.6, T1, 2.0).prop("Cairn", 3.6, T1, 0.0, 20, 0.8).prop("Summit Pine", 7.0, T2, 6.0, 60)
    l.prop("Stone Lantern", 2.5, T2, 3.0)
    l.rock(-5.4, 0, -1.0, 0.7, 60).rock(6.4, T2, 4.8, 0.7)
    l.steps = [("tap", [1.0, 0, -1.5], 0, False, 0), ("toggle", "Lever"), ("tap", [-2.6, T1, 1.6], 0, False, 0),
               ("tap", [5.5, T1, 1.5], 0, False, 0), ("toggle", "Lever"), ("tap", l.pivot("Garden"), 0, False, 0),
               ("tap", [3.2, T2, 5.6], 1, False, 0)]
    # The lever before boarding: the near lift leaves without the hero and is called back.
    l.detour_steps = [("toggle", "Lever"), ("tap", [1.0, T1, -1.5], 0, True, 0), ("toggle", "Lever")] + l.steps
    out.append(l)

    # L34: a lift cranked by hand serves three floors: the meadow, the bench
    # with the coral key, the top with the coral garden. On the meadow the lift
    # stands behind a fence whose gate holds only while the crate is on its
    # plate. Plan: the crate on the plate, through the gate onto the lift, up a
    # step, the key, back on, up a step, the gate, the flag. Straight to the
    # top, the gate is locked: down a step for the key.
    l = QuarryLevel("L34", "Crank and Crate", "A crate holds the way to the lift open; crank the lift by hand and "
                                             "stop at the floor with the key.")
    l.island("Meadow", -7.0, -1.0, -3.4, 1.8).island("Bench", 1.0, 6.0, -3.0, 1.0, T1)
    l.island("Top", -4.0, 3.6, 1.5, 6.2, T2)
    l.elevator("Lift", 0.0, 0, 0.5, lo=0, hi=2, links=("-x", "+x", "+z"))
    l.fence([(-7.0, -0.8), (-4.6, -0.8)]).fence([(-3.0, -0.8), (-1.0, -0.8)])
    l.door_gate("Gate", -3.8, 0, -0.8)
    l.plate("Plate", -5.6, 0, -2.4, doors=["Gate"])
    l.box("Crate", -2.0, 0, -2.6)
    l.fence([(-4.0, 3.4), (-0.8, 3.4)], T2).fence([(0.8, 3.4), (3.6, 3.4)], T2)
    l.gate("Garden", 0.0, T2, 3.4, id=1)
    l.key(4.4, T1, -1.6, 1).start(-4.0, 0, -2.0).flag(-2.4, T2, 5.0)
    l.prop("Cairn", -6.4, 0, 1.2).prop("Stone Lantern", -1.6, 0, 1.2).prop("Summit Pine", 5.3, T1, 0.3, 20, 0.9)
    l.prop("Cairn", 2.2, T1, -2.4, 40, 0.8).prop("Pennant Pole", -3.6, T2, 2.0).prop("Summit Pine", 2.9, T2, 5.6, 50)
    l.rock(-6.4, 0, -2.9, 0.8).rock(5.4, T1, -2.5, 0.7, 30)
    lift = [0.0, 0, 0.5]
    up = [
        ("tap", lift, 1, False, 0), ("drag", "Lift", 1), ("tap", [4.4, T1, -1.6], 0, False, 0),
        ("tap", [0.0, T1, 0.5], 0, False, 0), ("drag", "Lift", 1), ("tap", l.pivot("Garden"), 0, False, 0),
        ("tap", [-2.4, T2, 5.0], 1, False, 0)]
    l.steps = [("carry", "Crate", [-5.6, 0, -2.4])] + up
    # Straight to the top: the garden is locked; back down a step for the key.
    l.detour_steps = [("carry", "Crate", [-5.6, 0, -2.4]), ("tap", lift, 1, False, 0), ("drag", "Lift", 2),
                      ("tap", [-2.4, T2, 5.0], 0, True, 0), ("drag", "Lift", -1)] + up[2:]
    out.append(l)

    # L35: the flag's garden is across a doorway on the islet, its gate held
    # by a timed plate back on the meadow, and the doorway itself is shut
    # unless the other plate is pressed. One crate, two plates: the crate
    # holds the doorway open, the hero runs the timed plate and makes for the
    # garden through the doorway before the ring runs out. Plan: the crate on
    # the doorway's plate, the hero on the timed plate, the flag. The crate on
    # the timed plate opens the garden but leaves the doorway shut.
    l = QuarryLevel("L35", "Round Trip", "Two plates, one crate: the crate holds the doorway, and the hero runs the "
                                        "timed gate across it.")
    l.island("Meadow", -6.0, -0.5, -3.0, 2.0).island("Islet", 2.5, 8.0, -3.0, 2.6, 0.3)
    l.door("Meadow Door", -1.6, 0, 0.8, locked=True, to=["Islet Door"]).door("Islet Door", 3.6, 0.3, -1.6)
    l.fence([(2.5, -0.2), (4.6, -0.2)], 0.3).fence([(6.2, -0.2), (8.0, -0.2)], 0.3)
    l.door_gate("Garden", 5.4, 0.3, -0.2)
    l.plate("Door Plate", -2.6, 0, -2.3, doors=["Meadow Door"])
    l.plate("Timer", -4.6, 0, -1.6, doors=["Garden"], delay=8.0)
    l.box("Crate", -4.8, 0, 1.0)
    l.start(-3.0, 0, -0.4).flag(7.2, 0.3, 1.3)
    l.prop("Summit Pine", -5.4, 0, -2.5, 20).prop("Stone Lantern", -0.9, 0, -2.6).prop("Cairn", -3.4, 0, 1.5, 30)
    l.prop("Pennant Pole", 5.6, 0.3, -2.7).prop("Cairn", 7.4, 0.3, -2.4, 10, 0.8).prop("Summit Pine", 3.2, 0.3, 2.0)
    l.rock(-5.4, 0, 0.0, 0.7, 40).rock(3.4, 0.3, 0.9, 0.7)
    flag = [7.2, 0.3, 1.3]
    l.steps = [("carry", "Crate", [-2.6, 0, -2.3]), ("tap", [-4.6, 0, -1.6], 0, False, 0.6),
               ("tap", flag, 2, False, 0)]
    # The crate on the timed plate: the garden opens, but the doorway stays shut; the crate moves to its plate.
    l.detour_steps = [("carry", "Crate", [-4.6, 0, -1.6]), ("tap", flag, 0, True, 0),
                      ("carry", "Crate", [-2.6, 0, -2.3]), ("tap", [-4.6, 0, -1.6], 0, False, 0.6),
                      ("tap", flag, 2, False, 0)]
    out.append(l)

    # L36: across the cut a doorway reaches the islet, where the coral key
    # waits in a shed. One lever swaps the doorway and the shed's gate: the
    # doorway starts open, the shed shut. Plan: across, pull (the shed opens,
    # the doorway shuts behind the hero), the key, out of the shed, pull (the
    # doorway opens, the shed shuts), back, the coral door, the flag. Pulled
    # at the start, the shed opens with the hero shut out on the meadow.
    l = QuarryLevel("L36", "The Far Shed", "A lever swaps a doorway and a gate: cross before you pull, and be "
                                            "out of the shed before you pull again.")
    l.island("Meadow", -6.6, 0.0, -3.0, 1.0).island("Terrace", -6.6, 0.0, 1.0, 4.2, T1)
    l.island("Islet", 3.0, 7.6, -3.2, 3.0, 0.3)
    l.door("Meadow Door", -0.9, 0, -1.0, to=["Islet Door"]).door("Islet Door", 4.0, 0.3, -2.2)
    l.fence([(3.0, 0.3), (5.2, 0.3)], 0.3).fence([(6.8, 0.3), (7.6, 0.3)], 0.3)
    l.door_gate("Shed", 6.0, 0.3, 0.3)
    l.door("Up", -3.4, 0, 1.0, id=1, locked=True, to=["Terrace Door"], cliff=True)
    l.door("Terrace Door", -1.6, T1, 3.2)
    l.toggle("Lever", -4.8, 0, -2.1, doors=["Meadow Door", "Shed"])
    l.key(4.4, 0.3, 1.9, 1).start(-3.0, 0, -1.0).flag(-5.2, T1, 2.6)
    l.prop("Summit Pine", -6.0, 0, 0.3).prop("Stone Lantern", -1.8, 0, 0.4).prop("Cairn", 7.0, 0.3, -2.4, 20)
    l.prop("Summit Pine", 7.0, 0.3, 2.4, 40, 0.9).prop("Pennant Pole", -3.8, T1, 3.8).prop("Cairn", -0.6, T1, 1.6)
    l.rock(-6.0, 0, -2.5, 0.7, 20).rock(6.8, 0.3, -0.8, 0.7)
    islet, key, out_of_shed = [6.4, 0.3, -2.4], [4.4, 0.3, 1.9], [6.9, 0.3, -1.6]
    l.steps = [("tap", islet, 1, False, 0), ("toggle", "Lever"), ("tap", key, 1, False, 0),
               ("tap", out_of_shed, 1, False, 0), ("toggle", "Lever"), ("tap", l.pivot("Up"), 1, False, 0),
               ("tap", [-5.2, T1, 2.6], 1, False, 0)]
    # Pulled first: the shed opens, but the doorway is shut and the hero cannot cross; pull it back.
    l.detour_steps = [("toggle", "Lever"), ("tap", islet, 0, True, 0), ("toggle", "Lever")] + l.steps
    out.append(l)

    # L37: everything the game has, in the quarry master's shape. The coral
    # key lies in a shed behind a timed plate's gate; the doorway up to the
    # bench opens on a plain plate; the lift from the bench to the top goes
    # where its lever sends it; the coral gate keeps the flag. One crate for
    # two plates. Plan: the crate on the timed plate, the key from the shed,
    # out, the crate on to the doorway's plate, through it onto the lift,
    # pull, the coral gate, the flag. The hero running the timed plate
    # himself is shut in the shed, and the crate has to let him out.
    l = QuarryLevel("L37", "Ridge Works", "Everything together: a crate with two jobs, a timed shed, a doorway on "
                                         "a plate, a lever's lift and a coral gate.")
    l.island("Meadow", -6.6, 1.0, -4.2, 1.2).island("Bench", -6.6, 1.0, 1.2, 4.6, T1)
    l.island("Top", 3.0, 7.6, -0.6, 6.0, T2)
    l.fence([(-2.4, 1.2), (-2.4, -1.4), (-1.4, -1.4)]).fence([(0.2, -1.4), (1.0, -1.4)])
    l.door_gate("Shed", -0.6, 0, -1.4)
    l.door("Up", -4.0, 0, 1.2, locked=True, to=["Bench Door"], cliff=True).door("Bench Door", -5.0, T1, 3.6)
    l.elevator("Lift", 2.0, T1, 2.8, lo=0, hi=1, links=("-x", "+x"))
    l.fence([(3.0, 3.2), (4.4, 3.2)], T2).fence([(6.0, 3.2), (7.6, 3.2)], T2)
    l.gate("Garden", 5.2, T2, 3.2, id=1)
    l.plate("Timer", -3.2, 0, -3.1, doors=["Shed"], delay=3.5).plate("Plate", -5.5, 0, -3.1, doors=["Up"])
    l.toggle("Lever", 0.2, 0, -3.4, elevators=["Lift"])
    l.box("Crate", -4.4, 0, -1.4)
    l.key(0.5, 0, 0.4, 1).start(-1.4, 0, -3.5).flag(3.7, T2, 4.8)
    l.prop("Cairn", -6.1, 0, 0.5).prop("Stone Lantern", -2.9, 0, 0.6).prop("Summit Pine", -2.2, T1, 4.0, 10)
    l.prop("Pennant Pole", -1.4, T1, 2.0).prop("Cairn", 7.0, T2, 0.0, 30).prop("Summit Pine", 6.6, T2, 2.3, 50, 0.9)
    l.prop("Stone Lantern", 3.6, T2, -0.1)
    l.rock(-6.0, 0, -3.8, 0.7, 30).rock(6.9, T2, 5.4, 0.7)
    outside, timer, plate, lift, key, flag = [-0.6, 0, -3.0], [-3.2, 0, -3.1], [-5.5, 0, -3.1], [2.0, T1, 2.8], \
        [0.5, 0, 0.4], [3.7, T2, 4.8]
    l.steps = [("carry", "Crate", timer), ("tap", key, 1, False, 0), ("tap", outside, 1, False, 0),
               ("carry", "Crate", plate), ("tap", lift, 1, False, 0), ("toggle", "Lever"),
               ("tap", l.pivot("Garden"), 0, False, 0), ("tap", flag, 1, False, 0)]
    # The timed plate run by the hero: the shed shuts behind him, and the crate has to let him out.
    l.detour_steps = [("tap", timer, 0, False, 0.6), ("tap", key, 1, False, 0), ("pause", 4.0),
                      ("tap", outside, 0, True, 0), ("carry", "Crate", timer), ("tap", outside, 1, False, 0),
                      ("carry", "Crate", plate), ("tap", lift, 1, False, 0), ("toggle", "Lever"),
                      ("tap", l.pivot("Garden"), 0, False, 0), ("tap", flag, 1, False, 0)]
    out.append(l)

    # L38: the summit, and every mechanic on the way. The coral key lies in a
    # pen on the meadow behind a timed plate's gate; the doorway up to the
    # bench opens with a lever; the lift from the bench to the top rises while
    # the crate holds its plate; the coral gate keeps the flag. Plan: the timed
    # plate, the key from the pen, out before it shuts, pull the lever, up
    # through the doorway onto the lift, the crate on the lift's plate, the
    # coral gate, the flag. The crate on the lift's plate too early sends the
    # lift up empty.
    l = QuarryLevel("L38", "Sunset Summit", "The last climb: a timed pen, a lever's doorway and a crate's lift, "
                                           "in the right order, to the highest flag.")
    l.island("Meadow", -7.0, 1.0, -4.6, 1.4).island("Bench", -7.0, 1.0, 1.4, 5.0, T1)
    l.island("Top", 3.0, 8.6, 0.0, 6.0, T2)
    l.fence([(-7.0, -1.4), (-5.0, -1.4)]).fence([(-3.4, -1.4), (-1.4, -1.4), (-1.4, 1.4)])
    l.door_gate("Pen", -4.2, 0, -1.4)
    l.door("Up", 0.0, 0, 1.4, locked=True, to=["Bench Door"], cliff=True).door("Bench Door", -3.0, T1, 3.6)
    l.elevator("Lift", 2.0, T1, 1.8, lo=0, hi=1, links=("-x", "+x"))
    l.fence([(3.0, 3.0), (5.0, 3.0)], T2).fence([(6.6, 3.0), (8.6, 3.0)], T2)
    l.gate("Garden", 5.8, T2, 3.0, id=1)
    l.plate("Timer", -2.6, 0, -3.0, doors=["Pen"], delay=10.0)
    l.toggle("Lever", -5.8, 0, -3.5, doors=["Up"])
    l.plate("Lift Plate", 0.0, 0, -3.4, elevators=["Lift"])
    l.box("Crate", 0.3, 0, -1.4)
    l.key(-6.0, 0, 0.3, 1).start(-1.2, 0, -4.0).flag(7.8, T2, 4.6)
    l.prop("Summit Pine", -2.0, 0, 0.8, 20).prop("Cairn", -6.5, 0, -2.2).prop("Stone Lantern", -0.8, 0, 0.9)
    l.prop("Pennant Pole", -6.4, T1, 4.5).prop("Cairn", -5.0, T1, 2.0, 30, 0.8).prop("Summit Pine", 0.3, T1, 4.5, 70)
    l.prop("Stone Lantern", 3.5, T2, 0.5).prop("Cairn", 8.0, T2, 0.6, 10).prop("Summit Pine", 3.6, T2, 5.4, 40, 0.9)
    l.rock(-3.4, 0, -4.1, 0.7, 20).rock(8.0, T2, 2.2, 0.7)
    timer, key, outside, lift, flag = [-2.6, 0, -3.0], [-6.0, 0, 0.3], [-4.2, 0, -2.7], [2.0, T1, 1.8], \
        [7.8, T2, 4.6]
    l.steps = [("tap", timer, 0, False, 0.6), ("tap", key, 1, False, 0), ("tap", outside, 1, False, 0),
               ("toggle", "Lever"), ("tap", lift, 1, False, 0), ("carry", "Crate", [0.0, 0, -3.4]),
               ("pause", 1.5), ("tap", l.pivot("Garden"), 0, False, 0), ("tap", flag, 1, False, 0)]
    # The crate on the lift's plate before the hero is on the lift: it rises empty; the crate comes off again.
    l.detour_steps = l.steps[:4] + [("carry", "Crate", [0.0, 0, -3.4]), ("tap", lift, 0, True, 0),
                                    ("carry", "Crate", [0.3, 0, -1.4]), ("pause", 1.5)] + l.steps[4:]
    out.append(l)
    return out


# ---------------------------------------------------------------- building
def build(level):
    """The quarry's scene of the level in this package's colours."""
    return quarry.repaint(quarry.build(level), REMAP, SKY, AMBIENT, SUN)


ml.DOOR_STYLES.update(DOOR_STYLES)


def write_all():
    """Writes the palette, the scenes, their solutions and the package; returns the levels."""
    return quarry.write_package(PACKAGE, "SUNSET", 3, MUSIC, MATERIALS, levels(), build, "make_levels_4.py")


if __name__ == "__main__":
    print("%d levels written" % len(write_all()))
