#!/usr/bin/env python3
"""Writes the scenes a run starts with: the intro (content/Scenes/Intro.json) and
the title that covers the first level (content/Scenes/Title.json), with the
title's animations (content/Animations/Title *.json).

    python3 tools/content/make_flow.py [content folder]

Intro: a camera, and an overlay canvas with the intro animation (Art/Intro.gif,
320x180, shown 16:9 as large as the screen allows, over a backdrop of its own
sky and meadow so a portrait phone sees no bars) and a screen-wide invisible
button that skips it. The Intro component plays its jingle, refuses a skip in
the first second, and then changes to the first level with the title added
(NextScene), on every platform: the title decides where the player goes.

Title: no camera of its own (the first level below draws the world). One
canvas, a page: a light veil over the level, the game's name on a band of sky
that fades into it (and hides the level's pause button while the title is up), the hint that
says whether a tap plays or continues (ContinueScript, label only), an options
button in the bottom left corner and a menu button in the bottom right one (to
Menus_Mobile, no question asked). Two
seconds in, TitleScreen fires "Play" (the hint fades in and breathes) and plays
the title song. A tap anywhere else reaches GameCoverControl: with a later
checkpoint it changes to it; otherwise it fires "Start" (the page fades out)
and unloads the title, uncovering the first level, which the player then plays.

Sizes are canvas units of the 1280x720 reference (match 0.5): the name and the
hint sit in the top and bottom bands a portrait phone keeps free above and
below the level's column; the menu button is 220x100 (48 dp and more).
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from pngwrite import png_bytes  # noqa: E402

from make_dialog import (CONTENT, HINT_SIZE, INK, WHITE, Ids, add_focus, hint, image, navigate, node, rect, start_here,
                         stretch, text, write)
from make_menus import COLOURS, PLAIN, SKY, canvas, comp_ref, localized

INTRO_SKY = [0xbf / 255, 0xe3 / 255, 0xf5 / 255, 1]  # the animation's own top and bottom rows
INTRO_MEADOW = [0x4f / 255, 0xa8 / 255, 0x3e / 255, 1]
VEIL = SKY + [0.3]
FADE_IN = 0.5      # seconds: the hint appearing on "Play"
BREATHE = 2.4      # seconds: one breath of the hint
START_TIME = 0.6   # seconds: the page fading out on "Start" (the cover's unload waits as long)
CLOSE_TIME = 0.5   # seconds: the same on "Close" (TitleScreen's own close)
TITLE_ORDER = 4096  # a page: over the HUD (1024) and the pause menu (2048)

ANIMATIONS = "Animations/Title "


def intro_scene():
    ids = Ids()
    camera = {"id": ids(), "name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"m_ClearFlags": "SolidColor", "m_BackgroundColor": INTRO_SKY[:3]}},
        {"type": "AudioListener", "fields": {}}]}
    sky = node(ids, "Sky", [rect((0, 0.5), (1, 1)), image(INTRO_SKY, raycast=False)])
    meadow = node(ids, "Meadow", [rect((0, 0), (1, 0.5)), image(INTRO_MEADOW, raycast=False)])
    picture = node(ids, "Animation", [stretch(), {"type": "RawImage", "fields": {
        "m_Color": [1, 1, 1, 1], "m_RaycastTarget": False}},
        {"type": "AspectRatioFitter", "fields": {"m_AspectMode": "FitInParent", "m_AspectRatio": 16 / 9}}])
    skip = node(ids, "Skip", [stretch(), image([0, 0, 0, 0]),
                              {"type": "Button", "fields": {"m_Transition": "None", "m_OnClick": []}}])
    ui = node(ids, "Intro Canvas", canvas(), [sky, meadow, picture, skip])
    intro = node(ids, "Intro", [
        {"type": "AudioSource", "fields": {
            "clip": {"asset": "Resources/Audio/Sfx/intro_jingle.json"}, "playOnAwake": False, "volume": 1,
            "output": {"mixer": {"asset": "Resources/Mixers/Mixer.json"}, "group": "Effects"}}},
        {"type": "Intro", "fields": {
            "m_StraightToGame": 0, "NextScene": ["L01", "Title"], "nextSceneAfter": 0.3,
            "skipiable": True, "skipAfter": 1.0,
            "introAnimation": {"asset": "Art/Intro.json"}, "skipImage": {"asset": "Art/IntroEnd.json"},
            "image": comp_ref(picture, "RawImage")}}])
    skip["components"][2]["fields"]["m_OnClick"] = [{"target": comp_ref(intro, "Intro"), "operation": "Skip"}]
    # Any key or controller button skips as a tap does (refused as early).
    skip["components"].append({"id": ids(), "type": "InvokeEventsOnInput", "fields": {
        "m_Button": comp_ref(skip, "Button"), "m_AnyKey": True}})
    write("Scenes/Intro.json", {"objects": [camera, ui, intro]})


def title_animations():
    """The title page's clips and controller: idle with the hint clear; "Play"
    fades the hint in, then it breathes; "Start" and "Close" fade the page out."""
    def clip(name, length, loop, curves):
        rel = ANIMATIONS + name + ".json"
        write(rel, {"type": "AnimationClip", "fields": {"length": length, "loop": loop, "curves": curves}})
        return {"asset": rel}

    def hint_alpha(keys):
        return {"path": "Hint", "component": "Text", "property": "color.a", "curve": keys}

    def page_alpha(length):
        return {"component": "CanvasGroup", "property": "alpha", "curve": [[0, 1], [length, 0]]}

    idle = clip("Idle", 1, True, [hint_alpha([[0, 0], [1, 0]])])
    shown = clip("Play", FADE_IN, False, [hint_alpha([[0, 0], [FADE_IN, 1]])])
    breathe = clip("Breathe", BREATHE, True, [hint_alpha([[0, 1], [BREATHE / 2, 0.45], [BREATHE, 1]])])
    start = clip("Start", START_TIME, False, [page_alpha(START_TIME)])
    close = clip("Close", CLOSE_TIME, False, [page_alpha(CLOSE_TIME)])
    rel = ANIMATIONS + "Controller.json"
    leave = [{"destination": "Start", "conditions": [{"mode": "If", "parameter": "Start"}]},
             {"destination": "Close", "conditions": [{"mode": "If", "parameter": "Close"}]}]
    write(rel, {"type": "AnimatorController", "fields": {
        "parameters": [{"name": n, "type": "Trigger"} for n in ("Play", "Start", "Close")],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": idle,
             "transitions": [{"destination": "Play", "conditions": [{"mode": "If", "parameter": "Play"}]}] + leave},
            {"name": "Play", "clip": shown,
             "transitions": [{"destination": "Breathe", "hasExitTime": True, "exitTime": 1}] + leave},
            {"name": "Breathe", "clip": breathe, "transitions": leave},
            {"name": "Start", "clip": start},
            {"name": "Close", "clip": close}]}]}})
    return {"asset": rel}


def veil_sprite():
    """A vertical fade of the sky's colour, opaque for its top 40 % and clear at its
    bottom (Textures/Title Veil.png, 4 x 128, with its texture and sprite assets):
    the band behind the game's name, which also keeps the level's pause button out
    of the title's way."""
    w, h = 4, 128
    rgb = bytes(round(c * 255) for c in SKY)
    pixels = bytearray()
    for y in range(h):  # the top row first
        t = min(1.0, max(0.0, (y / (h - 1) - 0.4) / 0.6))
        a = round(255 * (1 - t * t * (3 - 2 * t)))
        pixels += (rgb + bytes([a])) * w
    png = png_bytes(w, h, pixels, 4)
    with open(os.path.join(CONTENT, "Textures", "Title Veil.png"), "wb") as fh:
        fh.write(png)
    write("Textures/Title Veil.json", {"type": "Texture2D", "fields": {
        "file": "Textures/Title Veil.png", "filterMode": "Bilinear", "wrapMode": "Clamp", "mipmaps": False}})
    write("Textures/Title Veil.sprite.json", {"type": "Sprite", "fields": {
        "texture": {"asset": "Textures/Title Veil.json"}, "rect": [0, 0, w, h], "pivot": [0.5, 0.5],
        "pixelsPerUnit": 100}})
    return {"asset": "Textures/Title Veil.sprite.json"}


def title_scene():
    ids = Ids()
    controller = title_animations()
    band = node(ids, "Band", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 320)),
                              {"type": "Image", "fields": {"m_Color": [1, 1, 1, 1], "m_RaycastTarget": False,
                                                           "m_Sprite": veil_sprite()}}])
    name = node(ids, "Name", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -40), size=(-80, 150)),
                              text("Flagpeak", 112, INK, bold=True), localized("MENU_TITLE")])
    hint_text = node(ids, "Hint", [rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 150), size=(-80, 70)),
                              dict(text("Tap to play", 44, INK[:3] + [0], bold=True))])
    menu_label = node(ids, "Text", [stretch((12, 0, 12, 0)), text("Menu", 36, WHITE, bold=True), localized("MENU")])
    menu = node(ids, "Menu", [rect((1, 0), (1, 0), pivot=(1, 0), pos=(-24, 24), size=(220, 100)), image(PLAIN),
                              {"type": "Button", "fields": {"m_Colors": COLOURS, "m_OnClick": []}},
                              {"type": "ActionChangeScene", "fields": {
                                  "m_Scene": "Menus_Mobile",
                                  "m_UseConfirmDialog": {"UseConstant": True, "ConstantValue": False}}}],
                [menu_label])
    menu["components"][2]["fields"]["m_OnClick"] = [
        {"target": comp_ref(menu, "ActionChangeScene"), "operation": "ChangeScene"}]
    options_label = node(ids, "Text", [stretch((12, 0, 12, 0)), text("Options", 36, WHITE, bold=True),
                                       localized("OPTIONS_TITLE")])
    options = node(ids, "Options", [rect((0, 0), (0, 0), pivot=(0, 0), pos=(24, 24), size=(220, 100)), image(PLAIN),
                                    {"type": "Button", "fields": {"m_Colors": COLOURS, "m_OnClick": []}},
                                    {"type": "OptionsScript", "fields": {}}],
                   [options_label])
    options["components"][3]["fields"]["m_Button"] = comp_ref(options, "Button")
    # "Tap anywhere" for keys and controllers: a clear button over the whole page,
    # under the other two, focused when the title opens; Submit on it does what a
    # tap on the page does. Its mark is the Enter / A glyph under the hint.
    play = node(ids, "Play", [stretch(), image([1, 1, 1, 0]),
                              {"type": "Button", "fields": {"m_Transition": "None", "m_OnClick": []}}])
    mark = add_focus(ids, play, submit=False,
                     mark_rect=rect((0.5, 0), (0.5, 0), pivot=(0.5, 0.5), pos=(0, 120), size=HINT_SIZE))
    mark["components"][1]["fields"]["m_Sprite"] = None
    mark["components"][1]["fields"]["m_Color"] = [1, 1, 1, 0]
    mark["children"] = [hint(ids, "Submit Hint", "Enter", "A", stretch())]
    for b in (options, menu):
        add_focus(ids, b)
    navigate(play, left=options, right=menu, down=menu)
    navigate(options, up=play, right=play)
    navigate(menu, up=play, left=play)
    start_here(ids, play)
    title = node(ids, "Title", canvas(TITLE_ORDER) + [
        image(VEIL),
        {"type": "CanvasGroup", "fields": {}},
        {"type": "Animator", "fields": {"m_Controller": controller}},
        {"type": "PageBehaviour", "fields": {"m_AnimTrigger": "Close", "m_Delay": CLOSE_TIME}},
        {"type": "TitleScreen", "fields": {"beginDelay": 2.0, "beginTrigger": "Play", "closeDelay": 0.5,
                                           "introSong": {"asset": "Resources/Audio/Music/title.json"}}},
        {"type": "GameCoverControl", "fields": {
            "m_IsIntroAnimation": {"asset": "Resources/Variables/IsIntroAnimation.json"},
            "m_Start": "Start", "m_DelayToUnload": START_TIME}},
        {"type": "ContinueScript", "fields": {
            "m_StartString": {"Key": "TITLE_TAP_PLAY"}, "m_ContinueString": {"Key": "TITLE_TAP_CONTINUE"}}}],
        [band, name, hint_text, play, options, menu])
    fields = {c["type"]: c for c in title["components"]}
    fields["PageBehaviour"]["fields"]["m_Canvas"] = comp_ref(title, "Canvas")
    fields["PageBehaviour"]["fields"]["m_Animator"] = comp_ref(title, "Animator")
    fields["TitleScreen"]["fields"]["page"] = comp_ref(title, "PageBehaviour")
    fields["GameCoverControl"]["fields"]["m_Animator"] = comp_ref(title, "Animator")
    fields["ContinueScript"]["fields"]["m_Label"] = comp_ref(hint_text, "Text")
    play["components"][2]["fields"]["m_OnClick"] = [{"target": comp_ref(title, "GameCoverControl"), "operation": "Play"}]
    write("Scenes/Title.json", {"objects": [title]})


if __name__ == "__main__":
    intro_scene()
    title_scene()
    print("intro and title scenes written to", os.path.normpath(CONTENT))
