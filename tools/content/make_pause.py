#!/usr/bin/env python3
"""Writes the pause menu template (content/Resources/Pause.json, loaded by name
as the resource "Pause" when the game is paused) and its animation
(content/Animations/Pause*.json).

    python3 tools/content/make_pause.py [content folder]

An overlay canvas above the level and its HUD, under menu pages (so the options
page opened from it draws on top): a dimmed veil that catches every touch behind
it, then a panel with the title and a column of five buttons: continue (the
menu's Continue), options (OptionsScript), restart the level, back to the menus
(both after the confirmation dialog) and sound on/off. Sizes as in the dialog
(1280x720 reference, half width, half height); buttons 96 units tall, 48 dp on
a 2x phone, and the 666-unit panel fits a landscape screen's 720.

The animator runs on real time (the game's time stands still under the menu):
"Open" plays when the menu appears; the trigger "Close" (fired by Continue)
plays "Close", whose last event removes the menu (DestroySelf), which gives
the game its time scale back.
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts

from make_dialog import (BACK_ORDER, CONTENT, INK, PAPER, WHITE, Ids, add_back, add_focus, image, node, panel_animation,
                         rect, renumber, start_here, stretch, text, write)

SORTING_ORDER = 2048  # above the HUD, below pages (4096)
PANEL = (560, 666)
TITLE_HEIGHT = 90
BUTTON_HEIGHT = 96
GAP = 14
MARGIN = 20
OPEN_TIME = 0.25
CLOSE_TIME = 0.2

GO = [0.26, 0.62, 0.38, 1]
PLAIN = [0.23, 0.45, 0.70, 1]
LEAVE = [0.55, 0.58, 0.63, 1]

COLOURS = {"m_NormalColor": [1, 1, 1, 1], "m_HighlightedColor": [0.92, 0.92, 0.92, 1],
           "m_PressedColor": [0.75, 0.75, 0.75, 1], "m_SelectedColor": [1, 1, 1, 1],
           "m_DisabledColor": [0.78, 0.78, 0.78, 0.5], "m_ColorMultiplier": 1, "m_FadeDuration": 0.1}


def localized(key):
    return {"type": "LocalizedText", "fields": {"m_Text": {"Key": key}}}


def comp_ref(o, type_):
    return {"ref": next(c["id"] for c in o["components"] if c["type"] == type_)}


def button(ids, index, name, colour, key, english, behaviour=None, operation=None, target=None):
    """The index-th button of the column. Its click calls `operation` on
    `target`, else on `behaviour` (a component the button carries); no
    operation: the behaviour hooks the click itself."""
    lbl = node(ids, "Text", [stretch((12, 0, 12, 0)), text(english, 34, WHITE, bold=True)] +
               ([localized(key)] if key else []))
    top = -(TITLE_HEIGHT + MARGIN + index * (BUTTON_HEIGHT + GAP))
    comps = [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, top), size=(-2 * 48, BUTTON_HEIGHT)), image(colour),
             {"type": "Button", "fields": {"m_Colors": COLOURS, "m_OnClick": []}}]
    if behaviour:
        comps.append(behaviour)
    b = node(ids, name, comps, [lbl])
    if operation:
        if target is None:
            target = {"ref": b["components"][3]["id"]}
        b["components"][2]["fields"]["m_OnClick"] = [{"target": target, "operation": operation}]
    return b, lbl


def make_animation():
    # The last event removes the menu, which gives the game its time scale back.
    return panel_animation("Pause", OPEN_TIME, CLOSE_TIME, 0.85, 0.9, close_event="DestroySelf")


def make_pause(controller):
    ids = Ids()
    w, h = PANEL
    root_id = ids()
    menu_ref = {"ref": None}
    title = node(ids, "Title", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, TITLE_HEIGHT)),
                                text("Paused", 40, INK, bold=True), localized("PAUSED")])
    cont, _ = button(ids, 0, "Continue", GO, "CONTINUE", "Continue", operation="Continue", target=menu_ref)
    # OptionsScript hooks its button's click when it starts.
    options, _ = button(ids, 1, "Options", PLAIN, "OPTIONS_TITLE", "Options", {"type": "OptionsScript", "fields": {}})
    options["components"][3]["fields"]["m_Button"] = comp_ref(options, "Button")
    # Restarting asks its own question: the action's default one is about leaving
    # for the menu.
    restart, _ = button(ids, 2, "Restart", PLAIN, "RESTART", "Restart level",
                        {"type": "ActionRestartScene", "fields": {
                            "m_Title": {"Key": "RESTART_QUESTION_TITLE"}, "m_Question": {"Key": "RESTART_QUESTION"}}},
                        "ChangeScene")
    menus, _ = button(ids, 3, "Menu", LEAVE, "MAIN_MENU", "Main menu",
                      {"type": "ActionChangeScene", "fields": {"m_Scene": "Menus_Mobile"}}, "ChangeScene")
    # The sound button's text is ActionMusicToggle's: "on" or "off" as it stands.
    sound, sound_text = button(ids, 4, "Sound", LEAVE, None, "Sound: on", {"type": "ActionMusicToggle", "fields": {}},
                               "ToggleMute")
    sound["components"][3]["fields"] = {"text": comp_ref(sound_text, "Text"), "textOn": {"Key": "SOUND_ON"},
                                        "textOff": {"Key": "SOUND_OFF"}}
    # Keys and controllers: up and down the column (automatic navigation), from
    # Continue, which back (Escape, Backspace, B) presses too.
    for b in (cont, options, restart, menus, sound):
        add_focus(ids, b)
    add_back(ids, cont, BACK_ORDER["pause"])
    start_here(ids, cont)
    panel = node(ids, "Panel", [rect((0.5, 0.5), (0.5, 0.5), size=(w, h)), image(PAPER)],
                 [title, cont, options, restart, menus, sound])
    veil = node(ids, "Veil", [stretch(), image([0.05, 0.07, 0.1, 0.6])])

    comps = [
        rect((0, 0), (1, 1)),
        {"type": "Canvas", "fields": {"m_RenderMode": "ScreenSpaceOverlay", "m_SortingOrder": SORTING_ORDER}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": "ScaleWithScreenSize", "m_ReferenceResolution": [1280, 720],
                                            "m_MatchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster", "fields": {}},
        {"type": "CanvasGroup", "fields": {"m_Alpha": 1}},
        {"type": "Animator", "fields": {"m_Controller": controller, "m_UpdateMode": "UnscaledTime"}},
        {"type": "DestroySelf", "fields": {}},
    ]
    root = node(ids, "Pause", comps, [veil, panel])
    root["id"] = root_id
    menu = {"id": ids(), "type": "PauseMenu", "fields": {
        "m_Raycaster": comp_ref(root, "GraphicRaycaster"), "m_Animator": comp_ref(root, "Animator"), "m_Close": "Close"}}
    menu_ref["ref"] = menu["id"]
    root["components"].append(menu)
    write("Resources/Pause.json", {"root": renumber(root)})


if __name__ == "__main__":
    make_pause(make_animation())
    print("pause menu written to", os.path.normpath(CONTENT))
