#!/usr/bin/env python3
"""Writes the level-play content that is not a level: materials, animation
clips and controllers, the prefabs (hero, target marker, key, door, flag place,
HUD, event system) and the settings of content/Resources (Game Constants, the
navigation areas, the shared variables and events).

    python3 tools/art/make_art.py          # first: the pictures these refer to
    python3 tools/content/make_content.py [content folder]

The levels themselves come from tools/content/make_levels.py. Everything here is
plain JSON in the formats of docs/content-formats.md, docs/rendering.md and
docs/animation.md; edit this script and run it again rather than the files.
"""
import json
import math
import os
import sys

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

# Sprites lean back towards the camera by this much (degrees about x). Level
# cameras look down by about 50 degrees; a small lean keeps sprites readable
# without their tops cutting into the cliff behind a hero standing at its foot
# (the navigation mesh keeps the hero 0.3 from walls; a unit-tall sprite leaning
# 15 degrees reaches 0.28 back).
SPRITE_LEAN = 15

# Navigation area of door links: index of "Doorway" in the area table below.
DOORWAY_AREA = 3

# Id colours: keys, padlocks and the door ids they open. Gold is id -1 (any door).
ID_COLOURS = {-1: "Gold", 0: "Gold", 1: "Coral", 2: "Teal", 3: "Lilac"}


def write(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        json.dump(doc, fh, indent=1)
        fh.write("\n")


def asset(rel):
    return {"asset": rel}


def sfx(name):
    return asset("Resources/Audio/Sfx/%s.json" % name)


# ---------------------------------------------------------------- materials
def lit(colour, wrap=None, fog=None):
    props = {"_Color": colour}
    if wrap is not None:
        props["_Wrap"] = wrap
    if fog is not None:
        props["_FogInfluence"] = fog
    return {"type": "Material", "fields": {"shader": "Lit", "properties": props}}


def doorway(tint):
    """The doorway's glowing surface (the Portal picture, tinted), drawn only where
    the door's mask wrote its stencil value."""
    return {"type": "Material", "fields": {
        "shader": "Unlit", "renderQueue": 2010,
        "properties": {"_MainTex": asset("Textures/Portal.json"), "_Color": tint, "_FogInfluence": 0.4},
        "stencil": {"ref": 0, "refProperty": "_Stencil", "comp": "Equal"}}}


MATERIALS = {
    # The world: flat pastels, one tone per facet. Scenery (grass, cliffs,
    # trees) keeps to soft mid tones so that the pieces the player uses (keys,
    # padlocks and signs in strong colours with dark outlines, bright door
    # frames, the hero) stand out against it.
    "Grass": lit([0.6, 0.79, 0.54]),
    "Grass Light": lit([0.7, 0.86, 0.6]),
    "Rock": lit([0.71, 0.7, 0.83], wrap=0.35),
    "Rock Dark": lit([0.62, 0.62, 0.74], wrap=0.35),
    # Roofs stay clear of the key colours (no coral, teal, lilac or gold roof):
    # a door's colour is its padlock's and its painted planks'.
    "Roof": lit([0.6, 0.38, 0.3]),
    "Wood": lit([0.88, 0.71, 0.55]),
    "Wood Dark": lit([0.68, 0.5, 0.4]),
    "Sand": lit([0.9, 0.84, 0.7]),
    "Leaves": lit([0.38, 0.62, 0.47]),
    "Leaves Light": lit([0.5, 0.72, 0.5]),
    "Snow": lit([0.97, 0.98, 1.0], wrap=0.5),
    "Mountain": lit([0.66, 0.72, 0.9], wrap=0.5),
    "Stone": lit([0.9, 0.88, 0.93], wrap=0.3),
    "Door Frame": lit([0.96, 0.9, 0.82], wrap=0.3),
    "Door Frame Dark": lit([0.86, 0.78, 0.7], wrap=0.3),
    # Door styles (a level picks one frame, back and roof: make_levels.py DOOR_STYLES).
    "Door Frame Wood": lit([0.86, 0.62, 0.42], wrap=0.3),
    "Door Back Wood": lit([0.64, 0.45, 0.34], wrap=0.3),
    "Door Frame Stone": lit([0.86, 0.85, 0.88], wrap=0.3),
    "Door Back Stone": lit([0.6, 0.6, 0.68], wrap=0.3),
    "Roof Slate": lit([0.38, 0.45, 0.62]),
    "Roof Moss": lit([0.4, 0.6, 0.36]),
    "Roof Thatch": lit([0.84, 0.68, 0.42]),
    # Every mesh-asset prop: white, the colours are in the vertices.
    "Props": lit([1, 1, 1], wrap=0.45),
    # The doorway: the mask writes the door's stencil value in an arch's shape
    # (nothing visible, before the opaque world); the surface draws only there.
    "Doorway Mask": {"type": "Material", "fields": {
        "shader": "Unlit", "renderQueue": 1990, "colorMask": "0", "zWrite": False,
        "properties": {"_MainTex": asset("Textures/DoorArch.json"), "_Cutoff": 0.5},
        "stencil": {"ref": 0, "refProperty": "_Stencil", "comp": "Always", "pass": "Replace"}}},
    "Doorway": doorway([0.66, 0.7, 0.96]),
    # Decals on the ground, after the opaque world and before the sprites.
    "Blob Shadow": {"type": "Material", "fields": {
        "shader": "Unlit", "blend": "Alpha", "renderQueue": 2900, "zWrite": False,
        "properties": {"_MainTex": asset("Textures/Blob.json"), "_Color": [1, 1, 1, 0.45]}}},
    "Target Ring": {"type": "Material", "fields": {
        "shader": "Unlit", "blend": "Alpha", "renderQueue": 2950, "zWrite": False,
        "properties": {"_MainTex": asset("Textures/Ring.json"), "_Color": [1.0, 0.97, 0.84, 0.95]}}},
    "Flag Place Glow": {"type": "Material", "fields": {
        "shader": "Unlit", "blend": "Alpha", "renderQueue": 2940, "zWrite": False,
        "properties": {"_MainTex": asset("Textures/Ring.json"), "_Color": [1.0, 0.86, 0.42, 0.9]}}},
}


# Paired doorways glow in the colour of their pair's sign (tools/art/make_art.py
# PAIR_MARKERS: same names, same colours); a locked door's planks are painted in
# its key's colour (make_art.py KEY_COLOURS).
PAIR_COLOURS = {"Moon": "#3f7fdc", "Leaf": "#4fa83e", "Heart": "#e0589a", "Cloud": "#56607f", "Bolt": "#e8842c"}
# How far each pair's glow is lifted towards white: the dark slate of "Cloud"
# would glow like a shadow.
PAIR_GLOW_LIFT = {"Cloud": 0.5}
KEY_PAINT = {"Gold": "#ffcf3f", "Coral": "#f4695e", "Teal": "#2fb9a4", "Lilac": "#a77be0"}


def rgb(hex_colour, towards_white=0.0):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0 * (1 - towards_white) + towards_white, 3) for i in (0, 2, 4)]


for _name, _hex in PAIR_COLOURS.items():
    MATERIALS["Doorway " + _name] = doorway(rgb(_hex, PAIR_GLOW_LIFT.get(_name, 0.3)))
for _name, _hex in KEY_PAINT.items():
    # Paler than the padlock of the same colour, so that the padlock stands out on them.
    MATERIALS["Planks " + _name] = lit(rgb(_hex, 0.5), wrap=0.3)


# The moving pieces' materials. Each is a slot a level may swap for its own
# colour (make_levels.py overrides the renderers by object name, as door looks).
# Switch colours go with the switch symbols of tools/art/make_art.py; a plate's
# or toggle's coloured part and the painted planks of the doors it drives take
# the same one.
SWITCH_PAINT = {"Blue": "#4a8fe0", "Orange": "#f08a2c", "Green": "#5bb24a", "Pink": "#e4619f"}
MATERIALS.update({
    "Crate": lit([0.84, 0.62, 0.4], wrap=0.3),
    "Crate Trim": lit([0.56, 0.38, 0.27], wrap=0.3),
    "Elevator Deck": lit([0.72, 0.78, 0.9], wrap=0.35),
    "Elevator Trim": lit([0.36, 0.41, 0.58], wrap=0.35),
    "Elevator Rail": lit([0.52, 0.55, 0.66], wrap=0.35),
    "Switch Base": lit([0.82, 0.81, 0.86], wrap=0.3),
    "Switch Base Dark": lit([0.6, 0.6, 0.68], wrap=0.3),
})
for _name, _hex in SWITCH_PAINT.items():
    MATERIALS["Switch " + _name] = lit(rgb(_hex), wrap=0.3)
    MATERIALS["Planks " + _name] = lit(rgb(_hex, 0.5), wrap=0.3)


def make_materials():
    for name, doc in MATERIALS.items():
        write("Materials/%s.json" % name, doc)


def mat(name):
    assert name in MATERIALS, name
    return asset("Materials/%s.json" % name)


# ---------------------------------------------------------------- animation
def frames_track(path, names, step, component="SpriteRenderer"):
    return {"path": path, "component": component, "property": "sprite",
            "keys": [{"time": round(i * step, 4), "name": n} for i, n in enumerate(names)]}


def step_keys(points):
    """A curve that holds each value until the next key."""
    keys = []
    for i, (t, v) in enumerate(points):
        keys.append([t, v, 0, "Infinity"] if i + 1 < len(points) else [t, v])
    return keys


def curve(path, prop, keys, component=None):
    c = {"path": path, "property": prop, "curve": keys}
    if component:
        c["component"] = component
    return c


def clip(rel, length, loop, curves=(), frames=(), events=()):
    doc = {"type": "AnimationClip", "fields": {"length": length, "loop": loop}}
    if curves:
        doc["fields"]["curves"] = list(curves)
    if frames:
        doc["fields"]["frames"] = list(frames)
    if events:
        doc["fields"]["events"] = list(events)
    write(rel, doc)
    return asset(rel)


def hero_names(prefix, n):
    return ["Hero_%s_%d" % (prefix, i) for i in range(n)]


# The key in the hero's hands is the picked key's own sprite (the hero copies
# it from the key), drawn at this scale on the key prop under the hero's art.
# Key sprites stand on their bottom centre; the drawn key's middle is 46 px
# above it at 105 px a unit (tools/art/make_art.py make_props).
KEY_PROP_SCALE = 0.6
KEY_PROP_MIDDLE = 46 / 105 * KEY_PROP_SCALE
# Carried: in the hand on the left, standing out past the body (a coral key
# would be lost against the coral body), leaning left.
KEY_PROP_CARRIED = ((-0.4, 0.4), 18)


def key_prop_pose(middle, angle):
    """Local position of the key prop's pivot that puts the drawn key's middle
    at `middle` (the art's units), turned `angle` degrees (counter-clockwise)."""
    a = math.radians(angle)
    return [round(middle[0] + KEY_PROP_MIDDLE * math.sin(a), 4), round(middle[1] - KEY_PROP_MIDDLE * math.cos(a), 4),
            -0.03]


def key_prop_unlock_curves():
    """The unlock clip moves the key prop with the hand of the hero's unlock
    frames (make_art.py hero_frames: the key raised, turned a quarter, held,
    then gone), over the hero's hiding of it at the unlock, and leaves it in the
    carried pose for the next key."""
    # Per frame of 0.14 s: the key's middle in the art's units (the hand's
    # pixels over the art's 115 px a unit, from the feet) and its turn.
    poses = [((-0.261, 0.539), 0), ((-0.226, 0.73), 90), ((-0.226, 0.748), 0), ((-0.226, 0.748), 0)]
    keys = [(round(0.14 * i, 3), key_prop_pose(*p), p[1]) for i, p in enumerate(poses)]
    keys.append((0.56, key_prop_pose(*KEY_PROP_CARRIED), KEY_PROP_CARRIED[1]))
    path = "Art/Key Prop"
    return [curve(path, "localPosition.x", step_keys([(t, pos[0]) for t, pos, _ in keys])),
            curve(path, "localPosition.y", step_keys([(t, pos[1]) for t, pos, _ in keys])),
            curve(path, "localEulerAngles.z", step_keys([(t, a) for t, _, a in keys])),
            curve(path, "active", step_keys([(0, 1), (0.56, 0)]), "GameObject")]


# Planting (tools/art/make_art.py hero_frames): the flag leaves the hero's hand
# when the fourth frame of 0.12 s starts, at the pole the art holds 22 px right
# of its centre (115 px a unit).
PLANT_HANDOVER = 0.36
PLANT_HAND_X = round(22 / 115, 3)


def make_hero_animation():
    d = "Animations/Hero/"
    idle = clip(d + "Idle.json", 0.8, True, frames=[frames_track("Art", hero_names("Idle", 4), 0.2)])
    walk = clip(d + "Walk.json", 0.6, True, frames=[frames_track("Art", hero_names("Walk", 6), 0.1)])
    away = clip(d + "Walk Away.json", 0.6, True, frames=[frames_track("Art", hero_names("WalkAway", 6), 0.1)])
    # The hand reaches the key on the fourth frame: that is when the hero may
    # take it (HeroAnimationsEvents.PickEvent).
    pick = clip(d + "Pick.json", 0.75, False, frames=[frames_track("Art", hero_names("Pick", 6), 0.12)],
                events=[{"time": 0.36, "operation": "PickEvent"}])
    # The flag leaves the hand on the fourth frame (the hands drive it down):
    # the place's own flag rises then (HeroAnimationsEvents.PlantEvent).
    plant = clip(d + "Plant.json", 0.72, False, frames=[frames_track("Art", hero_names("Plant", 6), 0.12)],
                 events=[{"time": PLANT_HANDOVER, "operation": "PlantEvent"}])
    cheer = clip(d + "Cheer.json", 0.6, True, frames=[frames_track("Art", hero_names("Cheer", 2), 0.3)])
    unlock = clip(d + "Unlock.json", 0.7, False, curves=key_prop_unlock_curves(),
                  frames=[frames_track("Art", hero_names("Unlock", 5), 0.14)])
    sparkles = hero_names("Sparkle", 6)
    fade_in = clip(d + "Fade In.json", 0.5, False, curves=[
        curve("Art", "color.a", [[0, 0], [0.4, 1]], "SpriteRenderer"),
        curve("Sparkles", "active", step_keys([(0, 1), (0.5, 0)]), "GameObject")],
        frames=[frames_track("Sparkles", sparkles, 0.5 / 6)])
    fade_out = clip(d + "Fade Out.json", 0.6, False, curves=[
        curve("Art", "color.a", [[0, 1], [0.45, 0]], "SpriteRenderer"),
        curve("Art/Key Prop", "active", step_keys([(0, 0)]), "GameObject"),
        curve("Sparkles", "active", step_keys([(0, 1), (0.6, 0)]), "GameObject")],
        frames=[frames_track("Sparkles", sparkles, 0.1)])
    # Shown: the art opaque, the sparkles away. The fade-in hands over to this
    # at its end, so whatever the last frame of the fade wrote, this settles it.
    shown = clip(d + "Visible.json", 1.0, True, curves=[
        curve("Art", "color.a", [[0, 1], [1, 1]], "SpriteRenderer"),
        curve("Sparkles", "active", step_keys([(0, 0)]), "GameObject")])

    moving = 0.25  # animated speed above which the hero walks (the hero's own threshold is 0.2)

    def to(dest, *conds, exit_time=None):
        t = {"destination": dest, "duration": 0, "conditions": [
            {"mode": m, "parameter": p, "threshold": v} if v is not None else {"mode": m, "parameter": p}
            for m, p, v in conds]}
        if exit_time is not None:
            t["hasExitTime"] = True
            t["exitTime"] = exit_time
        return t

    walking = ("Greater", "Velocity", moving)
    standing = ("Less", "Velocity", moving)
    away_c = ("Greater", "Backwards", 0.5)
    towards_c = ("Less", "Backwards", 0.5)
    write(d + "Hero Controller.json", {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Velocity", "type": "Float"}, {"name": "Backwards", "type": "Float"},
                       {"name": "Pick", "type": "Trigger"}, {"name": "PlaceFlag", "type": "Trigger"},
                       {"name": "UnlockDoor", "type": "Trigger"}, {"name": "Fade", "type": "Bool"}],
        "layers": [
            {"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "clip": idle, "transitions": [to("Walk Away", walking, away_c), to("Walk", walking, towards_c)]},
                {"name": "Walk", "clip": walk, "speedParameter": "Velocity", "speed": 0.6,
                 "transitions": [to("Idle", standing), to("Walk Away", away_c)]},
                {"name": "Walk Away", "clip": away, "speedParameter": "Velocity", "speed": 0.6,
                 "transitions": [to("Idle", standing), to("Walk", towards_c)]},
                {"name": "Pick", "tag": "Busy", "clip": pick, "transitions": [to("Idle", exit_time=1)]},
                {"name": "Place Flag", "tag": "Busy", "clip": plant, "transitions": [to("Cheer", exit_time=1)]},
                {"name": "Cheer", "clip": cheer},
                {"name": "Unlock Door", "tag": "Busy", "clip": unlock, "transitions": [to("Idle", exit_time=1)]}],
             "anyStateTransitions": [to("Pick", ("If", "Pick", None)), to("Place Flag", ("If", "PlaceFlag", None)),
                                     to("Unlock Door", ("If", "UnlockDoor", None))]},
            # Appearing and vanishing, over whatever the base layer plays.
            {"name": "Effects", "weight": 1, "defaultState": "Fadein", "states": [
                {"name": "Fadein", "clip": fade_in,
                 "transitions": [to("Fadeout", ("If", "Fade", None)), to("Visible", exit_time=1)]},
                {"name": "Visible", "clip": shown, "transitions": [to("Fadeout", ("If", "Fade", None))]},
                {"name": "Fadeout", "clip": fade_out, "transitions": [to("Fadein", ("IfNot", "Fade", None))]}]}]}})
    return asset(d + "Hero Controller.json")


def make_marker_animation():
    d = "Animations/Target Marker/"
    opening = clip(d + "Open.json", 0.25, False, curves=[
        curve("Ring", "localScale.x", [[0, 0.2], [0.16, 1.15], [0.25, 1]]),
        curve("Ring", "localScale.y", [[0, 0.2], [0.16, 1.15], [0.25, 1]])])
    pulse = clip(d + "Pulse.json", 1.0, True, curves=[
        curve("Ring", "localScale.x", [[0, 1], [0.5, 0.88], [1, 1]]),
        curve("Ring", "localScale.y", [[0, 1], [0.5, 0.88], [1, 1]])])
    # Closing shrinks the ring away, then switches on the object's timed
    # destructor, which removes the marker.
    closing = clip(d + "Close.json", 0.22, False, curves=[
        curve("Ring", "localScale.x", [[0, 1], [0.2, 0]]),
        curve("Ring", "localScale.y", [[0, 1], [0.2, 0]]),
        curve("", "enabled", step_keys([(0, 0), (0.2, 1)]), "PoolInstanceTimedDestructor")])
    write(d + "Target Marker Controller.json", {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Close", "type": "Trigger"}],
        "layers": [{"name": "Base", "defaultState": "Open", "states": [
            {"name": "Open", "clip": opening, "transitions": [{"destination": "Shown", "hasExitTime": True, "exitTime": 1}]},
            {"name": "Shown", "clip": pulse},
            {"name": "Close", "clip": closing}],
            "anyStateTransitions": [{"destination": "Close", "conditions": [{"mode": "If", "parameter": "Close"}]}]}]}})
    return asset(d + "Target Marker Controller.json")


def make_door_animation():
    d = "Animations/Door/"
    # "Opened": the padlock pops and goes, the plank door rolls up into the lintel.
    opened = clip(d + "Open.json", 0.6, False, curves=[
        curve("Lock", "localScale.x", [[0, 1], [0.12, 1.35], [0.25, 0]]),
        curve("Lock", "localScale.y", [[0, 1], [0.12, 1.35], [0.25, 0]]),
        curve("Lock", "active", step_keys([(0, 1), (0.25, 0)]), "GameObject"),
        curve("Leaf", "localScale.y", [[0, 1], [0.15, 1], [0.55, 0.03]]),
        curve("Leaf", "active", step_keys([(0, 1), (0.56, 0)]), "GameObject")])
    # "Closed": the plank door drops back down and the padlock appears.
    closed = clip(d + "Close.json", 0.45, False, curves=[
        curve("Leaf", "active", step_keys([(0, 1)]), "GameObject"),
        curve("Leaf", "localScale.y", [[0, 0.03], [0.25, 1]]),
        curve("Lock", "active", step_keys([(0, 0), (0.25, 1)]), "GameObject"),
        curve("Lock", "localScale.x", [[0.25, 0], [0.38, 1.25], [0.45, 1]]),
        curve("Lock", "localScale.y", [[0.25, 0], [0.38, 1.25], [0.45, 1]])])
    write(d + "Door Controller.json", {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Locked", "type": "Bool", "defaultBool": True}],
        "layers": [{"name": "Base", "defaultState": "Closed", "states": [
            {"name": "Closed", "clip": closed, "transitions": [
                {"destination": "Opened", "conditions": [{"mode": "IfNot", "parameter": "Locked"}]}]},
            {"name": "Opened", "clip": opened, "transitions": [
                {"destination": "Closed", "conditions": [{"mode": "If", "parameter": "Locked"}]}]}]}]}})
    return asset(d + "Door Controller.json")


def make_flag_place_animation():
    d = "Animations/Flag Place/"
    empty = clip(d + "Empty.json", 1.6, True, curves=[
        curve("Flag", "active", step_keys([(0, 0)]), "GameObject"),
        curve("Glow", "active", step_keys([(0, 1)]), "GameObject"),
        curve("Glow", "localScale.x", [[0, 1], [0.8, 0.82], [1.6, 1]]),
        curve("Glow", "localScale.y", [[0, 1], [0.8, 0.82], [1.6, 1]])])
    planting = clip(d + "Planting.json", 0.35, False, curves=[
        curve("Flag", "active", step_keys([(0, 1)]), "GameObject"),
        curve("Flag", "localScale.y", [[0, 0.1], [0.2, 1.2], [0.35, 1]]),
        curve("Glow", "localScale.x", [[0, 1], [0.3, 1.8]]),
        curve("Glow", "localScale.y", [[0, 1], [0.3, 1.8]]),
        curve("Glow", "active", step_keys([(0, 1), (0.3, 0)]), "GameObject")],
        frames=[frames_track("Flag", ["Flag_0"], 0.1)])
    waving = clip(d + "Planted.json", 0.64, True, curves=[
        curve("Flag", "active", step_keys([(0, 1)]), "GameObject"),
        curve("Glow", "active", step_keys([(0, 0)]), "GameObject")],
        frames=[frames_track("Flag", ["Flag_%d" % i for i in range(4)], 0.16)])
    write(d + "Flag Place Controller.json", {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Animate", "type": "Trigger"}],
        "layers": [{"name": "Base", "defaultState": "Empty", "states": [
            {"name": "Empty", "clip": empty, "transitions": [
                {"destination": "Planting", "conditions": [{"mode": "If", "parameter": "Animate"}]}]},
            {"name": "Planting", "clip": planting, "transitions": [
                {"destination": "Planted", "hasExitTime": True, "exitTime": 1}]},
            {"name": "Planted", "clip": waving}]}]}})
    return asset(d + "Flag Place Controller.json")


def make_key_animation():
    d = "Animations/Key/"
    floating = clip(d + "Float.json", 2.0, True, curves=[
        curve("Sprite", "localPosition.y", [[0, 0.1], [1, 0.24], [2, 0.1]]),
        curve("Sprite", "localEulerAngles.z", [[0, -6], [1, 6], [2, -6]]),
        curve("Shadow", "localScale.x", [[0, 0.5], [1, 0.4], [2, 0.5]]),
        curve("Shadow", "localScale.y", [[0, 0.35], [1, 0.28], [2, 0.35]])])
    write(d + "Key Controller.json", {"type": "AnimatorController", "fields": {
        "layers": [{"name": "Base", "defaultState": "Float", "states": [{"name": "Float", "clip": floating}]}]}})
    return asset(d + "Key Controller.json")


# ---------------------------------------------------------------- prefab helpers
class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def node(ids, name, pos=None, rot=None, scale=None, comps=None, children=None, **kw):
    o = {"id": ids(), "name": name}
    if pos is not None:
        o["position"] = pos
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    o.update(kw)
    o["components"] = comps or []
    if children:
        o["children"] = children
    return o


def comp(ids, type_, fields=None, enabled=None):
    c = {"id": ids(), "type": type_, "fields": fields or {}}
    if enabled is not None:
        c["enabled"] = enabled
    return c


def ref(x):
    return {"ref": x["id"]}


def mesh(ids, name, prim, size, material, pos, rot=None, extra=None, collider=True, nav_area=None):
    """A generated primitive with its renderer; optionally a box collider of its
    size and a navigation source (area 0 walkable on top, 1 an obstacle)."""
    f = {"m_Primitive": prim, "m_Size": size}
    if extra:
        f.update(extra)
    comps = [comp(ids, "MeshFilter", f), comp(ids, "MeshRenderer", {"m_Material": mat(material)})]
    if collider:
        comps.append(comp(ids, "BoxCollider", {"m_Size": size}))
    if nav_area is not None:
        comps.append(comp(ids, "NavMeshSourceTag", {"m_Area": nav_area}))
        comps.append(comp(ids, "NavBox", {"m_Size": size}))
    return node(ids, name, pos=pos, rot=rot, comps=comps)


def mesh_asset(ids, name, rel, material, pos, scale=None, rot=None):
    """A mesh asset (tools/art/make_meshes.py) with its renderer, drawn only."""
    return node(ids, name, pos=pos, rot=rot, scale=scale, comps=[
        comp(ids, "MeshFilter", {"m_Mesh": asset(rel)}), comp(ids, "MeshRenderer", {"m_Material": mat(material)})])


def flat_quad(ids, name, size, material, pos, rot=(90, 0, 0)):
    return node(ids, name, pos=pos, rot=list(rot), comps=[
        comp(ids, "MeshFilter", {"m_Primitive": "Quad", "m_Size": [size[0], size[1], 1]}),
        comp(ids, "MeshRenderer", {"m_Material": mat(material)})])


def renumber(root):
    """Ids in reading order (each object, then its components, then its
    children), so that the root is 1 and overrides in scenes read naturally."""
    mapping = {}

    def visit(o):
        mapping[o["id"]] = len(mapping) + 1
        for c in o.get("components", []):
            mapping[c["id"]] = len(mapping) + 1
        for ch in o.get("children", []):
            visit(ch)

    def fix(v):
        if isinstance(v, dict):
            if set(v) == {"ref"} and isinstance(v["ref"], int):
                return {"ref": mapping[v["ref"]]}
            return {k: fix(x) for k, x in v.items()}
        if isinstance(v, list):
            return [fix(x) for x in v]
        return v

    def apply(o):
        o["id"] = mapping[o["id"]]
        for c in o.get("components", []):
            c["id"] = mapping[c["id"]]
            c["fields"] = fix(c["fields"])
        for ch in o.get("children", []):
            apply(ch)

    visit(root)
    apply(root)
    return root


def prefab(rel, root):
    write(rel, {"root": renumber(root)})
    return asset(rel)


# ---------------------------------------------------------------- prefabs
def make_target_marker(controller):
    ids = Ids()
    ring = node(ids, "Ring", rot=[0, 180, 0], scale=[0.2, 0.2, 1], comps=[
        comp(ids, "MeshFilter", {"m_Primitive": "Quad", "m_Size": [0.75, 0.75, 1]}),
        comp(ids, "MeshRenderer", {"m_Material": mat("Target Ring")})])
    # The hero lays the marker flat: its forward axis up, its up axis along world x.
    root = node(ids, "Target Marker", layer=2, comps=[
        comp(ids, "Animator", {"m_Controller": controller}),
        comp(ids, "PoolInstanceTimedDestructor", {"m_TimeOut": 0.02}, enabled=False)], children=[ring])
    return prefab("Prefabs/Target Marker.json", root)


def make_hero(controller, marker):
    ids = Ids()
    art = node(ids, "Art", rot=[SPRITE_LEAN, 0, 0], comps=[
        comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Hero.atlas.json"), "m_SpriteName": "Hero_Idle_0",
                                     "m_SortingOrder": 0})])
    # The key in the hero's hands, in front of the body and low on the left (the
    # hero shows the picked key's sprite on it).
    key_prop = node(ids, "Key Prop", pos=key_prop_pose(*KEY_PROP_CARRIED), rot=[0, 0, KEY_PROP_CARRIED[1]],
                    scale=[KEY_PROP_SCALE, KEY_PROP_SCALE, 1], active=False, comps=[
        comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Props.atlas.json"), "m_SpriteName": "Key_Gold",
                                     "m_SortingOrder": 1})])
    art["children"] = [key_prop]
    sparkles = node(ids, "Sparkles", pos=[0, 0, -0.04], rot=[SPRITE_LEAN, 0, 0], active=False, comps=[
        comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Hero.atlas.json"), "m_SpriteName": "Hero_Sparkle_0",
                                     "m_SortingOrder": 2})])
    animator = comp(ids, "Animator", {"m_Controller": controller})
    events = comp(ids, "HeroAnimationsEvents")
    # The hero turns this object to the camera's heading and flips its
    # horizontal scale to face left (+) or right (-); the art leans below it.
    sprite = node(ids, "Sprite", comps=[animator, events, comp(ids, "SortingGroup", {"m_SortingOrder": 0}),
                                        comp(ids, "SpritesBruteSortingTag")], children=[art, sparkles])
    shadow = flat_quad(ids, "Shadow", [0.62, 0.42], "Blob Shadow", [0, 0.02, 0])
    # One mark a refusal: a bubble wider than the hero that pops up over its
    # head, drifts up a little and stays 1.8 s, fading over its last 0.4 s.
    marks = comp(ids, "ParticleEmitter", {
        "m_PlayOnAwake": False, "m_Looping": False, "m_Duration": 1, "m_MaxParticles": 4, "m_RateOverTime": 0,
        "m_StartLifetime": [1.8, 1.8], "m_StartSpeed": [0.12, 0.12], "m_StartSize": [0.95, 0.95],
        "m_StartColor": [1, 1, 1, 1], "m_Direction": [0, 1, 0], "m_ConeAngle": 0, "m_ShapeRadius": 0,
        "m_Gravity": [0, 0, 0], "m_SimulationSpace": "World",
        "m_ColorOverLifetime": {"keys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.78, "color": [1, 1, 1, 1]},
                                         {"time": 1, "color": [1, 1, 1, 0]}]},
        "m_SizeOverLifetime": [[0, 0.3], [0.06, 1.15], [0.12, 1], [0.8, 1], [1, 0.9]],
        # Drawn over the hero's sorting group, which sorts at order 0.
        "m_Atlas": asset("Textures/Effects.atlas.json"), "m_SpriteName": "QuestionMark", "m_SortingOrder": 5})
    question = node(ids, "Question Marks", pos=[0, 1.6, 0], comps=[marks])

    # The hero always walks at the edge of its speed rectangle (up to 3 units a
    # second, 0.1 a frame at 30 fps): a stopping distance above one frame's step
    # lets it come to rest instead of stepping back and forth over its target.
    agent = comp(ids, "NavMeshAgent", {
        "m_Speed": 3, "m_Acceleration": 12, "m_StoppingDistance": 0.15, "m_AutoBraking": True,
        "m_AutoTraverseOffMeshLink": False, "m_BaseOffset": 0, "m_Radius": 0.3, "m_Height": 1.1,
        "m_AreaMask": -1, "m_AgentTypeID": 0})
    hero = comp(ids, "Hero", {
        "m_Agent": ref(agent),
        "m_LerpFactor": 10,
        "m_QuestionMarks": ref(marks),
        "m_RefusedSounds": [sfx("tap_refused")],
        # Planting: beside the pole on the flag hand's side, a little nearer the
        # camera; the hero cheers there for 0.8 s after handing the flag over,
        # then fades out.
        "m_PlantOffset": [PLANT_HAND_X, 0.12],
        "m_PlantStepTime": 0.24,
        "m_FadeDelay": 0.8,
        "m_TargetPath": marker,
        "m_TargetOffset": 0.1,
        "m_Animator": ref(animator),
        "m_Events": ref(events),
        "m_KeyProp": ref(key_prop),
        "m_FootstepsSounds": [sfx("step_grass_1"), sfx("step_grass_2"), sfx("step_grass_3")],
        "m_FootstepsSoundsVolume": 0.7,
        "m_FootStepsTime": 0.32,
        "m_PickingKeySounds": [sfx("key_pickup")],
        "m_EnteringDoorSounds": [sfx("doorway_enter")],
        "m_ExitingDoorSounds": [sfx("doorway_leave")]})
    # Layer 2: taps pass through the hero; its contacts come from the trigger
    # capsule and the kinematic body (triggers need a body on one side).
    root = node(ids, "Hero", tag="Player", layer=2, comps=[
        agent,
        comp(ids, "CapsuleCollider", {"m_IsTrigger": True, "m_Center": [0, 0.45, 0], "m_Radius": 0.25, "m_Height": 0.9}),
        comp(ids, "Rigidbody", {"m_IsKinematic": True, "m_UseGravity": False}),
        comp(ids, "Grounded", {"startOffset": 0.5}),
        hero], children=[shadow, sprite, question])
    return prefab("Prefabs/Hero.json", root)


# Keys are drawn a size larger than their sprite: the bow's shape must read on
# a phone held upright, where a whole level fits across 720 pixels.
KEY_SCALE = 1.3


def make_key(controller):
    ids = Ids()
    sprite = node(ids, "Sprite", pos=[0, 0.1, 0], rot=[SPRITE_LEAN, 0, 0], scale=[KEY_SCALE, KEY_SCALE, 1], comps=[
        comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Props.atlas.json"), "m_SpriteName": "Key_Gold"}),
        comp(ids, "SpritesBruteSortingTag")])
    shadow = flat_quad(ids, "Shadow", [1, 1], "Blob Shadow", [0, 0.02, 0])
    shadow["scale"] = [0.5, 0.35, 1]
    root = node(ids, "Key", layer=2, comps=[
        comp(ids, "Key", {"Id": -1}),
        comp(ids, "SphereCollider", {"m_IsTrigger": True, "m_Center": [0, 0.35, 0], "m_Radius": 0.3}),
        comp(ids, "Animator", {"m_Controller": controller})], children=[shadow, sprite])
    return prefab("Prefabs/Key.json", root)


# Door geometry, in the door's own frame: the opening faces -Z (towards the
# camera when the door is not turned), the hero walks into it along +Z.
OPEN_W, OPEN_H = 0.9, 1.35
POST_W, DEPTH, FRONT = 0.35, 0.5, -0.2
BACK_D = 0.55


# Roof variants of the door's house: every door carries them all, switched off
# but the flat one; a level switches on its own (tools/content/make_levels.py,
# DOOR_STYLES). Each stands on the house's top; the footprint, the opening and
# the obstacles are the same for all of them, so navigation never changes.
ROOF_VARIANTS = ("Roof Flat", "Roof Gable", "Roof Pyramid", "Roof Dome", "Roof Tower")


def make_door(controller):
    ids = Ids()
    zc = FRONT + DEPTH / 2
    total_w = OPEN_W + 2 * POST_W
    top = OPEN_H + 0.4
    house_d = DEPTH + BACK_D
    house_z = FRONT + house_d / 2
    frame = [
        mesh(ids, "Post L", "Cube", [POST_W, top, DEPTH], "Door Frame", [-(OPEN_W + POST_W) / 2, top / 2, zc], nav_area=1),
        mesh(ids, "Post R", "Cube", [POST_W, top, DEPTH], "Door Frame", [(OPEN_W + POST_W) / 2, top / 2, zc], nav_area=1),
        mesh(ids, "Lintel", "Cube", [OPEN_W, top - OPEN_H, DEPTH], "Door Frame", [0, OPEN_H + (top - OPEN_H) / 2, zc],
             nav_area=1),
        mesh(ids, "Back", "Cube", [total_w, top, BACK_D], "Door Frame Dark", [0, top / 2, FRONT + DEPTH + BACK_D / 2],
             nav_area=1),
        mesh(ids, "Step", "Cube", [OPEN_W + 0.3, 0.06, 0.34], "Door Frame Dark", [0, 0.03, FRONT - 0.14],
             collider=False),
    ]
    eave_w, eave_d = total_w + 0.16, house_d + 0.14

    def eave(y, material="Roof"):
        return mesh(ids, "Eave", "Cube", [eave_w, 0.07, eave_d], material, [0, y + 0.035, 0], collider=False)

    def roof(name, asset_name, size, y, rot=None):
        return mesh_asset(ids, name, "Meshes/%s.json" % asset_name, "Roof", [0, y, 0], size, rot)

    # Positions inside a variant count from the house's top at the centre of its depth.
    roofs = [
        node(ids, "Roof Flat", pos=[0, top, house_z], children=[
            mesh(ids, "Cap", "Cube", [total_w + 0.12, 0.14, house_d + 0.1], "Roof", [0, 0.07, 0], collider=False)]),
        # The ridge runs away from the camera, so the gable end (a triangle) faces it.
        node(ids, "Roof Gable", pos=[0, top, house_z], active=False, children=[
            eave(0), roof("Gable", "Roof Gable", [eave_d, 0.5, eave_w], 0.07, rot=[0, 90, 0])]),
        node(ids, "Roof Pyramid", pos=[0, top, house_z], active=False, children=[
            eave(0), roof("Pyramid", "Roof Pyramid", [eave_w, 0.72, eave_d], 0.07)]),
        node(ids, "Roof Dome", pos=[0, top, house_z], active=False, children=[
            eave(0), roof("Dome", "Roof Dome", [total_w, 0.6, house_d], 0.07)]),
        # A taller house: one more storey of wall under a steep roof.
        node(ids, "Roof Tower", pos=[0, top, house_z], active=False, children=[
            mesh(ids, "Wall", "Cube", [total_w, 0.32, house_d], "Door Frame", [0, 0.16, 0], collider=False),
            eave(0.32), roof("Spire", "Roof Pyramid", [eave_w, 0.85, eave_d], 0.39)]),
    ]
    assert tuple(r["name"] for r in roofs) == ROOF_VARIANTS
    mask = node(ids, "Mask", pos=[0, OPEN_H / 2, FRONT + 0.01], comps=[
        comp(ids, "MeshFilter", {"m_Primitive": "Quad", "m_Size": [OPEN_W, OPEN_H, 1]}),
        comp(ids, "MeshRenderer", {"m_Material": mat("Doorway Mask")})])
    surface = node(ids, "Surface", pos=[0, OPEN_H / 2, FRONT + DEPTH - 0.05], comps=[
        comp(ids, "MeshFilter", {"m_Primitive": "Quad", "m_Size": [OPEN_W, OPEN_H, 1]}),
        comp(ids, "MeshRenderer", {"m_Material": mat("Doorway")})])
    # The plank door rolls up towards the lintel: its pivot is at the top. A
    # locked door's planks are painted in its key's colour (the level says which).
    planks = mesh(ids, "Planks", "Cube", [OPEN_W - 0.04, OPEN_H - 0.02, 0.08], "Wood", [0, -(OPEN_H - 0.02) / 2, 0],
                  collider=False)
    leaf = node(ids, "Leaf", pos=[0, OPEN_H, FRONT + 0.12], comps=[], children=[planks])
    lock = node(ids, "Lock", pos=[0, OPEN_H * 0.52, FRONT + 0.06], comps=[
        comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Props.atlas.json"), "m_SpriteName": "Lock_Gold"})])
    # The doorway pair's sign, a crest over the lintel in front of the eave
    # (both ends of a pair show the same one); off for a door of no pair, such
    # as a gate.
    sign = node(ids, "Sign", pos=[0, top + 0.06, FRONT - 0.14], rot=[SPRITE_LEAN, 0, 0], active=False, comps=[
        comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Props.atlas.json"), "m_SpriteName": "Sign_Moon"})])
    pivot = node(ids, "Pivot", pos=[0, 0, FRONT - 0.35])
    # A door driven by a switch shows the switch's badge on both posts, open or
    # closed (its padlock shows the badge too while closed); off for the others.
    badges = [node(ids, "Badge " + side, pos=[x * (OPEN_W + POST_W) / 2, 1.0, FRONT - 0.01], active=False,
                   scale=[0.3 / 0.64, 0.3 / 0.64, 1], comps=[
                       comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Pieces.atlas.json"),
                                                    "m_SpriteName": "Switch_Square"})])
              for side, x in (("L", -1), ("R", 1))]
    animator = comp(ids, "Animator", {"m_Controller": controller})
    door = comp(ids, "Door", {
        "_id": 0, "m_IsLocked": False, "others": [],
        "m_Pivot": ref(pivot), "m_Animator": ref(animator), "m_Locked": "Locked",
        "m_OpenSounds": [sfx("door_open")], "m_CloseSounds": [sfx("door_close")],
        "m_Door": ref(surface), "m_DoorMask": ref(mask), "m_Stencil": "_Stencil"})
    # The trigger covers the floor in front of the doorway, where the hero
    # arrives with its key.
    root = node(ids, "Door", comps=[
        door, animator,
        comp(ids, "BoxCollider", {"m_IsTrigger": True, "m_Center": [0, 0.5, FRONT - 0.35], "m_Size": [1.2, 1.0, 0.8]})],
        children=frame + roofs + [mask, surface, leaf, lock, sign, pivot] + badges)
    return prefab("Prefabs/Door.json", root), ids


# The completion burst: stars in the four id colours thrown up from the planted
# flag's pennant (over the hero's head), falling back, and a few slower sparkles;
# about 1.5 s in all.
CELEBRATION_STARS = [("Gold", [1.0, 0.81, 0.25, 1]), ("Coral", [0.96, 0.41, 0.37, 1]),
                     ("Teal", [0.18, 0.73, 0.64, 1]), ("Lilac", [0.65, 0.48, 0.88, 1])]


def celebration_bursts(ids):
    def emitter(name, sprite, colour, count, speed, size, lifetime, gravity, cone):
        return node(ids, name, comps=[comp(ids, "ParticleEmitter", {
            "m_PlayOnAwake": False, "m_Looping": False, "m_Duration": 1, "m_MaxParticles": count,
            "m_RateOverTime": 0, "m_Bursts": [{"time": 0, "count": count}],
            "m_StartLifetime": lifetime, "m_StartSpeed": speed, "m_StartSize": size, "m_StartColor": colour,
            "m_Direction": [0, 1, 0], "m_ConeAngle": cone, "m_ShapeRadius": 0.2, "m_Gravity": [0, gravity, 0],
            "m_SimulationSpace": "World",
            "m_ColorOverLifetime": {"keys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.7, "color": [1, 1, 1, 1]},
                                             {"time": 1, "color": [1, 1, 1, 0]}]},
            "m_SizeOverLifetime": [[0, 0.3], [0.1, 1.1], [0.2, 1], [1, 0.6]],
            # Over every sprite of the level, as the question marks.
            "m_Atlas": asset("Textures/Effects.atlas.json"), "m_SpriteName": sprite, "m_SortingOrder": 6})])
    out = [emitter("Stars " + name, "Star", colour, 9, [2.6, 4.2], [0.25, 0.36], [1.1, 1.5], -6.5, 38)
           for name, colour in CELEBRATION_STARS]
    out.append(emitter("Sparkles", "Sparkle", [1, 0.97, 0.8, 1], 8, [0.8, 1.8], [0.3, 0.45], [0.9, 1.3], -1.0, 70))
    return out


def make_flag_place(controller):
    ids = Ids()
    base = mesh(ids, "Base", "Cylinder", [0.95, 0.08, 0.95], "Stone", [0, 0.04, 0], extra={"m_Segments": 10},
                collider=False)
    rim = mesh(ids, "Rim", "Cylinder", [0.62, 0.1, 0.62], "Door Frame", [0, 0.05, 0], extra={"m_Segments": 10},
               collider=False)
    glow = flat_quad(ids, "Glow", [1.1, 1.1], "Flag Place Glow", [0, 0.11, 0])
    flag = node(ids, "Flag", pos=[0, 0.08, 0.05], rot=[SPRITE_LEAN, 0, 0], active=False, comps=[
        comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Props.atlas.json"), "m_SpriteName": "Flag_0"}),
        comp(ids, "SpritesBruteSortingTag")])
    bursts = celebration_bursts(ids)
    celebration = node(ids, "Celebration", pos=[0.25, 1.25, 0.05], children=bursts)
    animator = comp(ids, "Animator", {"m_Controller": controller})
    root = node(ids, "Flag Place", comps=[
        comp(ids, "FlagPlace", {"m_Animator": ref(animator), "m_Animate": "Animate",
                                "m_PickingFlagSounds": [sfx("flag_plant")], "m_Flag": ref(flag),
                                "m_CelebrationBursts": [ref(b["components"][0]) for b in bursts],
                                "m_CompletionSounds": [sfx("level_complete")]}),
        animator,
        comp(ids, "BoxCollider", {"m_IsTrigger": True, "m_Center": [0, 0.4, 0], "m_Size": [0.7, 0.8, 0.7]})],
        children=[base, rim, glow, flag, celebration])
    return prefab("Prefabs/Flag Place.json", root)


def make_hud():
    ids = Ids()
    filt = node(ids, "Input Filter", tag="Input Filter", comps=[
        comp(ids, "RectTransform", {"m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 0.5],
                                    "m_AnchoredPosition": [0, 0], "m_SizeDelta": [0, 0]}),
        # Invisible but a raycast target over the whole screen: every pointer
        # event meant for the level lands here first.
        comp(ids, "RawImage", {"m_Color": [1, 1, 1, 0], "m_RaycastTarget": True}),
        comp(ids, "EventTrigger", {"m_Delegates": []})])
    root = node(ids, "HUD", comps=[
        comp(ids, "RectTransform"),
        comp(ids, "Canvas", {"m_RenderMode": "ScreenSpaceCamera", "m_PlaneDistance": 1}),
        comp(ids, "CanvasScaler", {"m_UiScaleMode": "ScaleWithScreenSize", "m_ReferenceResolution": [1280, 720],
                                   "m_MatchWidthOrHeight": 0.5}),
        comp(ids, "GraphicRaycaster")], children=[filt])
    return prefab("Prefabs/HUD.json", root)


def make_event_system():
    # The engine's UI event system is a service of the running game, present in
    # every scene; the template only names the object the controller adds when a
    # scene reports none.
    ids = Ids()
    return prefab("Prefabs/Event System.json", node(ids, "EventSystem"))


# ---------------------------------------------------------------- moving pieces
# Boxes, elevators, toggles and pressure plates. Their component fields are the
# game's (game/level/Box, Elevator, Toggle, PressurePlate); the scenes place
# them and fill in the lists of driven doors and elevators (make_levels.py).
BOX_SIZE = 0.8       # a crate's edge: its centre rests 0.4 over the floor, inside BoxRadius
BOX_LAYER = 8        # not 0 (taps and the carry's ground probe see layer 0) and not 2 (rays ignore it)
ELEVATOR_SIZE = (2.0, 0.4, 2.0)  # deck width, thickness, depth; the deck's top is the object's origin
SWITCH_TIME = 0.15   # seconds a lever throws or a plate sinks


def make_box_shadow():
    # Laid by the box at its floor hit and turned to look down along the floor's
    # normal: the quad's face (towards -Z) then faces up. On layer 2, so that no
    # ray ever stops at it.
    ids = Ids()
    root = node(ids, "Box Shadow", layer=2, comps=[
        comp(ids, "MeshFilter", {"m_Primitive": "Quad", "m_Size": [BOX_SIZE * 1.15, BOX_SIZE * 1.15, 1]}),
        comp(ids, "MeshRenderer", {"m_Material": mat("Blob Shadow")})])
    return prefab("Prefabs/Box Shadow.json", root)


def make_box_dust():
    # A ring of puffs thrown out low around the landing box, settling and fading
    # within the box's m_DropDestroy.
    ids = Ids()
    root = node(ids, "Box Dust", layer=2, comps=[comp(ids, "ParticleEmitter", {
        "m_PlayOnAwake": True, "m_Looping": False, "m_Duration": 0.5, "m_MaxParticles": 14, "m_RateOverTime": 0,
        "m_Bursts": [{"time": 0, "count": 14}],
        "m_StartLifetime": [0.55, 0.85], "m_StartSpeed": [1.1, 1.9], "m_StartSize": [0.3, 0.5],
        "m_StartColor": [0.93, 0.87, 0.76, 0.9], "m_Direction": [0, 1, 0], "m_ConeAngle": 80,
        "m_ShapeRadius": BOX_SIZE / 2, "m_Gravity": [0, -1.5, 0], "m_SimulationSpace": "World",
        "m_ColorOverLifetime": {"keys": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.5, "color": [1, 1, 1, 0.8]},
                                         {"time": 1, "color": [1, 1, 1, 0]}]},
        "m_SizeOverLifetime": [[0, 0.6], [0.3, 1.1], [1, 1.5]],
        "m_Atlas": asset("Textures/Pieces.atlas.json"), "m_SpriteName": "Puff", "m_SortingOrder": 4})])
    return prefab("Prefabs/Box Dust.json", root)


def crate_frame(ids):
    """The crate's look: a plank body inside a darker frame along its twelve
    edges and a brace across the front and the top (what the level camera sees)."""
    e, t = BOX_SIZE / 2, 0.1
    inner = BOX_SIZE - 2 * t
    parts = [mesh(ids, "Body", "Cube", [BOX_SIZE - 0.02] * 3, "Crate", [0, 0, 0], collider=False)]
    for a in (-1, 1):
        for b in (-1, 1):
            k = e - t / 2 + 0.005
            parts.append(mesh(ids, "Edge", "Cube", [t, BOX_SIZE, t], "Crate Trim", [a * k, 0, b * k], collider=False))
            parts.append(mesh(ids, "Edge", "Cube", [inner, t, t], "Crate Trim", [0, a * k, b * k], collider=False))
            parts.append(mesh(ids, "Edge", "Cube", [t, t, inner], "Crate Trim", [a * k, b * k, 0], collider=False))
    brace = math.hypot(inner, inner)
    parts.append(mesh(ids, "Brace", "Cube", [brace, 0.09, 0.03], "Crate Trim", [0, 0, -e], rot=[0, 0, 45],
                      collider=False))
    parts.append(mesh(ids, "Brace", "Cube", [brace, 0.03, 0.09], "Crate Trim", [0, e, 0], rot=[0, 45, 0],
                      collider=False))
    return parts


def make_box(shadow, dust):
    ids = Ids()
    # Rotation is frozen: a carried crate stays square to the level, so it sits
    # flat on a plate or a floor wherever it is let go.
    root = node(ids, "Box", layer=BOX_LAYER, comps=[
        comp(ids, "Rigidbody", {"m_Mass": 1, "m_UseGravity": True, "m_IsKinematic": False, "m_Constraints": 112}),
        comp(ids, "BoxCollider", {"m_Size": [BOX_SIZE] * 3}),
        comp(ids, "Box", {
            "m_DropParticles": dust, "m_DropHeight": 0.5, "m_DropDestroy": 1.0,
            "m_HoldingSounds": [sfx("box_hold")], "m_ReleasingSounds": [sfx("box_release")],
            "m_DropSounds": [sfx("box_drop_1"), sfx("box_drop_2")],
            "m_ShadowTemplate": shadow, "m_ShadowLayer": 1, "m_ShadowOffset": 0.01})],
        children=crate_frame(ids))
    return prefab("Prefabs/Box.json", root)


def elevator_link(ids, name, start, end):
    """A walkable link from the deck to the floor beside it (local to the deck's
    top centre). The elevator keeps it only where floor lies under its far end
    at start; the level moves or switches off the ones it does not want."""
    return node(ids, name, comps=[comp(ids, "NavMeshLink", {
        "m_StartPoint": start, "m_EndPoint": end, "m_Width": 0.8, "m_Area": 0, "m_Bidirectional": True})])


def make_elevator():
    ids = Ids()
    w, h, d = ELEVATOR_SIZE
    centre = [0, -h / 2, 0]
    trims = []
    for side in (-1, 1):
        trims.append(mesh(ids, "Trim", "Cube", [w + 0.04, 0.08, 0.1], "Elevator Trim", [0, 0.02, side * (d / 2 - 0.03)],
                          collider=False))
        trims.append(mesh(ids, "Trim", "Cube", [0.1, 0.08, d - 0.12], "Elevator Trim", [side * (w / 2 - 0.03), 0.02, 0],
                          collider=False))
    # A band round the deck's side, and the ram it rides on, reaching down into
    # the fog: it reads as a lift from any height.
    band = mesh(ids, "Band", "Cube", [w + 0.02, 0.12, d + 0.02], "Elevator Trim", [0, -h + 0.1, 0], collider=False)
    ram = mesh(ids, "Ram", "Cylinder", [0.5, 6, 0.5], "Elevator Rail", [0, -h - 3, 0], extra={"m_Segments": 10},
               collider=False)
    collar = mesh(ids, "Collar", "Cylinder", [0.8, 0.14, 0.8], "Elevator Trim", [0, -h - 0.07, 0],
                  extra={"m_Segments": 10}, collider=False)
    arrows = node(ids, "Arrows", pos=[0, 0.012, 0], rot=[90, 0, 0], scale=[1.1, 1.1, 1], comps=[
        comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Pieces.atlas.json"), "m_SpriteName": "Arrows",
                                     "m_Color": [1, 1, 1, 0.9]})])
    links = [elevator_link(ids, "Link Front", [0, 0, -(d / 2 - 0.35)], [0, 0, -(d / 2 + 0.5)]),
             elevator_link(ids, "Link Back", [0, 0, d / 2 - 0.35], [0, 0, d / 2 + 0.5]),
             elevator_link(ids, "Link Left", [-(w / 2 - 0.35), 0, 0], [-(w / 2 + 0.5), 0, 0]),
             elevator_link(ids, "Link Right", [w / 2 - 0.35, 0, 0], [w / 2 + 0.5, 0, 0])]
    # The deck is the object with the Elevator: its collider takes the drag, and
    # it is a walkable navigation source (layer 0) the mesh rebuilds around.
    deck = mesh(ids, "Deck", "Cube", [w, h, d], "Elevator Deck", centre, collider=False)
    root = node(ids, "Elevator", layer=0, comps=[
        comp(ids, "BoxCollider", {"m_Center": centre, "m_Size": [w, h, d]}),
        comp(ids, "NavMeshSourceTag", {"m_Area": 0}),
        comp(ids, "NavBox", {"m_Center": centre, "m_Size": [w, h, d]}),
        comp(ids, "Elevator", {"limitMax": 1, "limitMin": -1, "_snapGrid": 1.5, "ignoneInput": False})],
        children=[deck] + trims + [band, collar, ram, arrows] + links)
    return prefab("Prefabs/Elevator.json", root)


def switch_controller(d, name, pressed_curves, normal_curves):
    """The controller both switches use: the bool "Pressed" moves between the
    states "Normal" and "Pressed" (the switch jumps to the end of either when
    enabled)."""
    normal = clip(d + "Normal.json", SWITCH_TIME, False, curves=normal_curves)
    pressed = clip(d + "Pressed.json", SWITCH_TIME, False, curves=pressed_curves)
    write(d + name + ".json", {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Pressed", "type": "Bool"}],
        "layers": [{"name": "Base", "defaultState": "Normal", "states": [
            {"name": "Normal", "clip": normal, "transitions": [
                {"destination": "Pressed", "conditions": [{"mode": "If", "parameter": "Pressed"}]}]},
            {"name": "Pressed", "clip": pressed, "transitions": [
                {"destination": "Normal", "conditions": [{"mode": "IfNot", "parameter": "Pressed"}]}]}]}]}})
    return asset(d + name + ".json")


LEVER_ANGLE = 35  # degrees the lever leans: left when normal, right when pressed
PLATE_UP, PLATE_DOWN = 0.1, 0.045  # height of the plate's top, normal and pressed


def make_toggle_animation():
    def throw(a, b):
        return [curve("Lever", "localEulerAngles.z", [[0, a], [SWITCH_TIME, b]])]
    return switch_controller("Animations/Toggle/", "Toggle Controller", throw(LEVER_ANGLE, -LEVER_ANGLE),
                             throw(-LEVER_ANGLE, LEVER_ANGLE))


def make_plate_animation():
    def sink(a, b):
        return [curve("Top", "localPosition.y", [[0, a], [SWITCH_TIME, b]])]
    return switch_controller("Animations/Pressure Plate/", "Pressure Plate Controller", sink(PLATE_UP, PLATE_DOWN),
                             sink(PLATE_DOWN, PLATE_UP))


def switch_fields(animator, pressed, unpressed):
    return {"_isPressed": False, "doors": [], "elevators": [], "m_Animator": ref(animator), "m_Pressed": "Pressed",
            "m_PressedSound": [sfx(pressed)], "m_UnpressedSound": [sfx(unpressed)]}


def badge(ids, name, pos, rot, size, sprite="Switch_Square", colour=(0.29, 0.56, 0.88, 1)):
    """The switch's symbol badge (tinted white art of the Pieces sheet); `size`
    in world units across."""
    return node(ids, name, pos=pos, rot=rot, scale=[size / 0.64, size / 0.64, 1], comps=[
        comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Pieces.atlas.json"), "m_SpriteName": sprite,
                                     "m_Color": list(colour)})])


def make_toggle(controller):
    ids = Ids()
    base = mesh(ids, "Base", "Cube", [0.9, 0.4, 0.55], "Switch Base", [0, 0.2, 0], collider=False)
    foot = mesh(ids, "Foot", "Cube", [1.0, 0.06, 0.65], "Switch Base Dark", [0, 0.03, 0], collider=False)
    handle = mesh(ids, "Handle", "Cylinder", [0.09, 0.55, 0.09], "Wood Dark", [0, 0.27, 0], extra={"m_Segments": 8},
                  collider=False)
    knob = mesh(ids, "Knob", "Cylinder", [0.22, 0.18, 0.22], "Switch Blue", [0, 0.58, 0], extra={"m_Segments": 10},
                collider=False)
    # The lever's axle runs across the base's top, front to back.
    hub = mesh(ids, "Hub", "Cylinder", [0.16, 0.45, 0.16], "Switch Base Dark", [0, 0.4, 0], rot=[90, 0, 0],
               extra={"m_Segments": 10}, collider=False)
    lever = node(ids, "Lever", pos=[0, 0.4, 0], rot=[0, 0, LEVER_ANGLE], children=[handle, knob])
    # The badge leans back from the base's front, towards a camera looking down.
    face = badge(ids, "Badge", [0, 0.21, -0.33], [30, 0, 0], 0.4)
    animator = comp(ids, "Animator", {"m_Controller": controller})
    # The collider is on the Toggle's own object (its tap handler is found
    # there); on layer 0 it takes taps, and it is an obstacle to walk round.
    root = node(ids, "Toggle", layer=0, comps=[
        comp(ids, "Toggle", switch_fields(animator, "toggle", "toggle")),
        animator,
        comp(ids, "BoxCollider", {"m_Center": [0, 0.45, 0], "m_Size": [1.0, 0.9, 0.65]}),
        comp(ids, "NavMeshSourceTag", {"m_Area": 1}),
        comp(ids, "NavBox", {"m_Center": [0, 0.2, 0], "m_Size": [0.9, 0.4, 0.55]})],
        children=[foot, base, lever, hub, face])
    return prefab("Prefabs/Toggle.json", root)


TIMER_PIXELS = 100   # the timer canvas's side, in canvas units
TIMER_SIZE = 0.8     # its side in world units
TIMER_LEAN = 50      # it faces a level camera looking down 50 degrees


def make_pressure_plate(controller):
    ids = Ids()
    base = mesh(ids, "Base", "Cylinder", [1.15, 0.06, 1.15], "Switch Base Dark", [0, 0.03, 0],
                extra={"m_Segments": 12}, collider=False)
    rim = mesh(ids, "Rim", "Cube", [0.98, 0.08, 0.98], "Switch Base", [0, 0.06, 0], collider=False)
    symbol = node(ids, "Symbol", pos=[0, 0.041, 0], rot=[90, 0, 0], scale=[0.9, 0.9, 1], comps=[
        comp(ids, "SpriteRenderer", {"m_Atlas": asset("Textures/Pieces.atlas.json"), "m_SpriteName": "Symbol_Square"})])
    top = node(ids, "Top", pos=[0, PLATE_UP, 0], comps=[
        comp(ids, "MeshFilter", {"m_Primitive": "Cube", "m_Size": [0.8, 0.08, 0.8]}),
        comp(ids, "MeshRenderer", {"m_Material": mat("Switch Blue")})], children=[symbol])
    # The release timer: a world-space canvas over the plate, turned to the
    # camera, whose radial image drains while a release is pending. The plate
    # shows it only when it has a release delay.
    fill = comp(ids, "Image", {"m_Sprite": asset("Textures/Timer Ring.sprite.json"), "m_Color": [1, 1, 1, 1],
                               "m_RaycastTarget": False, "m_Type": "Filled", "m_FillMethod": "Radial360",
                               "m_FillOrigin": 2, "m_FillClockwise": True, "m_FillAmount": 0})
    s = TIMER_SIZE / TIMER_PIXELS
    timer = node(ids, "Timer", pos=[0, 1.35, 0], rot=[TIMER_LEAN, 0, 0], scale=[s, s, s], comps=[
        comp(ids, "RectTransform", {"m_SizeDelta": [TIMER_PIXELS, TIMER_PIXELS], "m_Pivot": [0.5, 0.5]}),
        comp(ids, "Canvas", {"m_RenderMode": "WorldSpace"}), fill])
    animator = comp(ids, "Animator", {"m_Controller": controller})
    fields = switch_fields(animator, "plate_press", "plate_release")
    fields.update({"once": False, "unpressDelay": 0, "m_Timmer": ref(fill)})
    # The trigger stands on the floor over the plate: a box resting on the plate
    # (its centre 0.4 up) and the hero walking over it are inside. The plate
    # itself has no solid collider, so both stand on the floor below.
    root = node(ids, "Pressure Plate", layer=0, comps=[
        comp(ids, "PressurePlate", fields), animator,
        comp(ids, "BoxCollider", {"m_IsTrigger": True, "m_Center": [0, 0.3, 0], "m_Size": [0.9, 0.6, 0.9]})],
        children=[base, rim, top, timer])
    return prefab("Prefabs/Pressure Plate.json", root)


def make_pieces():
    make_box(make_box_shadow(), make_box_dust())
    make_elevator()
    make_toggle(make_toggle_animation())
    make_pressure_plate(make_plate_animation())


# ---------------------------------------------------------------- resources
def make_resources(hud, event_system):
    write("Resources/Variables/IsGameover.json", {"type": "BoolVariable", "fields": {
        "DeveloperDescription": "True once the level is complete, until the next level starts.", "m_Value": False}})
    write("Resources/Variables/IsIntroAnimation.json", {"type": "BoolVariable", "fields": {
        "DeveloperDescription": "True while the title cover plays its intro animation.", "m_Value": False}})
    write("Resources/Events/EventGameover.json", {"type": "GameEvent", "fields": {
        "DeveloperDescription": "Raised when every hero of the level has planted its flag."}})
    write("Resources/Game Constants.json", {"type": "GameConstants", "fields": {
        "HUD": hud,
        "EventSystemPrefab": event_system,
        "IsIntroAnimation": asset("Resources/Variables/IsIntroAnimation.json"),
        "EventGameover": asset("Resources/Events/EventGameover.json"),
        "IsGameover": asset("Resources/Variables/IsGameover.json"),
        "NextLevelDelay": 1.0,
        "m_FingerOffset": [0, 0.5],
        "MontainBoundsMargins": [0.5, 1],
        "NavMeshMinRegionAreaOverride": 1,
        "NavMeshDoorWidth": 0.25,
        "NavMeshDoorAreaId": DOORWAY_AREA,
        "DoorPlaceOffset": 0.001,
        # Height fog: none above y = -1, full two units lower (the islands' cliffs
        # sink into it).
        "FogPower": 2, "FogHeight": 0.5, "FogPosition": -1,
        "ElevatorMoveSpeed": 2, "PressurePlatePressDelay": 0.2, "BoxSpeedRate": [0.2, 0.05],
        "BoxHoldingHeight": 3, "BoxRadius": 0.5, "BoxFloorPlaneHeight": 0}})
    # A small round hero: a thin agent, one-sixth-metre voxels at a third of its radius.
    write("Resources/Navigation Settings.json", {"type": "NavigationSettings", "fields": {
        "areas": [{"name": "Walkable", "cost": 1}, {"name": "Not Walkable", "cost": 1}, {"name": "Jump", "cost": 2},
                  {"name": "Doorway", "cost": 1}],
        "agentTypes": [{"agentTypeID": 0, "agentRadius": 0.3, "agentHeight": 1.1, "agentSlope": 40,
                        "agentClimb": 0.3, "voxelSize": 0, "minRegionArea": 1}]}})


if __name__ == "__main__":
    make_materials()
    hero_ctrl = make_hero_animation()
    marker = make_target_marker(make_marker_animation())
    make_hero(hero_ctrl, marker)
    make_key(make_key_animation())
    make_door(make_door_animation())
    make_flag_place(make_flag_place_animation())
    make_pieces()
    make_resources(make_hud(), make_event_system())
    print("content written to", os.path.normpath(CONTENT))
