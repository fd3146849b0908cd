#!/usr/bin/env python3
"""Measures the sound balance of a level's solution from --audio-out captures.

Plays the solution headless three times, each with its own fresh data folder:
the whole mix; the bed alone (music and ambience: the effects volume saved at
-80 dB in the preferences); the effects alone (the music volume at -80 dB, which
takes the ambience with it, as it plays in the music mixer). The effects' start
times come from the debug log ("Play "<clip>" at <t> s"). For every effect, sox
measures its RMS level over its window (its first half second, or less when the
clip is shorter) in the effects capture, and the bed's RMS over the same window
and over the 3 s around it (the bed's short-term level) in the bed capture.
ffmpeg's ebur128 filter gives the loudness figures (LUFS).

    tools/audio/measure_mix.py --exe build/RelWithDebInfo/app/flagpeak [--scene L01]
        [--replay content/Solutions/L01.replay] [--content content] [--check] [--keep DIR]

Prints a table. With --check the exit code is 1 when an effect sits less than
--margin dB (6) over the bed, in its window or its short-term level, when the mix
peaks at or above --peak-limit dBFS (-1), or when the opening seconds (before the
music's first-time delay ends) are silent; each fault is one line on stderr."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

PLAY = re.compile(r'Play "([^"]+)" at (-?[0-9.]+) s')
EBUR_LINE = re.compile(r"t:\s*([0-9.]+)\s+TARGET:.*?M:\s*(-?[0-9.]+|-inf)\s+S:\s*(-?[0-9.]+|-inf)")
EBUR_I = re.compile(r"I:\s+(-?[0-9.]+) LUFS")
SILENT = -120.0
WINDOW = 0.5          # seconds of an effect that are measured at most
SHORT_TERM = 3.0      # seconds, as EBU R128's short-term loudness
OPENING = (0.5, 4.5)  # seconds: before the music's 5 s first-time delay ends
OPENING_FLOOR = -55.0  # dBFS RMS: quieter than this is silence to a player

RUNS = {  # run name: saved volumes (dB) that shape it
    "mix": {},
    "bed": {"Sonorize2D.effectsVolume": -80},
    "effects": {"Sonorize2D.musicVolume": -80},
}


def fail(message):
    sys.exit(f"measure_mix: {message}")


def sox_stats(wav, start=None, length=None):
    """sox's stats over the whole file or a window: {"rms": dB, "peak": dB, "length": s}."""
    cmd = ["sox", wav, "-n"]
    if start is not None:
        cmd += ["trim", f"{start:.4f}", f"{length:.4f}"]
    cmd += ["stats"]
    out = subprocess.run(cmd, capture_output=True, text=True)
    if out.returncode != 0:
        fail(f"sox cannot read {wav}: {out.stderr.strip()}")
    figures = {}
    for key, label in (("rms", "RMS lev dB"), ("peak", "Pk lev dB"), ("length", "Length s")):
        m = re.search(re.escape(label) + r"\s+(-?inf|-?[0-9.]+)", out.stderr)
        if not m:
            fail(f"no \"{label}\" in sox's stats of {wav}")
        figures[key] = SILENT if "inf" in m.group(1) else float(m.group(1))
    return figures


def clip_length(content, clip, cache={}):
    if clip not in cache:
        path = os.path.join(content, "Audio", "Sfx", clip + ".ogg")
        out = subprocess.run(["soxi", "-D", path], capture_output=True, text=True)
        cache[clip] = float(out.stdout) if out.returncode == 0 else WINDOW
    return cache[clip]


def loudness(wav):
    """ebur128: integrated loudness, and every 0.1 s (time, momentary, short-term) in LUFS."""
    out = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-v", "verbose", "-i", wav, "-af", "ebur128",
                          "-f", "null", "-"], capture_output=True, text=True)
    if out.returncode != 0:
        fail(f"ffmpeg cannot measure {wav}: {out.stderr.strip()[-300:]}")
    level = lambda text: SILENT if text == "-inf" else float(text)
    frames = [(float(m.group(1)), level(m.group(2)), level(m.group(3))) for m in EBUR_LINE.finditer(out.stderr)]
    integrated = EBUR_I.findall(out.stderr)
    return (float(integrated[-1]) if integrated else SILENT), frames


def run(args, name, volumes, work):
    data = os.path.join(work, name + "-data")
    os.makedirs(data)
    if volumes:
        # The plain preferences file: read when there is no encrypted one yet.
        with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
            f.write(" ; ".join(f"{k} : {v} : System.Single" for k, v in volumes.items()))
    wav = os.path.join(work, name + ".wav")
    cmd = [args.exe, "--headless", "--content", args.content, "--scene", args.scene, "--replay", args.replay,
           "--until-complete", "--frames", "20000", "--audio-out", wav, "--data-dir", data, "--log-level", "debug"]
    out = subprocess.run(cmd, capture_output=True, text=True)
    if out.returncode != 0:
        tail = "\n".join(out.stderr.strip().splitlines()[-5:])
        fail(f"the {name} run exited with {out.returncode}:\n{tail}")
    events = [(clip, float(t)) for clip, t in PLAY.findall(out.stderr)]
    return wav, events


def sound_of(clip):
    """Variants of one sound (step_grass_1, step_grass_2...) share a row."""
    return re.sub(r"_[0-9]+$", "", clip)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--exe", required=True)
    p.add_argument("--content", default=os.path.join(root, "content"))
    p.add_argument("--scene", default="L01")
    p.add_argument("--replay")
    p.add_argument("--margin", type=float, default=6.0)
    p.add_argument("--peak-limit", type=float, default=-1.0)
    p.add_argument("--ignore", default="transition_fade",
                   help="comma-separated sounds left out of the check (not interaction sounds)")
    p.add_argument("--check", action="store_true")
    p.add_argument("--each", action="store_true", help="also list every effect played, one line each")
    p.add_argument("--keep", help="folder to keep the captures in")
    args = p.parse_args()
    args.replay = args.replay or os.path.join(args.content, "Solutions", args.scene + ".replay")
    for tool in ("sox", "soxi", "ffmpeg"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed")

    work = tempfile.mkdtemp(prefix="measure_mix.")
    try:
        wavs, events = {}, {}
        for name, volumes in RUNS.items():
            wavs[name], events[name] = run(args, name, volumes, work)
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            for name, wav in wavs.items():
                shutil.copy(wav, os.path.join(args.keep, f"{args.scene}-{name}.wav"))
        report(args, wavs, events)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def report(args, wavs, events):
    faults = []
    fx = events["effects"]
    if not fx:
        fail(f"no effect played in {args.scene}'s solution (is the log at debug level?)")
    # The runs are on the virtual clock and play their effects at the same times,
    # unless a background job (a navigation build) ends a frame sooner or later.
    for name in ("mix", "bed"):
        times = [t for _, t in events[name]]
        if len(times) != len(fx) or any(abs(a - b) > 0.1 for a, (_, b) in zip(times, fx)):
            print(f"(the {name} run played its effects at other times than the effects run)")

    mix = sox_stats(wavs["mix"])
    length = mix["length"]
    rows = {}  # sound: list of (fx dB, bed window dB, bed short-term dB, time)
    for clip, t in fx:
        if t >= length:
            continue
        w = max(0.03, min(WINDOW, clip_length(args.content, clip), length - t))
        level = sox_stats(wavs["effects"], t, w)["rms"]
        bed = sox_stats(wavs["bed"], t, w)["rms"]
        s0 = max(0.0, t + w / 2 - SHORT_TERM / 2)
        short = sox_stats(wavs["bed"], s0, min(SHORT_TERM, length - s0))["rms"]
        rows.setdefault(sound_of(clip), []).append((level, bed, short, t))

    ignored = set(filter(None, args.ignore.split(",")))
    print(f"Sound balance of {args.scene}'s solution ({length:.1f} s; levels are RMS dBFS over each effect's window,"
          f" the bed is music and ambience)\n")
    print("| sound | plays | first at s | effect dB | bed in window dB | over bed dB (least) "
          "| bed short-term dB | over short-term dB (least) |")
    print("|---|---|---|---|---|---|---|---|")
    for sound, hits in rows.items():
        over = min(h[0] - h[1] for h in hits)
        over_short = min(h[0] - h[2] for h in hits)
        worst = min(hits, key=lambda h: min(h[0] - h[1], h[0] - h[2]))
        mean = lambda i: sum(h[i] for h in hits) / len(hits)
        print(f"| {sound} | {len(hits)} | {hits[0][3]:.2f} | {mean(0):.1f} | {mean(1):.1f} | {over:.1f} "
              f"| {mean(2):.1f} | {over_short:.1f} |")
        if sound in ignored:
            continue
        if over < args.margin or over_short < args.margin:
            faults.append(f"{sound} at {worst[3]:.2f} s: {worst[0]:.1f} dB against the bed's {worst[1]:.1f} dB in its"
                          f" window and {worst[2]:.1f} dB short-term, less than {args.margin:g} dB over")

    if args.each:
        print("\n| at s | sound | effect dB | bed in window dB | bed short-term dB |\n|---|---|---|---|---|")
        for sound, hits in rows.items():
            for level, bed, short, t in hits:
                print(f"| {t:.2f} | {sound} | {level:.1f} | {bed:.1f} | {short:.1f} |")

    opening = sox_stats(wavs["mix"], OPENING[0], OPENING[1] - OPENING[0])["rms"]
    bed_opening = sox_stats(wavs["bed"], OPENING[0], OPENING[1] - OPENING[0])["rms"]
    mix_i, mix_frames = loudness(wavs["mix"])
    bed_i, bed_frames = loudness(wavs["bed"])
    music_short = [s for t, _, s in bed_frames if t >= OPENING[1] + SHORT_TERM and s > SILENT]
    opening_short = [s for t, _, s in bed_frames if SHORT_TERM <= t <= OPENING[1] and s > SILENT]
    print()
    print(f"- whole mix: peak {mix['peak']:.1f} dBFS, RMS {mix['rms']:.1f} dBFS, integrated {mix_i:.1f} LUFS,"
          f" momentary at most {max(m for _, m, _ in mix_frames):.1f} LUFS")
    if music_short:
        print(f"- bed with the music playing: short-term loudness {min(music_short):.1f} to {max(music_short):.1f}"
              f" LUFS; bed integrated {bed_i:.1f} LUFS")
    if opening_short:
        print(f"- opening {OPENING[0]:g}-{OPENING[1]:g} s (ambience alone): short-term {max(opening_short):.1f} LUFS,"
              f" bed RMS {bed_opening:.1f} dBFS, whole mix RMS {opening:.1f} dBFS")
    if mix["peak"] >= args.peak_limit:
        faults.append(f"the mix peaks at {mix['peak']:.1f} dBFS, not under {args.peak_limit:g}")
    if opening < OPENING_FLOOR:
        faults.append(f"the opening {OPENING[0]:g}-{OPENING[1]:g} s is silent ({opening:.1f} dBFS RMS)")
    sys.stdout.flush()
    for f in faults:
        print(f"measure_mix: {f}", file=sys.stderr)
    if args.check and faults:
        sys.exit(1)


if __name__ == "__main__":
    main()
