#!/usr/bin/env python3
"""Writes Gallery.json, the render gallery: every primitive, every material kind
(lit, unlit, transparent, blob shadow, stencil mask and masked surface), sprites
from an atlas with sorting orders and a sorting group, one sun, fake fog.

  python3 tests/data/render/Scenes/make_gallery.py

The render tests find objects by name ("Red Cube", "Friend", "Door Mask", ...),
so keep the names when moving things around.
"""
import json
import os

objs = []


def mesh(name, prim, pos, mat, size=None, rot=None, extra=None):
    f = {"m_Primitive": prim}
    if size:
        f["m_Size"] = size
    if extra:
        f.update(extra)
    o = {"name": name, "position": pos,
         "components": [{"type": "MeshFilter", "fields": f},
                        {"type": "MeshRenderer", "fields": {"m_Material": {"asset": "Materials/%s.json" % mat}}}]}
    if rot:
        o["rotation"] = rot
    objs.append(o)
    return o


CAMERA_TILT = 34


def sprite(name, spr, pos, order=0, flip=False):
    f = {"m_Atlas": {"asset": "Textures/Characters.atlas.json"}, "m_SpriteName": spr, "m_SortingOrder": order}
    if flip:
        f["m_FlipX"] = True
    # Characters face the camera: they lean with its tilt.
    o = {"name": name, "position": pos, "rotation": [CAMERA_TILT, 0, 0],
         "components": [{"type": "SpriteRenderer", "fields": f}]}
    objs.append(o)
    return o


def blob(name, pos, size=1.1):
    mesh(name, "Quad", [pos[0], 0.02, pos[2]], "Blob", size=[size, size * 0.7, 1], rot=[90, 0, 0])


objs.append({"name": "Main Camera", "tag": "MainCamera", "position": [0, 9.4, -13], "rotation": [CAMERA_TILT, 0, 0],
             "components": [{"type": "Camera", "fields": {"m_FieldOfView": 46, "m_FarClipPlane": 200,
                                                          "m_BackgroundColor": [0.86, 0.91, 0.96]}}]})
objs.append({"name": "Sun", "rotation": [52, -38, 0],
             "components": [{"type": "Light", "fields": {"m_Color": [1.0, 0.95, 0.86], "m_Intensity": 0.72}}]})
objs.append({"name": "Atmosphere", "components": [{"type": "GlobalShaderValues", "fields": {
    "m_Floats": [{"name": "FakeFogPower", "value": 1.6}, {"name": "FakeFogHeight", "value": 0.3},
                 {"name": "FakeFogPosition", "value": -0.8},
                 {"name": "FakeFogNear", "value": 6}, {"name": "FakeFogFar", "value": 75}],
    "m_Colors": [{"name": "FakeFogColor", "value": [0.86, 0.91, 0.96, 1]},
                 {"name": "_AmbientColor", "value": [0.4, 0.44, 0.55]}]}}]})

# The summit: a plateau whose sides drop into the valley fog.
mesh("Ground", "Cube", [0, -4, 3.5], "Ground", size=[16.5, 8, 13])

# Every primitive in a row.
mesh("Red Cube", "Cube", [-5, 0.5, 0], "Red")
mesh("Wedge", "Wedge", [-2.6, 0.5, 0], "Lilac", size=[1.2, 1, 1.6], rot=[0, 60, 0])
mesh("Cylinder", "Cylinder", [-0.3, 0.75, 0], "Butter", size=[1.1, 1.5, 1.1], extra={"m_Segments": 9})
mesh("Stairs", "Stairs", [2.2, 0.6, 0.2], "Peach", size=[1.4, 1.2, 2], extra={"m_Steps": 5})
mesh("Plane", "Plane", [4.6, 0.01, 0], "Sky", size=[1.4, 1, 1.4])
mesh("Quad", "Quad", [4.6, 0.9, 0.7], "Sky", size=[1.2, 1.2, 1])
mesh("Glass", "Quad", [6.5, 0.8, -0.4], "Glass", size=[1.0, 1.6, 1], rot=[0, -20, 0])

# Fog: the same pillar near and far.
mesh("Near Pillar", "Cube", [-7, 1.0, -1.8], "Slate", size=[0.8, 2, 0.8])
mesh("Far Pillar", "Cube", [6.6, 1.0, 9.2], "Slate", size=[0.8, 2, 0.8])

# Stencil: a doorway mask and the surface seen only through it.
mesh("Door Mask", "Quad", [0.8, 1.3, 4.0], "StencilMask", size=[1.4, 2.0, 1])
mesh("Door Surface", "Quad", [0.8, 1.3, 4.3], "StencilShow", size=[3.4, 2.8, 1])
mesh("Door Frame L", "Cube", [-0.05, 1.2, 4.05], "Snow", size=[0.25, 2.4, 0.25])
mesh("Door Frame R", "Cube", [1.65, 1.2, 4.05], "Snow", size=[0.25, 2.4, 0.25])
mesh("Door Lintel", "Cube", [0.8, 2.45, 4.05], "Snow", size=[2.0, 0.25, 0.3])

# Far peaks standing in the valley fog, each with a snowy tip.
for i, (x, y, z, s, ry) in enumerate([(-15, -8, 30, 11, 20), (-3, -10, 40, 15, 35), (11, -8.5, 32, 12, 10),
                                      (24, -9, 44, 14, 40), (-27, -10, 46, 13, 5)]):
    mesh("Peak %d" % i, "Cube", [x, y, z], "Mountain", size=[s, s, s], rot=[35.26, ry, 45])
    mesh("Snowcap %d" % i, "Cube", [x, y + s * 0.62, z], "Snow", size=[s * 0.3] * 3, rot=[35.26, ry, 45])

# Sprites with blob shadows. The friend stands before the red cube's right side.
sprite("Friend", "Friend", [-4.55, 0, -0.9])
blob("Friend Shadow", [-4.55, 0, -0.9])
sprite("Hero", "Hero", [-1.2, 0, -1.6], flip=True)
blob("Hero Shadow", [-1.2, 0, -1.6])
# Sorting: "Sort Back" is farther but has the higher order, so it draws over "Sort Front".
sprite("Sort Back", "Hero", [3.3, 0, -1.7], order=2)
sprite("Sort Front", "Friend", [3.0, 0, -2.4], order=1)
blob("Sort Shadow", [3.2, 0, -2.0], size=1.6)
# A sorting group: the pair draws as one unit above everything of order < 5.
objs.append({"name": "Pair", "position": [-5.4, 0, 3.6], "components": [
    {"type": "SortingGroup", "fields": {"m_SortingOrder": 5}}], "children": [
    {"name": "Pair Hero", "position": [0, 0, 0], "rotation": [CAMERA_TILT, 0, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"m_Atlas": {"asset": "Textures/Characters.atlas.json"},
                                              "m_SpriteName": "Hero", "m_SortingOrder": 1}}]},
    {"name": "Pair Friend", "position": [0.45, 0, -0.3], "rotation": [CAMERA_TILT, 0, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"m_Atlas": {"asset": "Textures/Characters.atlas.json"},
                                              "m_SpriteName": "Friend", "m_SortingOrder": 0}}]}]})
blob("Pair Shadow", [-5.2, 0, 3.5], size=1.7)

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "Gallery.json"), "w") as f:
    json.dump({"objects": objs}, f, indent=1)
    f.write("\n")
