#!/bin/sh
# Renders a thumbnail of every level from the level itself and packs each
# package's thumbnails into one texture with a sprite atlas, the pictures the
# menus show for a level ("Thumb_<scene>"):
#   Textures/Thumbs <Package>.png and .json    the packed texture
#   Resources/SpriteAtlases/<Package>.json      its sprites, as the package's
#                                               thumbnail atlas is looked up
# Each level runs in the game with SDL's offscreen GL driver (no display
# needed) at 16:9 from a fresh data folder, and its frame is taken once the
# hero has faded in, without the HUD over it. Needs a built game and ImageMagick.
#   tools/art/make_thumbnails.sh [game executable] [content folder]
#   (defaults: build/Release/app/flagpeak, content)
set -eu
EXE=${1:-build/Release/app/flagpeak}
CONTENT=${2:-content}
W=384
H=216
COLUMNS=4
FRAME=45   # 1.5 s: the hero has faded in, nothing has moved yet
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
# The levels run from a copy of the content whose build list leaves the HUD
# out: every level loads it when listed, and its pause button is no part of the
# level's picture.
mkdir "$T/content"
cp -R "$CONTENT"/. "$T/content"
python3 -c 'import json,sys; b=json.load(open(sys.argv[1])); b["scenes"]=[s for s in b["scenes"] if s != "HUD_Mobile"]
json.dump(b, open(sys.argv[2], "w"), indent=2)' "$CONTENT/BuildSettings.json" "$T/content/BuildSettings.json"

# The levels are shot from a copy of the content whose build list lacks the HUD
# scene: every level adds it as it starts, and a picture of a level is not a
# picture of its pause button.
cp -r "$CONTENT" "$T/content"
python3 - "$T/content/BuildSettings.json" <<'PY'
import json, sys
path = sys.argv[1]
with open(path) as f:
    build = json.load(f)
build["scenes"] = [s for s in build["scenes"] if (s if isinstance(s, str) else s["name"]) != "HUD_Mobile"]
with open(path, "w") as f:
    json.dump(build, f, indent=2)
PY

for pack in "$CONTENT"/Resources/Packages/*.json; do
  name=$(basename "$pack" .json)
  scenes=$(python3 -c 'import json,sys; print(" ".join(s["name"] for s in json.load(open(sys.argv[1]))["fields"]["scenes"]))' "$pack")
  files=""
  for scene in $scenes; do
    rm -rf "$T/data"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$EXE" --content "$T/content" --data-dir "$T/data" \
      --scene "$scene" --window ${W}x${H} --frames $FRAME --log-level error --screenshot "$T/$scene.png"
    files="$files $T/$scene.png"
  done
  # shellcheck disable=SC2086
  montage $files -tile ${COLUMNS}x -geometry ${W}x${H}+0+0 -background none -strip "PNG32:$CONTENT/Textures/Thumbs $name.png"
  python3 - "$CONTENT" "$name" "$W" "$H" "$COLUMNS" $scenes <<'PY'
import json, os, sys
content, name, w, h, columns = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
scenes = sys.argv[6:]
texture = "Textures/Thumbs %s.json" % name
with open(os.path.join(content, texture), "w") as f:
    json.dump({"type": "Texture2D", "fields": {"file": "Textures/Thumbs %s.png" % name, "filterMode": "Bilinear",
               "wrapMode": "Clamp", "mipmaps": False}}, f, indent=2)
    f.write("\n")
# Rects count from the texture's top left, as montage lays the tiles out.
sprites = [{"name": "Thumb_" + s, "rect": [(i % columns) * w, (i // columns) * h, w, h], "pivot": [0.5, 0.5]}
           for i, s in enumerate(scenes)]
os.makedirs(os.path.join(content, "Resources/SpriteAtlases"), exist_ok=True)
with open(os.path.join(content, "Resources/SpriteAtlases/%s.json" % name), "w") as f:
    json.dump({"type": "SpriteAtlas", "fields": {"texture": {"asset": texture}, "pixelsPerUnit": 100,
               "sprites": sprites}}, f, indent=2)
    f.write("\n")
print("%s: %d thumbnails" % (name, len(scenes)))
PY
done
