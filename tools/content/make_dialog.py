#!/usr/bin/env python3
"""Writes the dialog template (content/Resources/Dialog.json, loaded by name as
the resource "Dialog") and its animation (content/Animations/Dialog*.json).

    python3 tools/content/make_dialog.py [content folder]

The dialog is a screen overlay of its own, drawn above every menu page: a dimmed
veil that catches every touch behind the box, then a panel with a title bar, a
body text and a row of two buttons. Sizes are canvas units of a 1280x720
reference blended half by width and half by height, so a portrait 720x1280 phone
draws them 1:1 and a 1920x1080 screen at 1.5x: the panel (640 wide) fits a
portrait phone with a margin, and each button is 100 units tall, at least 48 dp
on a 2x (xhdpi) phone. The animator plays "Open" when the dialog appears; the
trigger "Close" plays "Close", whose last event calls Dialog.Close. It runs on
real time, so a dialog opened over a paused game still answers and leaves.
"""
import json
import os
import sys

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

# Drawn above menu pages (4096, and 8192 while one leaves).
SORTING_ORDER = 16384
PANEL = (640, 460)
TITLE_HEIGHT = 0.2      # of the panel
BUTTON_HEIGHT = 100
MARGIN = 32
OPEN_TIME = 0.25
CLOSE_TIME = 0.2

INK = [0.16, 0.19, 0.25, 1]
PAPER = [0.97, 0.96, 0.92, 1]
BAR = [0.23, 0.45, 0.70, 1]
LEFT = [0.26, 0.62, 0.38, 1]
RIGHT = [0.55, 0.58, 0.63, 1]
WHITE = [1, 1, 1, 1]


def write(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        json.dump(doc, fh, indent=1)
        fh.write("\n")


class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def renumber(root):
    """Ids in reading order (an object, its components, then its children), so
    the root is 1 and scenes' overrides read naturally."""
    order = {}

    def visit(o):
        order[o["id"]] = len(order) + 1
        for c in o["components"]:
            order[c["id"]] = len(order) + 1
        for ch in o.get("children", []):
            visit(ch)

    def fix(v):
        if isinstance(v, dict):
            if set(v) == {"ref"}:
                return {"ref": order[v["ref"]]}
            return {k: fix(x) for k, x in v.items()}
        if isinstance(v, list):
            return [fix(x) for x in v]
        return v

    def apply(o):
        o["id"] = order[o["id"]]
        for c in o["components"]:
            c["id"] = order[c["id"]]
            c["fields"] = fix(c["fields"])
        for ch in o.get("children", []):
            apply(ch)

    visit(root)
    apply(root)
    return root


def rect(amin, amax, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {"m_AnchorMin": list(amin), "m_AnchorMax": list(amax),
                                                "m_Pivot": list(pivot), "m_AnchoredPosition": list(pos),
                                                "m_SizeDelta": list(size)}}


def node(ids, name, comps, children=()):
    o = {"id": ids(), "name": name, "components": []}
    for c in comps:
        c = dict(c)
        c["id"] = ids()
        o["components"].append(c)
    if children:
        o["children"] = list(children)
    return o


def image(colour, raycast=True):
    return {"type": "Image", "fields": {"m_Color": colour, "m_RaycastTarget": raycast}}


def text(content, size, colour, bold=False, align="MiddleCenter"):
    return {"type": "Text", "fields": {"m_Text": content, "m_FontSize": size, "m_FontStyle": "Bold" if bold else "Normal",
                                       "m_Alignment": align, "m_HorizontalOverflow": "Wrap",
                                       "m_VerticalOverflow": "Truncate", "m_RaycastTarget": False,
                                       "m_Color": colour}}


def stretch(inset=(0, 0, 0, 0)):
    l, b, r, t = inset
    return rect((0, 0), (1, 1), pos=((l - r) / 2, (b - t) / 2), size=(-(l + r), -(b + t)))


# Buttons keep their own colour while focused (selected: white): the focus shows
# as the ring of add_focus, which reads on every colour, for keys and pads only.
def button(ids, name, colour, label):
    # Laid out across the row by the dialog itself (its share of the row's width).
    lbl = node(ids, "Text", [stretch((12, 0, 12, 0)), text(label, 32, WHITE, bold=True)])
    b = node(ids, name, [rect((0, 0), (0.5, 1)), image(colour), {"type": "Button", "fields": {
        "m_Colors": {"m_NormalColor": [1, 1, 1, 1], "m_HighlightedColor": [0.92, 0.92, 0.92, 1],
                     "m_PressedColor": [0.75, 0.75, 0.75, 1], "m_SelectedColor": [1, 1, 1, 1],
                     "m_DisabledColor": [0.78, 0.78, 0.78, 0.5], "m_ColorMultiplier": 1, "m_FadeDuration": 0.1}}}],
             [lbl])
    return b, lbl


# Keyboard and controller players: the focus mark, the hint glyphs
# (tools/art/make_input_hints.py draws them) and the back key.
UI_ART = "Textures/UI/"
FOCUS_OUTSET = 8      # units the focus ring stands out of its control
HINT_SIZE = (56, 40)  # a hint glyph, units (its sprite is twice that in pixels)
BACK_ORDER = {"hud": 0, "menu": 0, "pause": 20, "selector": 30, "presentation": 35, "options": 40, "dialog": 50}


def ui_sprite(name):
    return {"asset": UI_ART + name + ".sprite.json"}


def hint(ids, name, keyboard, joystick, r):
    """A hint glyph that follows the kind of input: `keyboard` / `joystick` are the
    glyphs' names ("Enter", "A"); touch players never see it (its owner hides it)."""
    g = node(ids, name, [r, dict(image([1, 1, 1, 1], raycast=False),
                                 fields={"m_Color": [1, 1, 1, 1], "m_RaycastTarget": False,
                                         "m_Sprite": ui_sprite("Hint " + keyboard)})])
    g["components"].append({"id": ids(), "type": "InputContextImage", "fields": {
        "targetGraphic": {"ref": g["components"][1]["id"]}, "touch": ui_sprite("Hint " + keyboard),
        "keyboard": ui_sprite("Hint " + keyboard), "joystick": ui_sprite("Hint " + joystick)}})
    return g


def corner(right, inset=20):
    """A hint's rect on a control's top corner, standing half out of its top edge."""
    x = -inset if right else inset
    return rect((1 if right else 0, 1), (1 if right else 0, 1), pos=(x, 0), size=HINT_SIZE)


def add_focus(ids, control, submit=True, mark_rect=None, hint_inset=20):
    """Gives `control` (a node with a Selectable) its focus mark: a gold ring around
    it (or around `mark_rect`) and, with `submit`, the Enter / A glyph on its top
    edge, `hint_inset` units in from the right corner; FocusMark shows it while the control is focused by keys or a pad."""
    o = FOCUS_OUTSET
    ring = mark_rect or rect((0, 0), (1, 1), size=(2 * o, 2 * o))
    mark = node(ids, "Focus", [ring, {"type": "Image", "fields": {
        "m_Color": [1, 1, 1, 1], "m_RaycastTarget": False, "m_Sprite": ui_sprite("Focus Frame"), "m_Type": "Sliced"}}],
        [hint(ids, "Submit Hint", "Enter", "A", corner(True, hint_inset))] if submit else [])
    mark["active"] = False
    control.setdefault("children", []).append(mark)
    control["components"].append({"id": ids(), "type": "FocusMark", "fields": {"m_Mark": {"ref": mark["id"]}}})
    return mark


def add_back(ids, control, order):
    """Makes `control` (a button) a back button of `order` (Escape, Backspace, a
    pad's B; the highest order enabled takes the press) with the Esc / B glyph on
    its top left corner for keyboard and controller players."""
    glyph = hint(ids, "Back Hint", "Esc", "B", corner(False))
    glyph["active"] = False
    control.setdefault("children", []).append(glyph)
    control["components"].append({"id": ids(), "type": "PressButtonWhenAndroidBackIsPressed",
                                  "fields": {"order": order}})
    control["components"].append({"id": ids(), "type": "InputContextObjects", "fields": {
        "activeWhen": "JoystickKeyboard", "tartgeObjects": [{"ref": glyph["id"]}]}})


def start_here(ids, control, selected=True):
    """Keys and controllers land on `control` when its panel opens (focused one
    frame later; not with `selected` off) and whenever a move comes with nothing
    focused."""
    control["components"].append({"id": ids(), "type": "HighlightOnInput", "fields": {
        "m_Highlight": {"ref": control["id"]}, "m_StartSelected": selected}})


def navigate(selectable_node, up=None, down=None, left=None, right=None, type_="Button"):
    """Explicit navigation targets (nodes with a Selectable; None goes nowhere)."""
    def ref(n):
        if n is None:
            return None
        return {"ref": next(c["id"] for c in n["components"]
                            if c["type"] in ("Button", "Slider", "UIToggle", "Toggle"))}
    comp = next(c for c in selectable_node["components"] if c["type"] in ("Button", "Slider", "UIToggle", "Toggle"))
    comp["fields"]["m_Navigation"] = {"m_Mode": "Explicit", "m_SelectOnUp": ref(up), "m_SelectOnDown": ref(down),
                                      "m_SelectOnLeft": ref(left), "m_SelectOnRight": ref(right)}


def panel_animation(name, open_time, close_time, grow_from, shrink_to, close_event=None):
    """A page's opening and closing clips and their controller
    (Animations/<name> Open|Close|Controller.json): it fades in as its "Panel"
    grows from `grow_from` to full size, and on the trigger "Close" fades out as
    the panel shrinks to `shrink_to`, then calls `close_event` (an operation of the
    page's object) if one is named. Returns the controller's asset reference."""
    def clip(part, length, curves, events=()):
        rel = "Animations/%s %s.json" % (name, part)
        write(rel, {"type": "AnimationClip", "fields": {"length": length, "loop": False, "curves": curves,
                                                        "events": list(events)}})
        return {"asset": rel}

    def scale(keys):
        return [{"path": "Panel", "property": "localScale." + axis, "curve": keys} for axis in "xy"]

    opened = clip("Open", open_time, [
        {"component": "CanvasGroup", "property": "alpha", "curve": [[0, 0], [open_time, 1]]}] +
        scale([[0, grow_from], [open_time, 1, 0, 0]]))
    closed = clip("Close", close_time, [
        {"component": "CanvasGroup", "property": "alpha", "curve": [[0, 1], [close_time, 0]]}] +
        scale([[0, 1], [close_time, shrink_to]]),
        events=[{"time": close_time, "operation": close_event}] if close_event else ())
    rel = "Animations/%s Controller.json" % name
    write(rel, {"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Close", "type": "Trigger"}],
        "layers": [{"name": "Base", "defaultState": "Open", "states": [
            {"name": "Open", "clip": opened,
             "transitions": [{"destination": "Close", "conditions": [{"mode": "If", "parameter": "Close"}]}]},
            {"name": "Close", "clip": closed}]}]}})
    return {"asset": rel}


def make_animation():
    return panel_animation("Dialog", OPEN_TIME, CLOSE_TIME, 0.85, 0.9, close_event="Close")


def make_dialog(controller):
    ids = Ids()
    w, h = PANEL
    title = node(ids, "Title", [stretch((24, 0, 24, 0)), text("Title", 36, WHITE, bold=True)])
    bar = node(ids, "Titlebar", [rect((0, 1 - TITLE_HEIGHT), (1, 1)), image(BAR, raycast=False)], [title])
    # Between the title bar and the buttons; the dialog moves its top edge up
    # into the bar's place when the bar is hidden.
    body_bottom = (MARGIN * 1.5 + BUTTON_HEIGHT) / h
    body = node(ids, "Body", [rect((0, body_bottom), (1, 1 - TITLE_HEIGHT), pos=(0, 0), size=(-2 * MARGIN, -MARGIN)),
                              text("Body", 30, INK)])
    left, left_text = button(ids, "Left", LEFT, "Yes")
    right, right_text = button(ids, "Right", RIGHT, "No")
    # Keys and controllers start on the right answer (No / Cancel: the safe one),
    # left and right go across; back answers it. Only the right one is focused
    # as the dialog opens: two start focuses race, and the first to run (the left
    # one, earlier in the hierarchy) would win. The left one is still a panel of
    # the highlight stack, under the right one, so a dialog showing only the left
    # button lands there on the first move.
    for b in (left, right):
        add_focus(ids, b)
    navigate(left, right=right)
    navigate(right, left=left)
    start_here(ids, left, selected=False)
    start_here(ids, right)
    add_back(ids, right, BACK_ORDER["dialog"])
    row = node(ids, "Buttons", [rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, MARGIN), size=(-2 * MARGIN, BUTTON_HEIGHT))],
               [left, right])
    panel = node(ids, "Panel", [rect((0.5, 0.5), (0.5, 0.5), size=(w, h)), image(PAPER)], [bar, body, row])
    veil = node(ids, "Veil", [stretch(), image([0.05, 0.07, 0.1, 0.6])])

    comps = [
        rect((0, 0), (1, 1)),
        {"type": "Canvas", "fields": {"m_RenderMode": "ScreenSpaceOverlay", "m_SortingOrder": SORTING_ORDER}},
        {"type": "CanvasScaler", "fields": {"m_UiScaleMode": "ScaleWithScreenSize", "m_ReferenceResolution": [1280, 720],
                                            "m_MatchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster", "fields": {}},
        {"type": "CanvasGroup", "fields": {"m_Alpha": 1}},
        {"type": "Animator", "fields": {"m_Controller": controller, "m_UpdateMode": "UnscaledTime"}},
    ]
    root = node(ids, "Dialog", comps, [veil, panel])
    # The dialog component last: its references point at the nodes above.
    comp_of = lambda o, type_: {"ref": next(c["id"] for c in o["components"] if c["type"] == type_)}
    root["components"].append({"id": ids(), "type": "Dialog", "fields": {
        "m_Titlebar": {"ref": bar["id"]}, "m_Title": comp_of(title, "Text"), "m_BodyText": comp_of(body, "Text"),
        "m_Left": comp_of(left, "Button"), "m_Right": comp_of(right, "Button"),
        "m_LeftText": comp_of(left_text, "Text"), "m_RightText": comp_of(right_text, "Text")}})
    write("Resources/Dialog.json", {"root": renumber(root)})


if __name__ == "__main__":
    make_dialog(make_animation())
    print("dialog written to", os.path.normpath(CONTENT))
