#!/usr/bin/env python3
"""Writes the options page template (content/Resources/Options.json, loaded by
name as the resource "Options" by the options button) and its animation
(content/Animations/Options*.json).

    python3 tools/content/make_options.py [content folder]

A page of its own canvas (PageBehaviour: it closes by its animation and is
destroyed; the page it came from comes back): a dimmed veil that catches every
touch behind it, then a panel with a title bar holding the close button, and
five rows, each a label on the left and its control on the right: the master,
effects and music volume sliders, the language (two toggles in a group, one per
shipped language) and full screen (a check box). OptionsPage on the root puts
the current settings on the controls whenever the page is shown and applies
the player's changes.

Sizes are canvas units of the dialog's 1280x720 reference (half width, half
height): 1:1 on a 720x1280 phone, 1.5x at 1920x1080. The panel is 660x650, so
it fits the 720 units of a landscape screen's height and of a portrait phone's
width with a margin; every control is at least 96 units tall where it takes a
touch (48 dp on a 2x phone). It runs on real time, so it works over a paused game.
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts

from make_dialog import (BACK_ORDER, BAR, CONTENT, FOCUS_OUTSET, INK, PAPER, WHITE, Ids, add_back, add_focus, image,
                         navigate, node, panel_animation, rect, renumber, start_here, stretch, text, write)

PANEL = (660, 650)
TITLE_HEIGHT = 110
ROW_HEIGHT = 100
MARGIN = 24
LABEL_WIDTH = 0.4       # of a row
OPEN_TIME = 0.25
CLOSE_TIME = 0.2

TRACK = [0.80, 0.81, 0.84, 1]
FILL = [0.23, 0.45, 0.70, 1]
CHOSEN = [0.62, 0.77, 0.93, 1]  # light enough for the ink of the toggle's caption
HANDLE = [0.16, 0.19, 0.25, 1]
OFF = [0.86, 0.86, 0.88, 1]
CLOSE = [0.55, 0.58, 0.63, 1]

COLOURS = {"m_NormalColor": [1, 1, 1, 1], "m_HighlightedColor": [0.92, 0.92, 0.92, 1],
           "m_PressedColor": [0.75, 0.75, 0.75, 1], "m_SelectedColor": [1, 1, 1, 1],
           "m_DisabledColor": [0.78, 0.78, 0.78, 0.5], "m_ColorMultiplier": 1, "m_FadeDuration": 0.1}


def localized(key):
    return {"type": "LocalizedText", "fields": {"m_Text": {"Key": key}}}


def label(ids, name, key, english, size, colour, bold=False, align="MiddleCenter", inset=(0, 0, 0, 0)):
    # The English text stands until the string table fills it on the first enable.
    return node(ids, name, [stretch(inset), text(english, size, colour, bold=bold, align=align), localized(key)])


def comp_ref(o, type_):
    return {"ref": next(c["id"] for c in o["components"] if c["type"] == type_)}


def slider(ids, name):
    """A horizontal 0..1 slider over the control's whole rect: the press area is
    the row's full height, the track a thin bar across its middle."""
    track = node(ids, "Background", [rect((0, 0.5), (1, 0.5), size=(0, 16)), image(TRACK, raycast=False)])
    fill = node(ids, "Fill", [rect((0, 0), (1, 1)), image(FILL, raycast=False)])
    # The fill runs to the handle's centre; the handle travels inside the ends.
    fill_area = node(ids, "Fill Area", [rect((0, 0.5), (1, 0.5), size=(-56, 16))], [fill])
    handle = node(ids, "Handle", [rect((0, 0), (0, 1), size=(56, -44)), image(HANDLE, raycast=False)])
    handle_area = node(ids, "Handle Slide Area", [rect((0, 0), (1, 1), size=(-56, 0))], [handle])
    s = node(ids, name, [rect((LABEL_WIDTH, 0), (1, 1)), image([1, 1, 1, 0]),
                         {"type": "Slider", "fields": {"m_FillRect": comp_ref(fill, "RectTransform"),
                                                       "m_HandleRect": comp_ref(handle, "RectTransform"),
                                                       "m_Direction": "LeftToRight", "m_MinValue": 0, "m_MaxValue": 1,
                                                       "m_WholeNumbers": False, "m_Value": 1,
                                                       "m_Colors": COLOURS}}],
             [track, fill_area, handle_area])
    return s


def row(ids, index, name, key, english, control):
    top = -MARGIN / 2 - index * ROW_HEIGHT
    lbl = label(ids, "Label", key, english, 28, INK, align="MiddleLeft")
    lbl["components"][0].update(rect((0, 0), (LABEL_WIDTH, 1), pos=(8, 0), size=(-16, 0)))
    return node(ids, name, [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, top), size=(-2 * MARGIN, ROW_HEIGHT))],
                [lbl, control])


def choice(ids, name, key, english, left, group, on):
    """A language toggle: a pill whose coloured face shows while it is on."""
    face = node(ids, "Checkmark", [stretch(), image(CHOSEN, raycast=False)])
    caption = label(ids, "Label", key, english, 28, INK, inset=(4, 0, 4, 0))
    t = node(ids, name, [rect((left, 0), (left + 0.5, 1), size=(-12, 0)), image(OFF),
                         {"type": "UIToggle", "fields": {"m_IsOn": on, "m_Graphic": comp_ref(face, "Image"),
                                                         "m_Group": group, "m_Colors": COLOURS}}],
             [face, caption])
    return t


def make_animation():
    return panel_animation("Options", OPEN_TIME, CLOSE_TIME, 0.9, 0.92)


def make_options(controller):
    ids = Ids()
    w, h = PANEL
    root_id = ids()  # the page's own id first: the close button calls it
    page_ref = {"ref": None}

    title = label(ids, "Title", "OPTIONS_TITLE", "Options", 38, WHITE, bold=True, align="MiddleLeft",
                  inset=(28, 0, 220, 0))
    close_text = label(ids, "Text", "CLOSE", "Close", 30, WHITE, bold=True, inset=(8, 0, 8, 0))
    close = node(ids, "Close", [rect((1, 0), (1, 1), pivot=(1, 0.5), pos=(-8, 0), size=(200, -14)), image(CLOSE),
                                {"type": "Button", "fields": {"m_Colors": COLOURS,
                                                              "m_OnClick": [{"target": page_ref, "operation": "Close"}]}}],
                 [close_text])
    bar = node(ids, "Titlebar", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, TITLE_HEIGHT)), image(BAR, raycast=False)],
               [title, close])

    master = slider(ids, "Slider")
    effects = slider(ids, "Slider")
    music = slider(ids, "Slider")
    group = node(ids, "Choices", [rect((LABEL_WIDTH, 0), (1, 1)), {"type": "ToggleGroup", "fields": {"m_AllowSwitchOff": False}}])
    group_ref = comp_ref(group, "ToggleGroup")
    english = choice(ids, "English", "LANGUAGE_EN_US", "English", 0, group_ref, True)
    portuguese = choice(ids, "Portuguese", "LANGUAGE_PT_BR", "Português", 0.5, group_ref, False)
    group["children"] = [english, portuguese]
    tick = node(ids, "Checkmark", [stretch((14, 14, 14, 14)), image(FILL, raycast=False)])
    box = node(ids, "Box", [rect((0, 0.5), (0, 0.5), pivot=(0, 0.5), size=(72, 72)), image(TRACK, raycast=False)], [tick])
    full = node(ids, "Toggle", [rect((LABEL_WIDTH, 0), (1, 1)), image([1, 1, 1, 0]),
                                {"type": "UIToggle", "fields": {"m_IsOn": False, "m_Graphic": comp_ref(tick, "Image"),
                                                                "m_Colors": COLOURS}}], [box])
    # Keys and controllers: up and down the rows (left and right move a focused
    # slider and go across the languages), from the first volume; back closes.
    add_focus(ids, close)
    add_back(ids, close, BACK_ORDER["options"])
    for s_ in (master, effects, music):  # a ring inside the row, clear of the next one
        add_focus(ids, s_, submit=False, mark_rect=rect((0, 0), (1, 1), size=(2 * FOCUS_OUTSET, -8)))
    for t in (english, portuguese):
        add_focus(ids, t)
    o = FOCUS_OUTSET
    add_focus(ids, full, mark_rect=rect((0, 0.5), (0, 0.5), pivot=(0, 0.5), pos=(-o, 0), size=(72 + 2 * o, 72 + 2 * o)))
    navigate(close, down=master)
    navigate(master, up=close, down=effects)
    navigate(effects, up=master, down=music)
    navigate(music, up=effects, down=english)
    navigate(english, up=music, down=full, right=portuguese)
    navigate(portuguese, up=music, down=full, left=english)
    navigate(full, up=english)
    start_here(ids, master)
    rows = node(ids, "Rows", [rect((0, 0), (1, 1), pos=(0, -TITLE_HEIGHT / 2), size=(0, -TITLE_HEIGHT))], [
        row(ids, 0, "Master Volume", "MASTER_VOLUME", "Master volume", master),
        row(ids, 1, "Effects Volume", "EFFECTS_VOLUME", "Effects volume", effects),
        row(ids, 2, "Music Volume", "MUSIC_VOLUME", "Music volume", music),
        row(ids, 3, "Language", "LANGUAGE", "Language", group),
        row(ids, 4, "Full Screen", "FULL_SCREEN", "Full screen", full)])
    panel = node(ids, "Panel", [rect((0.5, 0.5), (0.5, 0.5), size=(w, h)), image(PAPER)], [bar, rows])
    veil = node(ids, "Veil", [stretch(), image([0.05, 0.07, 0.1, 0.6])])

    comps = [
        rect((0, 0), (1, 1)),
        {"type": "Canvas", "fields": {"m_RenderMode": "ScreenSpaceOverlay", "m_SortingOrder": 4096}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": "ScaleWithScreenSize", "m_ReferenceResolution": [1280, 720],
                                            "m_MatchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster", "fields": {}},
        {"type": "CanvasGroup", "fields": {"m_Alpha": 1}},
        {"type": "Animator", "fields": {"m_Controller": controller, "m_UpdateMode": "UnscaledTime"}},
    ]
    root = node(ids, "Options", comps, [veil, panel])
    root["id"] = root_id
    canvas = comp_ref(root, "Canvas")
    page = {"id": ids(), "type": "PageBehaviour", "fields": {
        "m_CloseAction": "Destroy", "m_Canvas": canvas, "m_Animator": comp_ref(root, "Animator"),
        "m_AnimTrigger": "Close", "m_RealtimeDelay": True, "m_Delay": CLOSE_TIME}}
    page_ref["ref"] = page["id"]
    root["components"].append(page)
    root["components"].append({"id": ids(), "type": "OptionsPage", "fields": {
        "m_MasterVolume": comp_ref(master, "Slider"), "m_EffectsVolume": comp_ref(effects, "Slider"),
        "m_MusicVolume": comp_ref(music, "Slider"), "m_English": comp_ref(english, "UIToggle"),
        "m_Portuguese": comp_ref(portuguese, "UIToggle"), "m_FullScreen": comp_ref(full, "UIToggle")}})
    write("Resources/Options.json", {"root": renumber(root)})


if __name__ == "__main__":
    make_options(make_animation())
    print("options page written to", os.path.normpath(CONTENT))
