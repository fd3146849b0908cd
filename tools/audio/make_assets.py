#!/usr/bin/env python3
"""Writes the audio assets of content/Resources: one AudioClip per generated
file (Resources/Audio/...), the sound set (Resources/Sounds/...), the two mixers,
the "Music" settings and the ambience bed ("Ambience"). Run after make_sounds.sh:
    python3 tools/audio/make_assets.py [content folder]"""
import json, os, sys

content = sys.argv[1] if len(sys.argv) > 1 else "content"
res = os.path.join(content, "Resources")

def write(rel, doc):
    path = os.path.join(res, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")

def clip(kind, name, stream=False):
    write(f"Audio/{kind}/{name}.json",
          {"type": "AudioClip", "fields": {"file": f"Audio/{kind}/{name}.ogg", "stream": stream}})
    return {"asset": f"Resources/Audio/{kind}/{name}.json"}

MIXER = {"asset": "Resources/Mixers/Mixer.json"}
MUSIC = {"asset": "Resources/Mixers/Music.json"}
write("Mixers/Mixer.json", {"type": "AudioMixer", "fields": {
    # The music mixer plays into "Music Bus", 14 dB down, so world sounds heard from
    # the level camera stand out of it (tools/audio/measure_mix.py has the figures).
    "groups": [{"name": "Master", "volume": 0}, {"name": "Effects", "parent": "Master", "volume": 0},
               {"name": "Music Bus", "parent": "Master", "volume": -14}],
    "exposed": [{"name": "Master.Volume", "group": "Master"}, {"name": "Effects.Volume", "group": "Effects"}],
    "snapshots": [{"name": "Snapshot", "volumes": []}]}})
# The ambience bed plays in the music mixer, so the player's music volume governs
# everything that plays under the effects; the snapshots leave its group alone.
write("Mixers/Music.json", {"type": "AudioMixer", "fields": {
    "groups": [{"name": "Music", "volume": 0}, {"name": "Ping", "parent": "Music"}, {"name": "Pong", "parent": "Music"},
               {"name": "Ambience", "parent": "Music", "volume": -1}],
    "exposed": [{"name": "Music.Volume", "group": "Music"}],
    "snapshots": [{"name": "left", "volumes": [{"group": "Ping", "volume": 0}, {"group": "Pong", "volume": -80}]},
                  {"name": "right", "volumes": [{"group": "Ping", "volume": -80}, {"group": "Pong", "volume": 0}]}],
    "output": {"mixer": MIXER, "group": "Music Bus"}}})
tracks = [clip("Music", t, stream=True) for t in ("meadow", "ridge", "summit", "frost", "sunset")]
# The title page's song, played once as a flat sound (not one of the playlist's tracks).
clip("Music", "title", stream=True)
# The intro's jingle, on the intro scene's own audio source.
clip("Sfx", "intro_jingle")
write("Music.json", {"type": "Music", "fields": {
    "odd": {"mixer": MUSIC, "group": "Ping"}, "even": {"mixer": MUSIC, "group": "Pong"},
    "left": {"mixer": MUSIC, "snapshot": "left"}, "right": {"mixer": MUSIC, "snapshot": "right"},
    "fristTimeDelay": 5, "transitionDuration": 2, "m_AutoChangeTracks": False, "m_Tracks": tracks,
    # The title over the first level plays its own song: the level's music waits
    # for the title to go.
    "m_HoldFirstTrackWhile": {"asset": "Resources/Variables/IsIntroAnimation.json"}}})
write("Ambience.json", {"type": "Ambience", "fields": {
    "m_Clip": clip("Ambience", "meadow_wind", stream=True), "output": {"mixer": MUSIC, "group": "Ambience"},
    "volume": 1.0, "fadeInDuration": 3, "fadeOutDuration": 2}})

effects = {"mixer": MIXER, "group": "Effects"}
sets = {  # asset name: (files, 3D)
    "Footsteps Grass": (["step_grass_1", "step_grass_2", "step_grass_3"], True),
    "Footsteps Rock": (["step_rock_1", "step_rock_2", "step_rock_3"], True),
    "Footsteps Wood": (["step_wood_1", "step_wood_2", "step_wood_3"], True),
    "Box Drop": (["box_drop_1", "box_drop_2"], True),
}
single = {"Key Pickup": "key_pickup", "Door Unlock": "door_unlock", "Door Open": "door_open",
          "Door Close": "door_close", "Doorway Enter": "doorway_enter", "Doorway Leave": "doorway_leave",
          "Flag Plant": "flag_plant", "Tap Refused": "tap_refused", "Level Complete": "level_complete",
          "Box Hold": "box_hold", "Box Release": "box_release",
          "Plate Press": "plate_press", "Plate Release": "plate_release", "Toggle": "toggle",
          "Elevator Move": "elevator_move", "Transition Fade": "transition_fade", "UI Click": "ui_click",
          "Dialog Open": "dialog_open", "Dialog Close": "dialog_close"}
ui = {"Transition Fade", "UI Click", "Dialog Open", "Dialog Close"}
for name, (files, use3d) in sets.items():
    refs = [clip("Sfx", f) for f in files]
    write(f"Sounds/{name}.json", {"type": "SoundClipArrayAsset", "fields": {"clip": {
        "sound": None, "others": refs, "mixer": effects, "volume": 1.0, "use3d": use3d,
        "minDistance": 6, "maxDistance": 15}}})
for name, f in single.items():
    write(f"Sounds/{name}.json", {"type": "SoundClipAsset", "fields": {"clip": {
        "sound": clip("Sfx", f), "mixer": effects, "volume": 1.0, "use3d": name not in ui,
        "minDistance": 6, "maxDistance": 15}}})
