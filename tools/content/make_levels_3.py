#!/usr/bin/env python3
"""The third package, "Frost Ridge": level scenes L19..L28, their solutions,
the package asset and the ridge's palette.

    python3 tools/content/make_levels_3.py [content folder]

(tools/content/make_levels.py runs it too, after the second package, and
writes the build list with all of them.) Levels are make_levels_2.QuarryLevel
descriptions: the same pieces (crates, plates, timed plates, levers, lifts,
keys and doorways) and the same solution steps. What the ridge teaches is new
uses of them: a weight sends a lift (a plate drives the lift the hero rides,
and the crate is carried onto it while he waits on the deck), a weight taken
off brings the lift back, a latch (a plate that stays down once pressed) and a
timed plate that lends a lift for a few seconds.

The look: snowfields over slate-blue rock under a rose dusk sky, dark timber
door houses under snow roofs, snow-tipped firs, snow-capped rocks, cairns,
sleds and ski poles instead of the meadow's flowers or the quarry's carts.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels as ml  # noqa: E402
import make_levels_2 as quarry  # noqa: E402
from make_levels import T1, T2  # noqa: E402
from make_levels_2 import QuarryLevel  # noqa: E402

PACKAGE = "Ridge"
MUSIC = "frost"  # the package's own track (tools/audio/make_sounds.sh)

# ---------------------------------------------------------------- palette
SKY = [0.93, 0.84, 0.88]        # rose dusk over the snow
AMBIENT = [0.5, 0.52, 0.66]     # cool shade: snow in shadow turns blue
SUN = [1.0, 0.9, 0.86]          # low, pinkish light


def lit(colour, wrap=None):
    return quarry.lit(colour, wrap)


# Snow is bright but not white, so that white plates' symbols, the flag and
# the keys still read against it; the rock under it is the slate blue of a
# cold evening, the timber dark and warm.
MATERIALS = {
    "Ridge Snow": lit([0.9, 0.93, 0.98]),
    "Ridge Rock": lit([0.55, 0.6, 0.76], wrap=0.35),
    "Ridge Timber": lit([0.6, 0.44, 0.38]),
    "Ridge Timber Dark": lit([0.42, 0.31, 0.3]),
    "Ridge Ice": lit([0.74, 0.86, 0.95]),
    "Ridge Pine": lit([0.27, 0.45, 0.41]),
    "Ridge Pine Light": lit([0.36, 0.54, 0.5]),
    "Roof Snow": lit([0.97, 0.97, 1.0], wrap=0.3),
    "Door Frame Frost": lit([0.82, 0.85, 0.93], wrap=0.3),
    "Door Back Frost": lit([0.58, 0.6, 0.72], wrap=0.3),
}

# The quarry's materials (make_levels_2.build swaps the meadow's for them) and
# the ridge's in their place.
REMAP = {
    "Quarry Floor": "Ridge Snow",
    "Quarry Rock": "Ridge Rock",
    "Quarry Timber": "Ridge Timber",
    "Quarry Timber Dark": "Ridge Timber Dark",
    "Quarry Gravel": "Ridge Ice",
    "Quarry Shrub": "Ridge Pine",
    "Quarry Shrub Light": "Ridge Pine Light",
}

# Door houses of the ridge: dark timber or frosted plaster under snow or slate.
DOOR_STYLES = {
    "L19": ("Roof Gable", "Ridge Timber", "Ridge Timber Dark", "Roof Snow"),
    "L20": ("Roof Pyramid", "Door Frame Frost", "Door Back Frost", "Roof Snow"),
    "L21": ("Roof Gable", "Door Frame Frost", "Door Back Frost", "Roof Slate"),
    "L22": ("Roof Tower", "Ridge Timber", "Ridge Timber Dark", "Roof Snow"),
    "L23": ("Roof Flat", "Ridge Timber", "Ridge Timber Dark", "Roof Snow"),
    "L24": ("Roof Dome", "Door Frame Frost", "Door Back Frost", "Roof Snow"),
    "L25": ("Roof Gable", "Ridge Timber", "Ridge Timber Dark", "Roof Slate"),
    "L26": ("Roof Pyramid", "Ridge Timber", "Ridge Timber Dark", "Roof Snow"),
    "L27": ("Roof Tower", "Door Frame Frost", "Door Back Frost", "Roof Slate"),
    "L28": ("Roof Gable", "Ridge Timber", "Ridge Timber Dark", "Roof Snow"),
}



# ---------------------------------------------------------------- the levels
def levels():
    out = []

    # L19: the top terrace is two steps over the snowfield and a lift waits in
    # the notch between them; a plate out on the snow drives it. The hero on
    # the plate sends the lift up without him, and it comes back as he steps
    # off: the crate must press the plate while the hero waits on the deck.
    # Plan: onto the lift, the crate onto the plate (the lift rises), the flag.
    l = QuarryLevel("L19", "Snow Anchor", "Weights move lifts: a plate can drive a lift. Wait on the deck and "
                                        "let the crate press the plate for you.")
    l.island("Snowfield", -6.0, 1.0, -3.0, 2.0).island("Top", 3.0, 7.6, -2.6, 3.6, T2)
    l.elevator("Lift", 2.0, 0, 0.0, lo=0, hi=2, links=("-x", "+x"))
    l.plate("Plate", -3.4, 0, -1.9, elevators=["Lift"])
    l.box("Crate", -1.0, 0, -2.3)
    l.start(-4.4, 0, 0.4).flag(5.8, T2, 2.4)
    l.prop("Snow Pine", -5.3, 0, 1.4).prop("Snow Pine", -4.6, 0, 1.6, 40, 0.8).prop("Snow Cairn", -0.3, 0, 1.4)
    l.prop("Sled", -5.2, 0, -2.2, 20).prop("Snow Pine", 7.0, T2, 3.0, 10, 0.9).prop("Ski Poles", 4.0, T2, 3.0)
    l.prop("Snow Rock", 6.8, T2, -1.8, 30).prop("Snow Pine", 3.6, T2, -2.0, 0, 0.7)
    lift, flag, plate = [2.0, 0, 0.0], [5.8, T2, 2.4], [-3.4, 0, -1.9]
    l.steps = [("tap", lift, 0, False, 0), ("carry", "Crate", plate), ("pause", 3.0), ("tap", flag, 0, False, 0)]
    # The hero on the plate: the lift goes up empty and comes back as he steps off.
    l.detour_steps = [("tap", plate, 0, False, 1.0), ("tap", [-4.4, 0, 0.4], 0, False, 0), ("pause", 3.0),
                      ("tap", lift, 0, False, 0), ("carry", "Crate", plate), ("pause", 3.0),
                      ("tap", flag, 0, False, 0)]
    out.append(l)

    # L20: the coral key lies up on the bench, which the plate's lift reaches;
    # the coral gate of the flag's yard is back down on the snowfield. Up as in
    # L19, and then down again: the crate taken off the plate brings the lift
    # (and the hero on it) back. Plan: onto the lift, the crate onto the plate,
    # the key, back onto the lift, the crate off the plate, the gate, the flag.
    l = QuarryLevel("L20", "Down Again", "A lift on a plate comes back when the weight leaves: take the crate off "
                                       "to ride down.")
    l.island("Snowfield", -6.6, 0.0, -3.6, 3.4).island("Bench", 2.0, 7.2, -3.2, 3.0, T1)
    l.fence([(-6.6, 0.2), (-2.8, 0.2)]).fence([(-1.2, 0.2), (0.0, 0.2)])
    l.gate("Yard", -2.0, 0, 0.2, id=1)
    l.elevator("Lift", 1.0, 0, -1.8, lo=0, hi=1, links=("-x", "+x"))
    l.plate("Plate", -5.0, 0, -2.6, elevators=["Lift"])
    l.box("Crate", -1.6, 0, -3.0)
    l.key(5.6, T1, 1.6, 1).start(-3.2, 0, -1.6).flag(-5.0, 0, 2.2)
    l.prop("Snow Pine", -0.6, 0, 2.8).prop("Snow Pine", -0.5, 0, 1.2, 30, 0.7).prop("Sled", -6.0, 0, -1.2, 70)
    l.prop("Snow Cairn", 6.6, T1, -2.6).prop("Snow Pine", 6.7, T1, 2.5, 0, 0.9).prop("Ski Poles", 3.0, T1, 2.4)
    l.prop("Snow Rock", 4.2, T1, -2.6, 10)
    lift, key, plate = [1.0, 0, -1.8], [5.6, T1, 1.6], [-5.0, 0, -2.6]
    l.steps = [("tap", lift, 0, False, 0), ("carry", "Crate", plate), ("pause", 2.0), ("tap", key, 0, False, 0),
               ("tap", [1.0, T1, -1.8], 0, False, 0), ("carry", "Crate", [-2.6, 0, -2.9]), ("pause", 2.0),
               ("tap", l.pivot("Yard"), 0, False, 0), ("tap", [-5.0, 0, 2.2], 1, False, 0)]
    # Key in hand, the hero tries to walk down from the bench: no way; the crate taken off brings the lift.
    l.detour_steps = l.steps[:4] + [("tap", l.pivot("Yard"), 0, True, 0)] + l.steps[4:]
    out.append(l)

    # L21: two fences one behind the other, as in the quarry, one crate, and
    # the near gate's plate is a latch: once pressed it stays down. The hero
    # can hold the latch himself and go on; the far gate's plate in the middle
    # strip needs the crate. Plan: the hero on the latch, the crate onto the
    # far plate, through both gates to the flag.
    l = QuarryLevel("L21", "Ice Latch", "Latches: some plates freeze down once pressed. Step on the latch, and "
                                      "keep the crate for the plate that must stay pressed.")
    l.island("Snowfield", -6.0, 6.0, -3.6, 4.8)
    l.fence([(-6.0, 0.0), (-3.8, 0.0)]).fence([(-2.2, 0.0), (6.0, 0.0)])
    l.fence([(-6.0, 2.6), (2.2, 2.6)]).fence([(3.8, 2.6), (6.0, 2.6)])
    l.door_gate("Near", -3.0, 0, 0.0).door_gate("Far", 3.0, 0, 2.6)
    l.plate("Latch", 3.6, 0, -2.2, doors=["Near"], once=True).plate("Far Plate", 5.0, 0, 1.3, doors=["Far"])
    l.box("Crate", 0.4, 0, -2.8)
    l.start(-4.4, 0, -2.6).flag(0.0, 0, 3.9)
    l.prop("Snow Pine", 5.2, 0, -3.0).prop("Snow Pine", 4.6, 0, -3.2, 30, 0.7).prop("Snow Cairn", -2.0, 0, -0.4)
    l.prop("Snow Cairn", -5.4, 0, 1.9).prop("Ski Poles", 1.8, 0, 2.2).prop("Snow Pine", -5.2, 0, 4.1, 0, 0.9)
    l.prop("Snow Rock", 4.8, 0, 4.1, 20).prop("Snow Pine", -3.2, 0, 4.2, 50, 0.7)
    latch, far = [3.6, 0, -2.2], [5.0, 0, 1.3]
    l.steps = [("tap", latch, 0, False, 0.6), ("carry", "Crate", far), ("tap", [0.0, 0, 3.9], 2, False, 0)]
    # The crate on the latch: it stays down, so the crate is free again for the far plate.
    l.detour_steps = [("carry", "Crate", latch), ("tap", [0.0, 0, 3.9], 0, True, 0), ("carry", "Crate", far),
                      ("tap", [0.0, 0, 3.9], 2, False, 0)]
    out.append(l)

    # L22: the lift rests up at the top, and a timed plate on the snowfield
    # lends it for a few seconds: pressed, it sends the lift down; left, its
    # ring drains and then the lift goes back up, with whoever stands on it.
    # Plan: the hero on the plate (the lift comes down), onto the deck before
    # the ring runs out, ride up, the flag.
    l = QuarryLevel("L22", "Borrowed Lift", "A timed plate lends a lift: press it to call the lift down, then be "
                                          "on the deck when the ring runs out.")
    l.island("Snowfield", -6.0, 1.0, -3.0, 2.0).island("Top", 3.0, 7.6, -2.6, 3.6, T2)
    l.elevator("Lift", 2.0, T2, 0.0, lo=-2, hi=0, links=("-x", "+x"))
    l.plate("Timer", -1.4, 0, -1.8, elevators=["Lift"], delay=7.0)
    l.start(-4.4, 0, 0.4).flag(5.8, T2, 2.4)
    l.prop("Snow Pine", -5.3, 0, 1.4).prop("Snow Rock", -5.0, 0, -2.3, 40).prop("Sled", -3.0, 0, 1.4, 10)
    l.prop("Snow Cairn", 0.3, 0, 1.4).prop("Snow Pine", 7.0, T2, 3.0, 10, 0.9).prop("Ski Poles", 4.0, T2, 3.0)
    l.prop("Snow Pine", 6.8, T2, -1.8, 30, 0.8)
    l.steps = [("tap", [-1.4, 0, -1.8], 0, False, 2.5), ("tap", [2.0, 0, 0.0], 0, False, 0), ("pause", 8.0),
               ("tap", [5.8, T2, 2.4], 0, False, 0)]
    # Too slow: the lift goes back up empty; the plate calls it down again.
    l.detour_steps = [("tap", [-1.4, 0, -1.8], 0, False, 2.5), ("tap", [-4.4, 0, 0.4], 0, False, 0),
                      ("pause", 9.0), ("tap", [2.0, 0, 0.0], 0, True, 0), ("tap", [-1.4, 0, -1.8], 0, False, 2.5),
                      ("tap", [2.0, 0, 0.0], 0, False, 0), ("pause", 8.0), ("tap", [5.8, T2, 2.4], 0, False, 0)]
    out.append(l)

    # L23: two lifts, one above the other, each on a plate of its own down on
    # the snowfield, and one crate. The crate on the first plate takes the
    # hero to the bench; moved on to the second plate, it lets the first lift
    # fall back (the hero is off it by then) and sends the second one up.
    # Plan: onto the first lift, the crate on its plate, across the bench onto
    # the second lift, the crate on to its plate, the flag.
    l = QuarryLevel("L23", "Relay", "One crate, two lifts: move the weight on once the hero has left the first "
                                  "deck.")
    l.island("Snowfield", -6.6, -1.0, -3.4, 1.0).island("Bench", 1.0, 4.6, -3.4, 1.0, T1)
    l.island("Top", 3.0, 8.0, 1.0, 4.4, T2)
    l.elevator("Low Lift", 0.0, 0, -1.6, lo=0, hi=1, links=("-x", "+x"))
    l.elevator("High Lift", 5.6, T1, 0.0, lo=0, hi=1, links=("-x", "+z"))
    l.plate("Low Plate", -5.2, 0, -2.6, elevators=["Low Lift"])
    l.plate("High Plate", -5.2, 0, -0.2, elevators=["High Lift"])
    l.box("Crate", -2.6, 0, -2.9)
    l.start(-3.2, 0, -1.2).flag(6.4, T2, 3.4)
    l.prop("Snow Pine", -1.8, 0, 0.4, 0, 0.8).prop("Sled", -3.4, 0, 0.5, 80).prop("Snow Cairn", 3.9, T1, -2.8)
    l.prop("Snow Pine", 1.6, T1, 0.4, 20, 0.8).prop("Snow Pine", 7.4, T2, 1.6, 0, 0.9)
    l.prop("Ski Poles", 3.6, T2, 3.8).prop("Snow Rock", 4.6, T2, 3.9, 40)
    low, high = [0.0, 0, -1.6], [5.6, T1, 0.0]
    l.steps = [("tap", low, 0, False, 0), ("carry", "Crate", [-5.2, 0, -2.6]), ("pause", 2.0),
               ("tap", high, 0, False, 0), ("carry", "Crate", [-5.2, 0, -0.2]), ("pause", 2.0),
               ("tap", [6.4, T2, 3.4], 0, False, 0)]
    # The second plate first: the high lift goes up empty; the crate goes back to the first plate.
    l.detour_steps = [("tap", low, 0, False, 0), ("carry", "Crate", [-5.2, 0, -0.2]), ("pause", 1.0),
                      ("tap", high, 0, True, 0), ("carry", "Crate", [-5.2, 0, -2.6]), ("pause", 2.0),
                      ("tap", high, 0, False, 0), ("carry", "Crate", [-5.2, 0, -0.2]), ("pause", 2.0),
                      ("tap", [6.4, T2, 3.4], 0, False, 0)]
    out.append(l)

    # L24: L20's ridge with a second key: the coral key of the snowfield's
    # yard now waits in a garden up on the bench, behind a teal gate, and the
    # teal key lies down on the snowfield. The hero holds one key at a time.
    # Plan: the teal key, onto the lift, the crate onto the plate, the teal
    # gate, the coral key, back onto the lift, the crate off, the coral gate,
    # the flag.
    l = QuarryLevel("L24", "Key Lift", "Keys ride lifts too: fetch each key before the lift that needs it, and "
                                     "take the weight off to come back down.")
    l.island("Snowfield", -6.6, 0.0, -3.6, 3.4).island("Bench", 2.0, 7.2, -3.2, 3.2, T1)
    l.fence([(-6.6, 0.2), (-2.8, 0.2)]).fence([(-1.2, 0.2), (0.0, 0.2)])
    l.gate("Yard", -2.0, 0, 0.2, id=1)
    l.fence([(2.0, -0.2), (3.8, -0.2)], T1).fence([(5.4, -0.2), (7.2, -0.2)], T1)
    l.gate("Garden", 4.6, T1, -0.2, id=2)
    l.elevator("Lift", 1.0, 0, -1.8, lo=0, hi=1, links=("-x", "+x"))
    l.plate("Plate", -5.6, 0, -1.2, elevators=["Lift"])
    l.box("Crate", -5.8, 0, -3.0)
    l.key(-3.0, 0, -3.1, 2).key(3.0, T1, 1.6, 1).start(-3.2, 0, -1.8).flag(-5.0, 0, 2.2)
    l.prop("Snow Pine", -0.6, 0, 2.8).prop("Snow Pine", -0.5, 0, 1.2, 30, 0.7).prop("Snow Cairn", -0.6, 0, -3.2)
    l.prop("Snow Pine", 6.6, T1, 2.6, 0, 0.9).prop("Sled", 6.4, T1, -2.4, 10).prop("Snow Rock", 6.2, T1, 1.0, 30)
    lift, plate = [1.0, 0, -1.8], [-5.6, 0, -1.2]
    l.steps = [("tap", [-3.0, 0, -3.1], 0, False, 0), ("tap", lift, 0, False, 0), ("carry", "Crate", plate),
               ("pause", 2.0), ("tap", l.pivot("Garden"), 0, False, 0), ("tap", [3.0, T1, 1.6], 1, False, 0),
               ("tap", [1.0, T1, -1.8], 1, False, 0), ("carry", "Crate", [-4.0, 0, -2.2]), ("pause", 2.0),
               ("tap", l.pivot("Yard"), 0, False, 0), ("tap", [-5.0, 0, 2.2], 1, False, 0)]
    # Up without the teal key: the garden stays shut; down again (the crate off), the key, and up again.
    l.detour_steps = [("tap", lift, 0, False, 0), ("carry", "Crate", plate), ("pause", 2.0),
                      ("tap", l.pivot("Garden"), 0, False, 0), ("tap", [3.0, T1, 1.6], 0, True, 0),
                      ("tap", [1.0, T1, -1.8], 0, False, 0), ("carry", "Crate", [-4.0, 0, -2.2]), ("pause", 2.0),
                      ("tap", [-3.0, 0, -3.1], 0, False, 0), ("tap", lift, 0, False, 0),
                      ("carry", "Crate", plate), ("pause", 2.0)] + l.steps[4:]
    out.append(l)

    # L25: L22's borrowed lift, but its timed plate lies far out on the
    # snowfield and lets go after two seconds: the hero cannot run from it to
    # the deck in time. The crate holds the plate (the lift stays down) while
    # the hero boards; carried off, it starts the ring, and the lift takes the
    # hero up. Plan: the crate on the plate, onto the deck, the crate off, the
    # flag.
    l = QuarryLevel("L25", "Slow Thaw", "Too far to run: let the crate hold a timed plate, and lift it off once "
                                      "the hero is on the deck.")
    l.island("Snowfield", -6.6, 1.0, -3.0, 2.0).island("Top", 3.0, 7.6, -2.6, 3.6, T2)
    l.elevator("Lift", 2.0, T2, 0.0, lo=-2, hi=0, links=("-x", "+x"))
    l.plate("Timer", -5.4, 0, -2.2, elevators=["Lift"], delay=2.0)
    l.box("Crate", -2.2, 0, -2.4)
    l.start(-4.2, 0, 0.6).flag(5.8, T2, 2.4)
    l.prop("Snow Pine", -5.9, 0, 1.4).prop("Snow Pine", -5.3, 0, 1.5, 40, 0.7).prop("Sled", -2.4, 0, 1.4, 10)
    l.prop("Snow Cairn", 0.3, 0, 1.4).prop("Snow Pine", 7.0, T2, 3.0, 10, 0.9).prop("Ski Poles", 4.0, T2, 3.0)
    l.prop("Snow Rock", 6.8, T2, -1.8, 30)
    timer, deck = [-5.4, 0, -2.2], [2.0, 0, 0.0]
    l.steps = [("carry", "Crate", timer), ("pause", 3.0), ("tap", deck, 0, False, 0),
               ("carry", "Crate", [-2.2, 0, -2.4]), ("pause", 5.0), ("tap", [5.8, T2, 2.4], 0, False, 0)]
    # The hero runs the plate himself: the lift is back up before he reaches it; then the crate.
    l.detour_steps = [("tap", timer, 0, False, 2.5), ("tap", deck, 0, False, 0), ("pause", 4.0),
                      ("tap", [5.8, T2, 2.4], 0, True, 0), ("carry", "Crate", timer), ("pause", 3.0),
                      ("tap", deck, 0, False, 0), ("carry", "Crate", [-2.2, 0, -2.4]), ("pause", 5.0),
                      ("tap", [5.8, T2, 2.4], 0, False, 0)]
    out.append(l)

    # L26: a lever lift (as in the quarry) to the top, where the flag's yard
    # has a gate held open by a plate down on the snowfield. The hero cannot
    # stand on the plate and ride the lift; the crate holds the plate, the
    # lever sends the lift. Plan: the crate on the plate, onto the deck, pull,
    # through the yard's gate to the flag.
    l = QuarryLevel("L26", "Held Open", "A plate far below can hold a gate open up top: weigh it down before "
                                      "you ride away.")
    l.island("Snowfield", -6.0, 1.0, -3.0, 2.0).island("Top", 3.0, 7.6, -2.6, 3.6, T2)
    l.fence([(3.0, 0.6), (5.8, 0.6)], T2).fence([(7.4, 0.6), (7.6, 0.6)], T2)
    l.door_gate("Yard", 6.6, T2, 0.6)
    l.elevator("Lift", 2.0, 0, -1.2, lo=0, hi=2, links=("-x", "+x"))
    l.toggle("Lever", -3.4, 0, -2.2, elevators=["Lift"])
    l.plate("Plate", -4.8, 0, 0.8, doors=["Yard"])
    l.box("Crate", -1.4, 0, 0.9)
    l.start(-2.0, 0, -1.0).flag(4.2, T2, 2.6)
    l.prop("Snow Pine", -5.4, 0, -2.4).prop("Snow Pine", -5.0, 0, -1.7, 40, 0.7).prop("Snow Cairn", 0.4, 0, 1.4)
    l.prop("Sled", -0.4, 0, -2.5, 80).prop("Snow Pine", 7.1, T2, 3.1, 10, 0.9).prop("Ski Poles", 5.6, T2, 3.2)
    l.prop("Snow Rock", 6.9, T2, -2.0, 30).prop("Snow Pine", 4.0, T2, -2.1, 0, 0.7)
    l.steps = [("carry", "Crate", [-4.8, 0, 0.8]), ("tap", [2.0, 0, -1.2], 0, False, 0), ("toggle", "Lever"),
               ("tap", [4.2, T2, 2.6], 1, False, 0)]
    # The hero on the plate: up he goes with the lever, and the gate is shut; the lift brings him back.
    l.detour_steps = [("tap", [-4.8, 0, 0.8], 0, False, 0.6), ("tap", [2.0, 0, -1.2], 0, False, 0),
                      ("toggle", "Lever"), ("tap", [4.2, T2, 2.6], 0, True, 0), ("toggle", "Lever"),
                      ("carry", "Crate", [-4.8, 0, 0.8]), ("toggle", "Lever"), ("tap", [4.2, T2, 2.6], 1, False, 0)]
    out.append(l)

    # L27: L23's two lifts with a key: the flag stands in a garden up top
    # behind a coral gate, and the coral key lies on the bench between the
    # lifts, away from the second deck. Plan: onto the low lift, the crate on
    # its plate, the key, onto the high lift, the crate on to its plate, the
    # coral gate, the flag.
    l = QuarryLevel("L27", "Relay and Key", "Two lifts, one crate and a key on the way: pick it up between the "
                                          "rides.")
    l.island("Snowfield", -6.6, -1.0, -3.4, 1.0).island("Bench", 1.0, 4.6, -3.4, 1.0, T1)
    l.island("Top", 3.0, 8.0, 1.0, 5.0, T2)
    l.fence([(3.0, 3.0), (4.6, 3.0)], T2).fence([(6.2, 3.0), (8.0, 3.0)], T2)
    l.gate("Garden", 5.4, T2, 3.0, id=1)
    l.elevator("Low Lift", 0.0, 0, -1.6, lo=0, hi=1, links=("-x", "+x"))
    l.elevator("High Lift", 5.6, T1, 0.0, lo=0, hi=1, links=("-x", "+z"))
    l.plate("Low Plate", -5.2, 0, -2.6, elevators=["Low Lift"])
    l.plate("High Plate", -5.2, 0, -0.2, elevators=["High Lift"])
    l.box("Crate", -2.6, 0, -2.9)
    l.key(2.0, T1, -2.8, 1).start(-3.2, 0, -1.2).flag(4.0, T2, 4.2)
    l.prop("Snow Pine", -1.8, 0, 0.4, 0, 0.8).prop("Sled", -3.4, 0, 0.5, 80).prop("Snow Cairn", 4.0, T1, -2.9)
    l.prop("Snow Pine", 1.6, T1, 0.4, 20, 0.8).prop("Snow Pine", 7.4, T2, 1.6, 0, 0.9)
    l.prop("Ski Poles", 3.6, T2, 1.6).prop("Snow Rock", 7.3, T2, 4.4, 40)
    low, high = [0.0, 0, -1.6], [5.6, T1, 0.0]
    l.steps = [("tap", low, 0, False, 0), ("carry", "Crate", [-5.2, 0, -2.6]), ("pause", 2.0),
               ("tap", [2.0, T1, -2.8], 0, False, 0), ("tap", high, 0, False, 0),
               ("carry", "Crate", [-5.2, 0, -0.2]), ("pause", 2.0), ("tap", l.pivot("Garden"), 0, False, 0),
               ("tap", [4.0, T2, 4.2], 1, False, 0)]
    # The key left behind: up on the top the gate is locked; the crate goes back to bring the high lift down.
    l.detour_steps = [("tap", low, 0, False, 0), ("carry", "Crate", [-5.2, 0, -2.6]), ("pause", 2.0),
                      ("tap", high, 0, False, 0), ("carry", "Crate", [-5.2, 0, -0.2]), ("pause", 2.0),
                      ("tap", l.pivot("Garden"), 0, False, 0), ("tap", [4.0, T2, 4.2], 0, True, 0),
                      ("tap", [5.6, T2, 0.0], 0, False, 0), ("carry", "Crate", [-3.6, 0, -2.6]), ("pause", 2.0),
                      ("tap", [2.0, T1, -2.8], 0, False, 0), ("tap", high, 0, False, 0),
                      ("carry", "Crate", [-5.2, 0, -0.2]), ("pause", 2.0), ("tap", l.pivot("Garden"), 0, False, 0),
                      ("tap", [4.0, T2, 4.2], 1, False, 0)]
    out.append(l)

    # L28: the ridge's top, everything together. The coral key of the top's
    # garden lies in a shed on the snowfield whose gate a latch opens; the
    # lift rests up at the top and a timed plate too far from its deck calls
    # it down. The hero holds the latch himself (it stays down); the crate is
    # kept for the timed plate, taken off once the hero waits on the deck.
    # Plan: the latch, the key from the shed, the crate on the timed plate,
    # onto the deck, the crate off (the lift rises), the coral gate, the flag.
    l = QuarryLevel("L28", "Ridge Top", "Everything the ridge taught: a latch, a key, a lift lent by a timed plate "
                                      "and one crate to keep it down.")
    l.island("Snowfield", -6.6, 1.0, -3.0, 3.4).island("Top", 3.0, 7.6, -2.6, 4.2, T2)
    l.fence([(-6.6, 0.6), (-4.6, 0.6)]).fence([(-3.0, 0.6), (-1.0, 0.6), (-1.0, 3.4)])
    l.door_gate("Shed", -3.8, 0, 0.6)
    l.fence([(3.0, 1.4), (3.8, 1.4)], T2).fence([(5.4, 1.4), (7.6, 1.4)], T2)
    l.gate("Garden", 4.6, T2, 1.4, id=1)
    l.elevator("Lift", 2.0, T2, 0.0, lo=-2, hi=0, links=("-x", "+x"))
    l.plate("Latch", -0.2, 0, -2.2, doors=["Shed"], once=True)
    l.plate("Timer", -5.6, 0, -2.2, elevators=["Lift"], delay=2.0)
    l.box("Crate", -3.0, 0, -2.6)
    l.key(-5.6, 0, 2.4, 1).start(-2.4, 0, -0.6).flag(6.6, T2, 3.2)
    l.prop("Snow Pine", 0.2, 0, 2.7, 0, 0.9).prop("Snow Pine", 0.4, 0, 1.8, 40, 0.7).prop("Snow Cairn", -2.0, 0, 2.8)
    l.prop("Sled", -6.0, 0, -0.4, 80).prop("Snow Pine", 3.6, T2, 3.6, 10, 0.8).prop("Ski Poles", 7.0, T2, -0.6)
    l.prop("Snow Rock", 6.8, T2, -2.0, 30).prop("Snow Pine", 3.7, T2, -2.1, 0, 0.7)
    latch, key, timer, deck = [-0.2, 0, -2.2], [-5.6, 0, 2.4], [-5.6, 0, -2.2], [2.0, 0, 0.0]
    flag = [6.6, T2, 3.2]
    l.steps = [("tap", latch, 0, False, 0.6), ("tap", key, 1, False, 0), ("carry", "Crate", timer), ("pause", 3.0),
               ("tap", deck, 1, False, 0), ("carry", "Crate", [-3.0, 0, -2.6]), ("pause", 5.0),
               ("tap", l.pivot("Garden"), 0, False, 0), ("tap", flag, 1, False, 0)]
    # The hero runs the timed plate himself: the lift is back up before he reaches it; then the crate.
    l.detour_steps = [("tap", latch, 0, False, 0.6), ("tap", key, 1, False, 0), ("tap", timer, 1, False, 2.5),
                      ("tap", deck, 0, False, 0), ("pause", 4.0), ("tap", flag, 0, True, 0),
                      ("carry", "Crate", timer), ("pause", 3.0), ("tap", deck, 0, False, 0),
                      ("carry", "Crate", [-3.0, 0, -2.6]), ("pause", 5.0), ("tap", l.pivot("Garden"), 0, False, 0),
                      ("tap", flag, 1, False, 0)]
    out.append(l)
    return out


# ---------------------------------------------------------------- building
def build(level):
    """The quarry's scene of the level in this package's colours."""
    return quarry.repaint(quarry.build(level), REMAP, SKY, AMBIENT, {"colour": SUN})


ml.DOOR_STYLES.update(DOOR_STYLES)


def write_all():
    """Writes the palette, the scenes, their solutions and the package; returns the levels."""
    return quarry.write_package(PACKAGE, "RIDGE", 2, MUSIC, MATERIALS, levels(), build, "make_levels_3.py")


if __name__ == "__main__":
    print("%d levels written" % len(write_all()))
