#!/usr/bin/env python3
"""Writes the phone menus scene (content/Scenes/Menus_Mobile.json), the HUD
drawn over a level (content/Scenes/HUD_Mobile.json).

    python3 tools/content/make_menus.py [content folder]

Menus_Mobile: a camera that clears to the sky, then one overlay canvas. Its
main column holds the game's name, the continue / new game button
(ContinueScript), one entry per package (PackageItemMobile: its picture, title,
and the "new" mark or its progress with a bar and the checkpoint flag), and the
options and quit buttons. A package entry opens the level selector over the
column: a veil that takes every touch behind it, a panel with the package's
title and a back button, and a vertically scrolling grid of the package's
levels built by CompleteListLevelSelector from the "Item" and "Item_Locked"
templates inside the grid. While nothing of a package was played, its "new"
mark covers the entry and a tap on it opens the package's presentation page
instead (ExcellentChoiceMenu, a page over the menus: the icon, "Thanks for
choosing ...", the description, Back and Play now, which opens the selector).

HUD_Mobile: an overlay canvas with the pause button in the top right corner.
Nothing else on it is a raycast target, so touches anywhere else reach the level.

Sizes are canvas units of the dialog's 1280x720 reference (half width, half
height): 1:1 on a 720x1280 phone and on a 1280x720 screen, 1.5x at 1920x1080.
The main column (640x664) and the selector panel (660x700) fit a portrait
phone's 720-unit width and a landscape screen's 720-unit height; everything
that takes a touch is at least 96 units tall (48 dp on a 2x phone).

A package's picture is its icon (m_Icon of its asset; the sprite
Resources/<icon file name>.json that tools/art/make_package_icons.py writes).
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts

from make_dialog import (BACK_ORDER, BAR, CONTENT, INK, PAPER, WHITE, Ids, add_back, add_focus, image, navigate, node,
                         panel_animation, rect, start_here, stretch, text, write)

SKY = [0.86, 0.91, 0.96]
GO = [0.26, 0.62, 0.38, 1]
PLAIN = [0.23, 0.45, 0.70, 1]
LEAVE = [0.55, 0.58, 0.63, 1]
TRACK = [0.80, 0.81, 0.84, 1]
FLAG = [0.86, 0.27, 0.22, 1]
LOCKED = [0.72, 0.74, 0.78, 1]
OPEN = [0.80, 0.88, 0.96, 1]  # a playable level's card, apart from the panel's paper
DARK = [0.16, 0.19, 0.25, 1]

COLUMN = (640, 664)
TITLE_HEIGHT = 100
BUTTON_HEIGHT = 100
ENTRY_HEIGHT = 150
GAP = 16
THUMB = (224, 126)  # 16:9, as the icons
COMPACT_THUMB = (160, 90)  # on a half-width card, under its title

SELECTOR_PANEL = (660, 700)
BAR_HEIGHT = 110
CELL = (190, 150)
CELL_GAP = (15, 16)
COLUMNS = 3
# Room in the scroll view around the grid for the focus ring (its mask would cut it).
RING_ROOM = 12

PRESENT_PANEL = SELECTOR_PANEL  # as the selector's, over the whole main column
PRESENT_PAD = 32
ICON = (384, 216)  # the icons' own size: drawn 1:1 at 1280x720
THANKS_HEIGHT = 96  # two lines of 36
# The description takes what is left (centred in it), at least three lines of 28.
DESCRIPTION_HEIGHT = PRESENT_PANEL[1] - 2 * PRESENT_PAD - ICON[1] - 24 - THANKS_HEIGHT - 8 - 24 - BUTTON_HEIGHT
assert DESCRIPTION_HEIGHT >= 120, DESCRIPTION_HEIGHT
PRESENT_OPEN, PRESENT_CLOSE = 0.25, 0.2  # seconds of real time, as the options page's

HUD_ORDER = 1024  # over the level, under the pause menu (2048) and pages (4096)
PAUSE_SIZE = 104

COLOURS = {"m_NormalColor": [1, 1, 1, 1], "m_HighlightedColor": [0.92, 0.92, 0.92, 1],
           "m_PressedColor": [0.75, 0.75, 0.75, 1], "m_SelectedColor": [1, 1, 1, 1],
           "m_DisabledColor": [0.78, 0.78, 0.78, 0.5], "m_ColorMultiplier": 1, "m_FadeDuration": 0.1}


def localized(key):
    return {"type": "LocalizedText", "fields": {"m_Text": {"Key": key}}}


def comp_ref(o, type_):
    return {"ref": next(c["id"] for c in o["components"] if c["type"] == type_)}


def top(y, height, width=0, x=0):
    """A rect hanging from its parent's top edge, `y` units down; width 0 spans the parent."""
    if width:
        return rect((0.5, 1), (0.5, 1), pivot=(0.5, 1), pos=(x, -y), size=(width, height))
    return rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -y), size=(0, height))


def button(ids, name, r, colour, label_comps, extra=(), on_click=(), children=()):
    lbl = node(ids, "Text", [stretch((12, 0, 12, 0))] + list(label_comps))
    b = node(ids, name, [r, image(colour), {"type": "Button", "fields": {"m_Colors": COLOURS,
                                                                        "m_OnClick": list(on_click)}}] + list(extra),
             [lbl] + list(children))
    return b, lbl


def canvas(order=0):
    return [rect((0, 0), (1, 1)),
            {"type": "Canvas", "fields": {"m_RenderMode": "ScreenSpaceOverlay", "m_SortingOrder": order}},
            {"type": "CanvasScaler", "fields": {"m_UiScaleMode": "ScaleWithScreenSize",
                                                "m_ReferenceResolution": [1280, 720], "m_MatchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster", "fields": {}}]


def packages():
    """(name, icon sprite asset) of every package, in play order."""
    d = os.path.join(CONTENT, "Resources", "Packages")
    out = []
    for f in sorted(os.listdir(d)):
        if f.endswith(".json"):
            with open(os.path.join(d, f)) as fh:
                fields = json.load(fh)["fields"]
            icon = fields.get("m_Icon", {}).get("Name", "")
            assert icon, "%s has no m_Icon" % f
            sprite = "Resources/%s.json" % os.path.splitext(os.path.basename(icon))[0]
            assert os.path.exists(os.path.join(CONTENT, sprite)), \
                "%s: no %s (run tools/art/make_package_icons.py)" % (f, sprite)
            out.append((fields.get("m_Order", 0), f[:-5], sprite))
    return [(name, sprite) for _, name, sprite in sorted(out)]


def entry_columns(count):
    """One package a row while two fit the column; two a row (half-width cards) beyond."""
    return 1 if count <= 2 else 2


def package_entry(ids, index, name, icon, selector_ref, present, columns=1):
    row, col = divmod(index, columns)
    y = TITLE_HEIGHT + GAP + BUTTON_HEIGHT + GAP + row * (ENTRY_HEIGHT + GAP)
    if columns == 1:
        place = top(y, ENTRY_HEIGHT)
        w, h = THUMB
        left = 12 + w + 20
        thumb_rect = rect((0, 0.5), (0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=THUMB)
        title_rect = rect((0, 0.5), (1, 1), pos=((left - 16) / 2, -4), size=(-left - 16, -8))
        title_text = text(name, 34, INK, bold=True, align="LowerLeft")
        band = lambda: rect((0, 0), (1, 0.5), pos=((left - 16) / 2, 6), size=(-left - 16, -12))  # noqa: E731
    else:
        # A half-width card: the title across the top (clear of the checkpoint's
        # flag in the corner), the picture under it, and the progress (or the
        # "new" mark) beside the picture.
        width = (COLUMN[0] - GAP) / 2
        place = top(y, ENTRY_HEIGHT, width, (col - 0.5) * (width + GAP))
        title_rect = rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(-20, -6), size=(-60, 40))
        title_text = text(name, 26, INK, bold=True, align="MiddleLeft")
        thumb_rect = rect((0, 0), (0, 0), pivot=(0, 0), pos=(10, 12), size=COMPACT_THUMB)
        left = 10 + COMPACT_THUMB[0] + 12
        band = lambda: rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(left / 2, 12 + (COMPACT_THUMB[1] - 40) / 2),  # noqa: E731
                            size=(-left - 10, 40))
    thumb = node(ids, "Thumbnail", [thumb_rect,
                                    dict(image([1, 1, 1, 1], raycast=False),
                                         fields={"m_Color": [1, 1, 1, 1], "m_RaycastTarget": False,
                                                 "m_Sprite": {"asset": icon}})])
    # The title is the package's own (PackageItemMobile writes it in the loaded language).
    title = node(ids, "Title", [title_rect, title_text])
    count = node(ids, "Text", [rect((0, 0), (0, 1), pivot=(0, 0.5), size=(110, 0)),
                               text("0/0", 28, INK, align="MiddleLeft")])
    track = node(ids, "Bar", [rect((0, 0.5), (1, 0.5), pos=(55, 0), size=(-110, 14)), image(TRACK, raycast=False)])
    fill = node(ids, "Fill", [stretch(), {"type": "Image", "fields": {
        "m_Color": GO, "m_RaycastTarget": False, "m_Type": "Filled", "m_FillMethod": "Horizontal",
        "m_FillOrigin": 0, "m_FillAmount": 0}}])
    track["children"] = [fill]
    progress = node(ids, "Progress", [band()], [count, track])
    # While the package is new its mark covers the whole entry: a tap on it presents the package
    # (the entry's own button, under it, opens the selector once something was played).
    news_label = node(ids, "Text", [band(),
                                    text("New!", 30, GO[:3] + [1], bold=True, align="MiddleLeft"),
                                    localized("NEW_PACKAGE")])
    news = node(ids, "News", [stretch(), image([1, 1, 1, 0]),
                              {"type": "Button", "fields": {"m_Colors": COLOURS, "m_OnClick": [
                                  {"target": present["menu"], "operation": "SetPack",
                                   "argument": {"asset": "Resources/Packages/%s.json" % name}},
                                  {"target": present["page"], "operation": "SetActive", "argument": True}]}}],
                [news_label])
    # The checkpoint's mark: a small flag on a pole in the top right corner.
    pole = node(ids, "Pole", [rect((0, 0), (0, 1), pivot=(0, 0.5), size=(5, 0)), image(DARK, raycast=False)])
    cloth = node(ids, "Cloth", [rect((0, 1), (0, 1), pivot=(0, 1), pos=(5, 0), size=(26, 18)), image(FLAG, raycast=False)])
    flag = node(ids, "Flag", [rect((1, 1), (1, 1), pivot=(1, 1), pos=(-14, -12), size=(32, 40))], [pole, cloth])
    flag["active"] = False
    entry = node(ids, name, [place, image(PAPER),
                             {"type": "Button", "fields": {"m_Colors": COLOURS, "m_OnClick": []}}],
                 [thumb, title, progress, flag, news])
    item = {"id": ids(), "type": "PackageItemMobile", "fields": {
        "m_Pack": {"asset": "Resources/Packages/%s.json" % name}, "m_Selector": selector_ref,
        "m_Flag": {"ref": flag["id"]}, "m_News": {"ref": news["id"]}, "m_Progress": {"ref": progress["id"]},
        "m_Thumbnail": comp_ref(thumb, "Image"), "m_ProgressBar": comp_ref(fill, "Image"),
        "m_Title": comp_ref(title, "Text"), "m_ProgressText": comp_ref(count, "Text")}}
    entry["components"].append(item)
    entry["components"][2]["fields"]["m_OnClick"] = [{"target": {"ref": item["id"]}, "operation": "Open"}]
    add_focus(ids, entry, hint_inset=84)  # clear of the checkpoint's flag in the corner
    # The mark's button tints the entry's card, as the entry's own does.
    news["components"][2]["fields"]["m_TargetGraphic"] = comp_ref(entry, "Image")
    return entry


def presentation_animation():
    """The page's fade and grow in, and its fade out on the trigger "Close" (the page then disables it)."""
    return panel_animation("Package Presentation", PRESENT_OPEN, PRESENT_CLOSE, 0.9, 0.92)


def presentation_page(ids, selector_ref):
    """The page presenting a package the player has not played yet, over the menus."""
    w, h = PRESENT_PANEL
    root_id = ids()
    y = PRESENT_PAD
    icon = node(ids, "Icon", [top(y, ICON[1], ICON[0]), image([1, 1, 1, 1], raycast=False)])
    y += ICON[1] + 24
    thanks = node(ids, "Thanks", [top(y, THANKS_HEIGHT, w - 2 * PRESENT_PAD),
                                  text("Thanks for choosing!", 36, INK, bold=True)])
    y += THANKS_HEIGHT + 8
    description = node(ids, "Description", [top(y, DESCRIPTION_HEIGHT, w - 2 * PRESENT_PAD),
                                            text("", 28, INK)])
    y += DESCRIPTION_HEIGHT + 24
    assert y + BUTTON_HEIGHT + PRESENT_PAD == h, "the presentation panel is %d units, its contents %d" % (
        h, y + BUTTON_HEIGHT + PRESENT_PAD)
    half = (w - 2 * PRESENT_PAD - GAP) / 2
    back, _ = button(ids, "Back", top(y, BUTTON_HEIGHT, half, -(half + GAP) / 2), LEAVE,
                     [text("Back", 34, WHITE, bold=True), localized("BACK")],
                     on_click=[{"target": {"ref": root_id}, "operation": "Close"}])
    play, _ = button(ids, "Play Now", top(y, BUTTON_HEIGHT, half, (half + GAP) / 2), GO,
                     [text("Play now", 34, WHITE, bold=True), localized("PLAY_NOW")])
    panel = node(ids, "Panel", [rect((0.5, 0.5), (0.5, 0.5), size=(w, h)), image(PAPER)],
                 [icon, thanks, description, back, play])
    root = node(ids, "Package Presentation", [
        stretch(), image([0.05, 0.07, 0.1, 0.6]), {"type": "CanvasGroup", "fields": {"m_Alpha": 1}},
        {"type": "Animator", "fields": {"m_Controller": presentation_animation(), "m_UpdateMode": "UnscaledTime"}}],
        [panel])
    root["id"] = root_id
    root["components"].append({"id": ids(), "type": "PageBehaviour", "fields": {
        "m_CloseAction": "Disable", "m_Animator": comp_ref(root, "Animator"), "m_AnimTrigger": "Close",
        "m_RealtimeDelay": True, "m_Delay": PRESENT_CLOSE}})
    root["active"] = False  # opened by a new package's entry
    menu = {"id": ids(), "type": "ExcellentChoiceMenu", "fields": {
        "m_LevelSelect": selector_ref, "m_Image": comp_ref(icon, "Image"), "m_Title": comp_ref(thanks, "Text"),
        "m_Description": comp_ref(description, "Text"), "m_FormatString": {"Key": "THANKS_FOR_CHOSING"}}}
    root["components"].append(menu)
    play["components"][2]["fields"]["m_OnClick"] = [{"target": {"ref": menu["id"]}, "operation": "PlayNow"}]
    add_focus(ids, back)
    add_focus(ids, play)
    add_back(ids, back, BACK_ORDER["presentation"])
    navigate(back, right=play)
    navigate(play, left=back)
    start_here(ids, play)
    return root, {"menu": {"ref": menu["id"]}, "page": {"ref": root_id}}


def level_templates(ids, back):
    """The selector's two entry templates, children of the grid it fills."""
    thumb = node(ids, "Thumbnail", [stretch(), image([1, 1, 1, 1], raycast=False),
                                    {"type": "AspectRatioFitter", "fields": {"m_AspectMode": "FitInParent",
                                                                             "m_AspectRatio": 16 / 9}}])
    fill = node(ids, "Fill", [rect((0, 0.3), (1, 1), pos=(0, -4), size=(-16, -8))], [thumb])
    flag = node(ids, "Flag", [rect((1, 1), (1, 1), pivot=(1, 1), pos=(-4, -4), size=(26, 18)),
                              image(FLAG, raycast=False)])
    flag["components"][-1]["enabled"] = False
    number = node(ids, "Text", [rect((0, 0), (1, 0.3)), text("01", 32, INK, bold=True)])
    item = node(ids, "Item", [rect((0, 1), (0, 1), size=CELL), image(OPEN),
                              {"type": "Button", "fields": {"m_Colors": COLOURS, "m_OnClick": []}}],
                [fill, flag, number])
    # Locked: a grey card, the number and a padlock where the picture would be.
    shackle = node(ids, "Shackle", [rect((0.5, 0.5), (0.5, 0.5), pos=(0, 14), size=(30, 30)),
                                    image([0, 0, 0, 0], raycast=False)], [
        node(ids, "Left", [rect((0, 0), (0, 1), pivot=(0, 0.5), size=(6, 0)), image(DARK, raycast=False)]),
        node(ids, "Right", [rect((1, 0), (1, 1), pivot=(1, 0.5), size=(6, 0)), image(DARK, raycast=False)]),
        node(ids, "Top", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 6)), image(DARK, raycast=False)])])
    body = node(ids, "Body", [rect((0.5, 0.5), (0.5, 0.5), pos=(0, -10), size=(44, 34)), image(DARK, raycast=False)])
    lock = node(ids, "Lock", [rect((0, 0.3), (1, 1), pos=(0, -4), size=(-16, -8))], [shackle, body])
    locked_number = node(ids, "Text", [rect((0, 0), (1, 0.3)), text("02", 32, DARK, bold=True)])
    locked = node(ids, "Item_Locked", [rect((0, 1), (0, 1), size=CELL), image(LOCKED),
                                       {"type": "Button", "fields": {"m_Colors": COLOURS, "m_OnClick": []}}],
                  [lock, locked_number])
    for t in (item, locked):
        add_focus(ids, t, submit=False)  # the ring alone: a glyph would crowd the small cells
        # The top row's way up: the selector's navigation keeps a direction it
        # finds no neighbour in, so the entries made from these go up to Back.
        navigate(t, up=back)
    return [item, locked]


def level_selector(ids):
    w, h = SELECTOR_PANEL
    root_id = ids()
    title = node(ids, "Title", [stretch((28, 0, 220, 0)), text("Package", 36, WHITE, bold=True, align="MiddleLeft")])
    back, _ = button(ids, "Back", rect((1, 0), (1, 1), pivot=(1, 0.5), pos=(-8, 0), size=(200, -14)), LEAVE,
                     [text("Back", 30, WHITE, bold=True), localized("BACK")],
                     on_click=[{"target": {"ref": root_id}, "operation": "SetActive", "argument": False}])
    bar = node(ids, "Titlebar", [top(0, BAR_HEIGHT), image(BAR, raycast=False)], [title, back])

    grid_width = COLUMNS * CELL[0] + (COLUMNS - 1) * CELL_GAP[0]
    content = node(ids, "Content", [top(0, 0),
                                    {"type": "GridLayoutGroup", "fields": {
                                        "m_Padding": {"m_Left": RING_ROOM, "m_Right": RING_ROOM, "m_Top": RING_ROOM,
                                                      "m_Bottom": RING_ROOM},
                                        "m_ChildAlignment": "UpperCenter", "m_CellSize": list(CELL),
                                        "m_Spacing": list(CELL_GAP), "m_StartCorner": "UpperLeft",
                                        "m_StartAxis": "Horizontal", "m_Constraint": "FixedColumnCount",
                                        "m_ConstraintCount": COLUMNS}},
                                    {"type": "ContentSizeFitter", "fields": {"m_HorizontalFit": "Unconstrained",
                                                                             "m_VerticalFit": "PreferredSize"}}],
                   level_templates(ids, back))
    # Arrow keys over the grid go to the nearest entry in their direction; the
    # first entry (or the checkpoint's, which the selector focuses after) takes
    # the keys when the selector opens.
    content["components"].append({"id": ids(), "type": "PanelExplicitNavigation", "fields": {
        "m_FristSelectedByDefault": True, "m_IgnoreDisabled": True, "m_ClearHighlightEveryTime": True}})
    viewport = node(ids, "Viewport", [stretch(), {"type": "RectMask2D", "fields": {}}], [content])
    margin = (w - grid_width) / 2 - RING_ROOM
    # The view's clear image takes drags anywhere over the grid, between entries too.
    view = node(ids, "Scroll View", [rect((0, 0), (1, 1), pos=(0, -BAR_HEIGHT / 2 + 8),
                                          size=(-2 * margin, -BAR_HEIGHT - 32)), image([1, 1, 1, 0])], [viewport])
    view["components"].append({"id": ids(), "type": "ScrollRect", "fields": {
        "m_Content": comp_ref(content, "RectTransform"), "m_Viewport": comp_ref(viewport, "RectTransform"),
        "m_Horizontal": False, "m_Vertical": True, "m_MovementType": "Elastic", "m_Elasticity": 0.1,
        "m_Inertia": True, "m_DecelerationRate": 0.135, "m_ScrollSensitivity": 30}})
    # Keys and pads moving down a grid taller than the view scroll it to the focus.
    view["components"].append({"id": ids(), "type": "ScrollRectMoveToSelectedObject", "fields": {}})
    panel = node(ids, "Panel", [rect((0.5, 0.5), (0.5, 0.5), size=(w, h)), image(PAPER)], [bar, view])
    root = node(ids, "Level Selector", [stretch(), image([0.05, 0.07, 0.1, 0.6])], [panel])
    root["id"] = root_id
    add_focus(ids, back)
    add_back(ids, back, BACK_ORDER["selector"])
    root["active"] = False  # shown by a package entry
    root["components"].append({"id": ids(), "type": "CompleteListLevelSelector", "fields": {
        "scrollRect": comp_ref(view, "ScrollRect"), "m_Contents": comp_ref(content, "RectTransform"),
        "m_Title": comp_ref(title, "Text"), "m_ShakeMagnitude": [20, 0], "m_ShakeDuration": 0.5}})
    return root


def grid_navigation(cont, entries, options, quit_):
    """Explicit moves over the cards laid two a row: down from the continue
    button to the first card, within a column up and down, across a row left and
    right, and from the last row down to options (left column) or quit (right)."""
    rows = [entries[i:i + 2] for i in range(0, len(entries), 2)]
    navigate(cont, down=entries[0])
    for r, row in enumerate(rows):
        for c, card in enumerate(row):
            up = rows[r - 1][c] if r > 0 else cont
            if r + 1 < len(rows):
                down = rows[r + 1][c] if c < len(rows[r + 1]) else rows[r + 1][0]
            else:
                down = options if c == 0 else quit_
            navigate(card, up=up, down=down, left=row[c - 1] if c > 0 else None,
                     right=row[c + 1] if c + 1 < len(row) else None)
    last = rows[-1]
    navigate(options, up=last[0], right=quit_)
    navigate(quit_, up=last[1] if len(last) > 1 else last[0], left=options)


def menus_scene():
    ids = Ids()
    camera = {"id": ids(), "name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"m_ClearFlags": "SolidColor", "m_BackgroundColor": SKY}},
        {"type": "AudioListener", "fields": {}}]}
    selector = level_selector(ids)
    selector_ref = comp_ref(selector, "CompleteListLevelSelector")
    present_page, present = presentation_page(ids, selector_ref)

    name = node(ids, "Title", [top(0, TITLE_HEIGHT), text("Flagpeak", 64, INK, bold=True), localized("MENU_TITLE")])
    cont, cont_text = button(ids, "Continue", top(TITLE_HEIGHT + GAP, BUTTON_HEIGHT), GO,
                             [text("New Game", 40, WHITE, bold=True)])
    cont["components"].append({"type": "ContinueScript", "fields": {
        "m_Button": comp_ref(cont, "Button"), "m_Label": comp_ref(cont_text, "Text")}, "id": ids()})
    listed = packages()
    columns = entry_columns(len(listed))
    entries = [package_entry(ids, i, p, icon, selector_ref, present, columns) for i, (p, icon) in enumerate(listed)]
    rows = -(-len(entries) // columns)
    row_y = TITLE_HEIGHT + GAP + BUTTON_HEIGHT + GAP + rows * (ENTRY_HEIGHT + GAP)
    half = (COLUMN[0] - GAP) / 2
    options, _ = button(ids, "Options", top(row_y, BUTTON_HEIGHT, half, -(half + GAP) / 2), PLAIN,
                        [text("Options", 34, WHITE, bold=True), localized("OPTIONS_TITLE")])
    options["components"].append({"id": ids(), "type": "OptionsScript", "fields": {"m_Button": comp_ref(options, "Button")}})
    quit_, _ = button(ids, "Quit", top(row_y, BUTTON_HEIGHT, half, (half + GAP) / 2), LEAVE,
                      [text("Quit", 34, WHITE, bold=True), localized("QUIT")])
    quit_["components"].append({"id": ids(), "type": "QuitScript", "fields": {"m_Button": comp_ref(quit_, "Button")}})
    for b in (cont, options, quit_):
        add_focus(ids, b)
    # At the bottom of the menus, back asks whether to quit.
    add_back(ids, quit_, BACK_ORDER["menu"])
    height = row_y + BUTTON_HEIGHT
    assert height <= COLUMN[1], "the main column outgrew its %d units: %d" % (COLUMN[1], height)
    # Up and down the column, across the last row; the continue button (the
    # first control) takes the keys when the menus open.
    column_comps = [rect((0.5, 0.5), (0.5, 0.5), size=(COLUMN[0], height))]
    if columns == 1:
        column_comps.append({"type": "PanelExplicitNavigation", "fields": {
            "m_FristSelectedByDefault": True, "m_IgnoreDisabled": True,
            "m_ExecuteOnEnable": True, "m_ExecuteDelay": 1}})
    else:
        # Cards two a row: the panel's scoring (dot / |v|^2) would send Down from
        # the wide continue button to the second row's card, past the first row's,
        # so the grid's moves are set here, row by row and column by column.
        grid_navigation(cont, entries, options, quit_)
        start_here(ids, cont)
    column = node(ids, "Column", column_comps, [name, cont] + entries + [options, quit_])
    main = node(ids, "Main", [stretch()], [column])
    ui = node(ids, "Menus", canvas(), [main, selector, present_page])
    write("Scenes/Menus_Mobile.json", {"objects": [camera, ui]})


def hud_scene():
    ids = Ids()
    bars = [node(ids, side, [rect((0.5, 0.5), (0.5, 0.5), pos=(x, 0), size=(14, 44)), image(WHITE, raycast=False)])
            for side, x in (("Left", -12), ("Right", 12))]
    pause = node(ids, "Pause", [rect((1, 1), (1, 1), pivot=(1, 1), pos=(-24, -24), size=(PAUSE_SIZE, PAUSE_SIZE)),
                                image(DARK[:3] + [0.7]),
                                {"type": "Button", "fields": {"m_Colors": COLOURS, "m_OnClick": []}},
                                {"type": "ActionPause", "fields": {}}], bars)
    pause["components"][2]["fields"]["m_OnClick"] = [{"target": comp_ref(pause, "ActionPause"), "operation": "Pause"}]
    # Escape, Backspace, B (the lowest back button: every menu over the level
    # takes the key first) and a controller's Start pause the game.
    add_back(ids, pause, BACK_ORDER["hud"])
    pause["components"].append({"id": ids(), "type": "InvokeEventsOnInput", "fields": {
        "m_Button": comp_ref(pause, "Button"), "m_Buttons": ["Start"]}})
    hud = node(ids, "HUD Mobile", canvas(HUD_ORDER), [pause])
    write("Scenes/HUD_Mobile.json", {"objects": [hud]})


if __name__ == "__main__":
    menus_scene()
    hud_scene()
    print("menus and HUD scenes written to", os.path.normpath(CONTENT))
