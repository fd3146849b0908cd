#!/usr/bin/env python3
"""Writes Gallery.json, the UI gallery: one overlay canvas scaled from a 1280x720
reference, with anchored, sliced and filled images, a raw image, wrapped rich text
in English and Portuguese, a button, a half-transparent canvas group and a mask.
The UI pixel tests read the objects' rectangles, so move things freely."""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
next_id = [1]


def new_id():
    next_id[0] += 1
    return next_id[0]


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"m_AnchorMin": amin, "m_AnchorMax": amax, "m_Pivot": pivot,
                                                "m_AnchoredPosition": pos, "m_SizeDelta": size}}


def obj(name, rt, components=(), children=(), oid=None):
    o = {"name": name, "components": [rt] + list(components)}
    if oid is not None:
        o["id"] = oid
    if children:
        o["children"] = list(children)
    return o


def centred(pos, size):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, size)


def image(color, **fields):
    f = {"m_Color": color}
    f.update(fields)
    return {"type": "Image", "fields": f}


def text(s, size, color, **fields):
    f = {"m_Text": s, "m_FontSize": size, "m_Color": color}
    f.update(fields)
    return {"type": "Text", "fields": f}


DARK = [0.12, 0.14, 0.2, 1]
button_image = new_id()
ui = obj("UI", {"type": "RectTransform", "fields": {}}, [
    {"type": "Canvas", "fields": {"m_RenderMode": "ScreenSpaceOverlay", "m_SortingOrder": 0}},
    {"type": "CanvasScaler", "fields": {"m_UiScaleMode": "ScaleWithScreenSize", "m_ReferenceResolution": [1280, 720],
                                        "m_MatchWidthOrHeight": 0.5}},
    {"type": "GraphicRaycaster", "fields": {}},
], [
    obj("Corner TL", rect([0, 1], [0, 1], [0, 1], [20, -20], [120, 80]), [image([0.9, 0.2, 0.2, 1])]),
    obj("Corner BR", rect([1, 0], [1, 0], [1, 0], [-20, 20], [120, 80]), [image([0.2, 0.3, 0.9, 1])]),
    obj("Title Bar", rect([0, 1], [1, 1], [0.5, 1], [0, -20], [-320, 56]), [image(DARK)], [
        obj("Title", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-24, 0]),
            [text("<b>Flagpeak</b> UI gallery", 28, [1, 1, 1, 1], m_Alignment="MiddleCenter", m_RaycastTarget=False)]),
    ]),
    obj("Sliced Panel", centred([-420, 90], [300, 200]),
        [image([1, 1, 1, 1], m_Sprite={"asset": "Textures/Panel.sprite.json"}, m_Type="Sliced")], [
        obj("Panel Text", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-40, -40]),
            [text("Nine-sliced panel", 18, DARK, m_Alignment="MiddleCenter")]),
    ]),
    obj("Radial Fill", centred([-480, -180], [160, 160]),
        [image([0.15, 0.7, 0.3, 1], m_Type="Filled", m_FillMethod="Radial360", m_FillOrigin=0, m_FillAmount=0.25,
               m_FillClockwise=True)]),
    obj("Radial Fill 70", centred([-300, -180], [160, 160]),
        [image([0.15, 0.5, 0.8, 1], m_Type="Filled", m_FillMethod="Radial360", m_FillOrigin=2, m_FillAmount=0.7,
               m_FillClockwise=False)]),
    obj("Horizontal Fill", centred([-390, -295], [340, 24]),
        [image([0.95, 0.55, 0.1, 1], m_Type="Filled", m_FillMethod="Horizontal", m_FillAmount=0.6)]),
    obj("Raw Image", centred([-110, -180], [160, 160]),
        [{"type": "RawImage", "fields": {"m_Texture": {"asset": "Textures/Checker.json"}, "m_UVRect": [0, 0, 4, 4]}}]),
    obj("Text EN", centred([130, 150], [380, 170]),
        [text("The <b>quick</b> brown fox <i>jumps</i> over the <color=#d03030>lazy</color> dog. "
              "<size=30>Big</size> and small words wrap inside the box; a <b><i>bold italic</i></b> run too.",
              22, DARK)]),
    obj("Text PT", centred([130, -40], [380, 170]),
        [text("Ação, coração e <b>pão</b>: <i>você</i> já viu a <color=#2060c0>árvore</color>? "
              "Éramos três irmãs à beira-mar, sem preguiça nem açúcar.", 22, DARK, m_Alignment="UpperRight")]),
    obj("Button", centred([440, 150], [220, 64]),
        [image([0.25, 0.55, 0.95, 1], m_Sprite={"asset": "Textures/Panel.sprite.json"}, m_Type="Sliced"),
         {"type": "Button", "fields": {}}], [
        obj("Label", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
            [text("Press me", 24, [1, 1, 1, 1], m_Alignment="MiddleCenter", m_RaycastTarget=False)]),
    ], oid=button_image),
    obj("Half Group", centred([440, -40], [220, 120]), [{"type": "CanvasGroup", "fields": {"m_Alpha": 0.5}}], [
        obj("Group Image", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image([0.9, 0.1, 0.1, 1])]),
    ]),
    obj("Mask", centred([440, -220], [220, 60]), [{"type": "RectMask2D", "fields": {}}], [
        obj("Masked Image", centred([0, 0], [320, 140]), [image([0.55, 0.2, 0.75, 1])]),
    ]),
])

scene = {"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
     "components": [{"type": "Camera", "fields": {"m_BackgroundColor": [0.86, 0.91, 0.96]}}]},
    ui,
]}
with open(os.path.join(HERE, "Gallery.json"), "w") as f:
    json.dump(scene, f, indent=1, ensure_ascii=False)
    f.write("\n")
