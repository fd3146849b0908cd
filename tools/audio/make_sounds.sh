#!/bin/sh
# Makes the game's sound set and music with sox: effects as mono 22.05 kHz OGG,
# music as stereo 44.1 kHz OGG. Every file starts and ends in silence (fades),
# so effects never click and the music loops cleanly.
#   tools/audio/make_sounds.sh [content folder]   (default: content)
set -eu
OUT=${1:-content}/Audio
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
mkdir -p "$OUT/Sfx" "$OUT/Music"

# Each effect is peak-normalised, to -10 dBFS unless a level follows the name: a
# gain inside the synth arguments would be undone by the normalisation. Levels
# are set by EBU R128 momentary loudness against the music's integrated -16 to
# -18 LUFS: the bright tonal cues (key, toggle) sit lower, the grass variants
# step down 1 dB each, and the transition whoosh stays soft under the music.
fx() {  # name, [peak dBFS], sox synth/effect arguments...
  name=$1; shift
  peak=-10
  case $1 in -[0-9]*) peak=$1; shift ;; esac
  sox -n -r 22050 -c 1 "$T/$name.wav" "$@"
  sox "$T/$name.wav" "$T/$name-n.wav" gain -n "$peak" fade q 0.004 -0 0.02
  sox "$T/$name-n.wav" -C 2 "$OUT/Sfx/$name.ogg"
}

# Footsteps: short filtered noise bursts, three variants per ground.
for i in 1 2 3; do
  fx step_grass_$i $((-9 - i)) synth 0.12 pinknoise lowpass $((1800 + i * 200)) fade q 0.005 0.12 0.09
  fx step_rock_$i synth 0.08 brownnoise highpass 400 synth 0.08 square fmod $((90 + i * 15)) lowpass 3000 fade q 0.002 0.08 0.06
  fx step_wood_$i synth 0.1 sine $((180 + i * 20)) synth 0.1 brownnoise mix lowpass 1500 fade q 0.002 0.1 0.085
done
fx key_pickup -13 synth 0.09 sine 1318.5 : synth 0.35 sine 1975.5 fade q 0.005 0.35 0.3
fx door_unlock synth 0.05 square 900 lowpass 2500 : synth 0.06 square 600 lowpass 2000 : synth 0.1 brownnoise highpass 800 fade q 0.002 0.1 0.08
fx door_open synth 0.6 brownnoise lowpass 500 synth 0.6 sine fmod 60-120 fade q 0.05 0.6 0.3
fx door_close synth 0.35 brownnoise lowpass 300 fade q 0.003 0.35 0.3
fx doorway_enter synth 0.5 sine 300-600 fade q 0.1 0.5 0.3 tremolo 12 40
fx doorway_leave synth 0.5 sine 600-300 fade q 0.1 0.5 0.3 tremolo 12 40
fx flag_plant synth 0.15 brownnoise lowpass 600 : synth 0.6 pluck E4 pluck B4 fade q 0.002 0.6 0.5
fx box_hold synth 0.12 sine 220-330 fade q 0.01 0.12 0.06
fx box_release synth 0.12 sine 330-220 fade q 0.01 0.12 0.06
for i in 1 2; do
  fx box_drop_$i synth 0.25 brownnoise lowpass $((250 + i * 80)) fade q 0.002 0.25 0.22
done
fx plate_press synth 0.1 square 140 lowpass 800 fade q 0.002 0.1 0.08
fx plate_release synth 0.1 square 180 lowpass 900 fade q 0.002 0.1 0.08
fx toggle -12 synth 0.06 square 1200 lowpass 3000 : synth 0.06 square 1500 lowpass 3000 fade q 0.002 0.06 0.04
fx elevator_move synth 1.2 sawtooth 70 lowpass 300 tremolo 6 30 fade q 0.15 1.2 0.3
fx transition_fade -16 synth 0.9 pinknoise bandpass 800 600 fade q 0.3 0.9 0.5
fx ui_click synth 0.03 sine 1800 fade q 0.002 0.03 0.025
fx dialog_open synth 0.2 sine 660-990 fade q 0.01 0.2 0.12
fx dialog_close synth 0.2 sine 990-660 fade q 0.01 0.2 0.12

# Music: slow plucked chords over a soft drone, reverberant; each track is a
# chord cycle repeated, faded in and out at the ends so the loop joins quietly.
chord() {  # file, seconds, notes...
  f=$1; len=$2; shift 2
  args=""
  for n in "$@"; do args="$args pluck $n"; done
  # shellcheck disable=SC2086
  sox -n -r 44100 -c 2 "$f" synth "$len" $args fade q 0.02 "$len" 1.5 gain -n -12
}
track() {  # name, repeats, seconds per chord, chords as "n1,n2,n3" ...
  name=$1; reps=$2; len=$3; shift 3
  list=""
  k=0
  for r in $(seq "$reps"); do
    for c in "$@"; do
      k=$((k + 1))
      # shellcheck disable=SC2046
      chord "$T/$name-$k.wav" "$len" $(echo "$c" | tr ',' ' ')
      list="$list $T/$name-$k.wav"
    done
  done
  # shellcheck disable=SC2086
  sox $list "$T/$name-seq.wav"
  total=$(soxi -D "$T/$name-seq.wav")
  sox -n -r 44100 -c 2 "$T/$name-drone.wav" synth "$total" sine "$(echo "$1" | cut -d, -f1)" gain -30
  sox -m "$T/$name-seq.wav" "$T/$name-drone.wav" "$T/$name-mix.wav" reverb 60 50 80 gain -n -3
  sox "$T/$name-mix.wav" "$T/$name-loud.wav" fade q 1.0 -0 1.5 gain -n -1.5 norm -1.5
  sox "$T/$name-loud.wav" -C 3 "$OUT/Music/$name.ogg"
}
track meadow 4 4 "C3,G3,E4" "A2,E3,C4" "F2,C3,A3" "G2,D3,B3"
track ridge 3 5 "D3,A3,F4" "B2,F3,D4" "G2,D3,B3" "A2,E3,C#4"
track summit 4 4.5 "E3,B3,G4" "C3,G3,E4" "A2,E3,C4" "B2,F#3,D4"
