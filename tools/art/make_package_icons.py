#!/usr/bin/env python3
"""Writes each package's icon, the picture the menus, the presentation page and
the end screen show for a package: its first level's thumbnail with rounded
corners in a frame of the menus' colours (a blue band with a thin paper line
inside it), 384 x 216 like the thumbnails, so it keeps their 16:9.

    python3 tools/art/make_package_icons.py [content folder]

Each package asset (Resources/Packages/<name>.json) names its icon in
`m_Icon` ("Textures/Package Icon <name>.png"). For each, this writes
    that PNG and its texture asset beside it (".json"),
    Resources/<file name>.json, the sprite the game loads by the icon's file
    name without extension (Resources::Load<Sprite>(Icon().NameOnly())).
The picture comes from the package's thumbnails (Textures/Thumbs <name>.png,
its atlas Resources/SpriteAtlases/<name>.json): rerun this after
tools/art/make_thumbnails.sh. Needs ImageMagick's `convert`.
"""
import json
import os
import subprocess
import sys
import tempfile

CONTENT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

SIZE = (384, 216)
RADIUS = 30     # the outer corners; the rings inside follow them
BAND = 7        # the blue band, in pixels of the icon
LINE = 4        # the paper line between the band and the picture
BAR = "rgb(59,115,179)"      # the menus' title bars (make_dialog.BAR)
PAPER = "rgb(247,245,235)"   # the menus' panels (make_dialog.PAPER)


def fail(message):
    sys.exit("make_package_icons: " + message)


def load(rel):
    path = os.path.join(CONTENT, rel)
    try:
        with open(path) as fh:
            return json.load(fh)
    except (OSError, ValueError) as e:
        fail("%s: %s" % (path, e))


def write(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        json.dump(doc, fh, indent=2)
        fh.write("\n")


def rounded(w, h, inset, radius, colour):
    """A -draw of a rounded rectangle `inset` pixels inside a w x h canvas."""
    return ["-fill", colour, "-draw", "roundrectangle %d,%d %d,%d %d,%d" % (
        inset, inset, w - 1 - inset, h - 1 - inset, radius, radius)]


def make_icon(thumbs_png, rect, out_png):
    w, h = SIZE
    x, y, tw, th = rect
    inset = BAND + LINE
    pw, ph = w - 2 * inset, h - 2 * inset
    r_in = max(RADIUS - inset, 4)
    with tempfile.TemporaryDirectory() as tmp:
        picture = os.path.join(tmp, "picture.png")
        # The level's picture, filling the inner window (cut at its sides, never squeezed),
        # its corners cut round through a mask.
        subprocess.run(["convert", thumbs_png, "-crop", "%dx%d+%d+%d" % (tw, th, x, y), "+repage",
                        "-resize", "%dx%d^" % (pw, ph), "-gravity", "center", "-extent", "%dx%d" % (pw, ph),
                        "(", "-size", "%dx%d" % (pw, ph), "xc:none"] + rounded(pw, ph, 0, r_in, "white") +
                       [")", "-alpha", "set", "-compose", "DstIn", "-composite", picture], check=True)
        # The frame: the blue band, then the paper line, then the picture over them.
        subprocess.run(["convert", "-size", "%dx%d" % (w, h), "xc:none"] + rounded(w, h, 0, RADIUS, BAR) +
                       rounded(w, h, BAND, RADIUS - BAND, PAPER) +
                       [picture, "-geometry", "+%d+%d" % (inset, inset), "-compose", "Over", "-composite",
                        "-strip", "PNG32:" + out_png], check=True)


def main():
    folder = os.path.join(CONTENT, "Resources", "Packages")
    names = sorted(f[:-5] for f in os.listdir(folder) if f.endswith(".json"))
    for name in names:
        pack_rel = "Resources/Packages/%s.json" % name
        fields = load(pack_rel)["fields"]
        icon = (fields.get("m_Icon") or {}).get("Name", "")
        if not icon.endswith(".png"):
            fail("%s: m_Icon names no PNG (%r)" % (pack_rel, icon))
        if not fields.get("scenes"):
            fail("%s: no scenes, so no first level to picture" % pack_rel)
        first = fields["scenes"][0]["name"]
        atlas_rel = "Resources/SpriteAtlases/%s.json" % name
        atlas = load(atlas_rel)["fields"]
        sprite = next((s for s in atlas["sprites"] if s["name"] == "Thumb_" + first), None)
        if sprite is None:
            fail("%s: no sprite Thumb_%s (rerun tools/art/make_thumbnails.sh)" % (atlas_rel, first))
        thumbs_png = os.path.join(CONTENT, load(atlas["texture"]["asset"])["fields"]["file"])

        make_icon(thumbs_png, sprite["rect"], os.path.join(CONTENT, icon))
        texture_rel = icon[:-4] + ".json"
        write(texture_rel, {"type": "Texture2D", "fields": {"file": icon, "filterMode": "Bilinear",
                                                           "wrapMode": "Clamp", "mipmaps": False}})
        stem = os.path.splitext(os.path.basename(icon))[0]
        write("Resources/%s.json" % stem, {"type": "Sprite", "fields": {
            "texture": {"asset": texture_rel}, "rect": [0, 0, SIZE[0], SIZE[1]], "pivot": [0.5, 0.5],
            "pixelsPerUnit": 100}})
        print("%s: %s from Thumb_%s" % (name, icon, first))


if __name__ == "__main__":
    main()
