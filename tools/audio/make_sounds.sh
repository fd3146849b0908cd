#!/bin/sh
# Makes the game's sound set and music with sox: effects as mono 22.05 kHz OGG,
# music as stereo 44.1 kHz OGG. Every file starts and ends in silence (fades),
# so effects never click and the music loops cleanly.
#   tools/audio/make_sounds.sh [content folder]   (default: content)
set -eu
# Repeatable noise: the same script makes the same files.
export SOX_OPTS=-R
OUT=${1:-content}/Audio
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
mkdir -p "$OUT/Sfx" "$OUT/Music" "$OUT/Ambience"

# Each effect is peak-normalised, to -2 dBFS (room for the encoder's overshoot)
# unless a level follows the name: a gain inside the synth arguments would be
# undone by the normalisation. World sounds are heard from the level camera some
# 8 dB down (full level within 6 m, the camera 15 m and more away), so they are
# made at full scale; tools/audio/measure_mix.py checks each one sits at least
# 6 dB over the music in its window. The bright tonal cues (key, toggle) and the
# doorway sweeps sit lower; sounds played flat (UI) are made at about the level
# world sounds arrive at, and the transition whoosh stays soft under the music.
fx() {  # name, [peak dBFS], sox synth/effect arguments...
  name=$1; shift
  peak=-2
  case $1 in -[0-9]*) peak=$1; shift ;; esac
  sox -n -r 22050 -c 1 "$T/$name.wav" "$@"
  sox "$T/$name.wav" "$T/$name-n.wav" gain -n "$peak" fade q 0.004 -0 0.02
  sox "$T/$name-n.wav" -C 2 "$OUT/Sfx/$name.ogg"
}

# Footsteps: short filtered noise bursts, three variants per ground. A step is
# too short to be heard by its peak: each is made dense (contrast, then 8 dB into
# a limiter), some 2.5 dB louder for the same peak, so it carries over the music.
dense="gain -n 0 gain -l 8"
for i in 1 2 3; do
  # shellcheck disable=SC2086
  fx step_grass_$i synth 0.12 pinknoise contrast 60 lowpass $((1800 + i * 200)) $dense lowpass 3000 \
    fade q 0.005 0.12 0.09
  # shellcheck disable=SC2086
  fx step_rock_$i synth 0.08 brownnoise highpass 400 synth 0.08 square fmod $((90 + i * 15)) lowpass 3000 $dense \
    fade q 0.002 0.08 0.06
  # shellcheck disable=SC2086
  fx step_wood_$i synth 0.1 sine $((180 + i * 20)) synth 0.1 brownnoise mix lowpass 1500 $dense fade q 0.002 0.1 0.085
done
fx key_pickup -9 synth 0.09 sine 1318.5 : synth 0.35 sine 1975.5 fade q 0.005 0.35 0.3
fx door_unlock synth 0.05 square 900 lowpass 2500 : synth 0.06 square 600 lowpass 2000 : synth 0.1 brownnoise highpass 800 fade q 0.002 0.1 0.08
fx door_open synth 0.6 brownnoise lowpass 500 synth 0.6 sine fmod 60-120 fade q 0.05 0.6 0.3
fx door_close synth 0.35 brownnoise lowpass 300 fade q 0.003 0.35 0.3
fx doorway_enter -6 synth 0.5 sine 300-600 fade q 0.1 0.5 0.3 tremolo 12 40
fx doorway_leave -6 synth 0.5 sine 600-300 fade q 0.1 0.5 0.3 tremolo 12 40
fx flag_plant synth 0.15 brownnoise lowpass 600 : synth 0.6 pluck E4 pluck B4 fade q 0.002 0.6 0.5
# A refused tap: two soft low notes falling a fourth ("uh-uh"), short and
# round so that repeated taps never grate.
fx tap_refused -8 synth 0.11 sine 392 fade q 0.008 0.11 0.05 : synth 0.2 sine 293.66 fade q 0.008 0.2 0.16 lowpass 1200
# The level is complete: a major arpeggio (C E G C, 80 ms apart) ringing on as
# one chord, over the planting pluck's E and B.
fx level_complete -9 channels 4 synth 1.8 pluck C5 pluck E5 pluck G5 pluck C6 delay 0 0.08 0.16 0.24 remix - \
  pad 0 0.3 reverb 35 50 60 fade q 0.004 2.3 1.2
# The intro's jingle, under the 2.2 s logo: as the flag goes up, a rising G C E G
# pluck, 250 ms apart, ringing on as one chord. Played flat, at a UI sound's level.
fx intro_jingle -12 channels 4 synth 2.6 pluck G4 pluck C5 pluck E5 pluck G5 delay 0.5 0.75 1.0 1.25 remix - \
  reverb 40 50 70 fade q 0.01 2.6 0.9
# The moving pieces. A crate lifted: a knock of wood, then a rising breath;
# let go: the breath falls. A crate landing hard: a low thud under a burst of
# grit, two pitches. A plate pressed: a click, a stone clunk going down and a
# soft chime (the mechanism took it); released: the clunk coming up under a
# lower chime. The lever: a tick and a clack. The lift: a low motor rising in
# pitch, throbbing, as long as a glide of one step.
# shellcheck disable=SC2086
fx box_hold synth 0.05 brownnoise lowpass 1200 $dense gain -1 : synth 0.2 sine 196-330 synth 0.2 pinknoise mix gain -6 \
  lowpass 1600 fade q 0.01 0.2 0.12
fx box_release synth 0.18 sine 330-180 synth 0.18 pinknoise mix gain -6 lowpass 1500 fade q 0.005 0.18 0.12
for i in 1 2; do
  # shellcheck disable=SC2086
  fx box_drop_$i synth 0.32 sine $((70 + i * 12))-40 synth 0.32 brownnoise mix gain -6 lowpass $((320 + i * 90)) $dense \
    fade q 0.002 0.32 0.28 : synth 0.06 brownnoise highpass 300 lowpass 2500 fade q 0.001 0.06 0.05
done
# shellcheck disable=SC2086
fx plate_press synth 0.03 square 1100 gain -3 lowpass 2600 : synth 0.14 sine 120-70 synth 0.14 brownnoise mix gain -6 \
  lowpass 600 $dense fade q 0.002 0.14 0.1 : synth 0.22 sine 784 fade q 0.005 0.22 0.2 gain -10
# shellcheck disable=SC2086
fx plate_release synth 0.12 sine 90-140 synth 0.12 brownnoise mix gain -6 lowpass 700 $dense fade q 0.002 0.12 0.09 : \
  synth 0.2 sine 587.3 fade q 0.005 0.2 0.18 gain -12
fx toggle -5 synth 0.025 square 1400 gain -3 lowpass 3200 : synth 0.04 brownnoise gain -3 highpass 600 lowpass 3000 \
  fade q 0.001 0.04 0.03 : synth 0.07 square 820 gain -3 lowpass 2400 fade q 0.001 0.07 0.06
fx elevator_move synth 1.2 sawtooth 55-85 synth 1.2 brownnoise mix gain -6 lowpass 420 tremolo 9 25 fade q 0.12 1.2 0.35
fx transition_fade -16 synth 0.9 pinknoise bandpass 800 600 fade q 0.3 0.9 0.5
fx ui_click -10 synth 0.03 sine 1800 fade q 0.002 0.03 0.025
fx dialog_open -10 synth 0.2 sine 660-990 fade q 0.01 0.2 0.12
fx dialog_close -10 synth 0.2 sine 990-660 fade q 0.01 0.2 0.12

# Music: slow plucked chords over a soft drone, reverberant; each track is a
# chord cycle repeated, faded in and out at the ends so the loop joins quietly.
# A gentle compressor (2:1 over -36 dB, 20 ms look-ahead, fast release) takes the
# edge off each chord's pluck: left alone, a pluck stands some 6 dB over the
# track's short-term level, right where a footstep may fall. Every track is set
# to the same RMS level (the playlist is shuffled: effects must stand out of
# whichever plays), and must peak under -1.5 dBFS, with room for the encoder's
# overshoot.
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
  sox -m "$T/$name-seq.wav" "$T/$name-drone.wav" "$T/$name-mix.wav" reverb 60 50 80 \
    compand 0.002,0.3 6:-60,-60,-36,-36,0,-18 0 -90 0.02 gain -n -3
  sox "$T/$name-mix.wav" "$T/$name-faded.wav" fade q 1.0 -0 1.5
  rms=$(sox "$T/$name-faded.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
  sox "$T/$name-faded.wav" "$T/$name-loud.wav" gain "$(echo "$TRACK_RMS - ($rms)" | bc)"
  peak=$(sox "$T/$name-loud.wav" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
  if [ "$(echo "$peak > -1.5" | bc)" = 1 ]; then
    echo "make_sounds.sh: music track $name peaks at $peak dBFS at $TRACK_RMS dBFS RMS" >&2
    exit 1
  fi
  sox "$T/$name-loud.wav" -C 3 "$OUT/Music/$name.ogg"
}
TRACK_RMS=-21
track meadow 4 4 "C3,G3,E4" "A2,E3,C4" "F2,C3,A3" "G2,D3,B3"
track ridge 3 5 "D3,A3,F4" "B2,F3,D4" "G2,D3,B3" "A2,E3,C#4"
track summit 4 4.5 "E3,B3,G4" "C3,G3,E4" "A2,E3,C4" "B2,F#3,D4"
# Frost Ridge's: a quicker F sharp minor cycle, high and open, for the snow.
track frost 5 3.5 "F#3,C#4,A4" "D3,A3,F#4" "A2,E3,C#4" "E3,B3,G#4"
# Sunset Ridge: warmer seventh chords in F, a little quicker.
track sunset 4 3.5 "F2,C3,A3,E4" "D2,A2,F3,C4" "A#2,F3,D4,A4" "C3,G3,E4,A#4"
# The title's song: one rising pass, played once over the title page (not a
# loop). It plays as a flat sound, outside the music's bus 14 dB down, so it is
# made 14 dB under the tracks to arrive at their level.
TRACK_RMS=-35
track title 1 2.5 "C3,G3,E4" "F2,C3,A3" "A2,E3,C4" "G2,D3,B3" "C3,G3,C4"

# Ambience: wind with slow swells and now and then a bird, under the music from a
# level's first second. A long loop (32 s) with calls spread unevenly, so the
# repeat is not heard; two decorrelated noise channels give the wind its width.
# The loop is seamless: the last 4 s of the 36 s made crossfade into its head.
note() {  # file, seconds, sine sweep, silence after
  sox -n -r 44100 -c 1 "$1" synth "$2" sine "$3" fade q 0.008 "$2" "$(echo "$2 * 0.6" | bc)" pad 0 "$4"
}
call() {  # bird call's name, "seconds:sweep:gap" per note (sh has no locals: own names)
  cname=$1; shift
  parts=""; k=0
  for n in "$@"; do
    k=$((k + 1))
    note "$T/$cname-$k.wav" "$(echo "$n" | cut -d: -f1)" "$(echo "$n" | cut -d: -f2)" "$(echo "$n" | cut -d: -f3)"
    parts="$parts $T/$cname-$k.wav"
  done
  # shellcheck disable=SC2086
  sox $parts "$T/$cname.wav"
}
ambience() {  # name, loop seconds
  name=$1; len=$2; xf=4; total=$((len + xf))
  sox -n -r 44100 -c 1 "$T/$name-noise.wav" synth $((2 * total)) brownnoise synth $((2 * total)) pinknoise mix \
    lowpass 650 highpass 90
  sox "$T/$name-noise.wav" "$T/$name-l.wav" trim 0 $total tremolo 0.09 50 tremolo 0.23 25
  sox "$T/$name-noise.wav" "$T/$name-r.wav" trim $total $total tremolo 0.11 50 tremolo 0.19 25
  sox -M "$T/$name-l.wav" "$T/$name-r.wav" "$T/$name-wind.wav"
  call tweet 0.06:3100-4100:0.05 0.06:3200-4200:0.05 0.07:3300-4300:0
  call teeyoo 0.14:3500-3300:0.04 0.18:2900-2500:0
  call trill 0.03:4300-4700:0.02 0.03:4300-4700:0.02 0.03:4300-4700:0.02 0.03:4300-4700:0.02 \
    0.03:4300-4700:0.02 0.04:4200-4600:0
  call whistle 0.28:2300-2900:0.12 0.2:2900-2700:0
  # Calls: start (s, of the 36 s made; the loop is 4 s to 32 s of it, then the
  # crossfaded seam), left and right gains.
  birds=""; i=0
  for placing in "tweet 5.2 0.9 0.4" "teeyoo 8.9 0.4 0.8" "trill 13.1 0.7 0.5" "whistle 15.4 0.5 0.9" \
              "tweet 20.6 0.3 0.8" "teeyoo 23.0 0.9 0.5" "whistle 27.7 0.8 0.4" "trill 29.9 0.4 0.7"; do
    # shellcheck disable=SC2086
    set -- $placing
    i=$((i + 1))
    sox "$T/$1.wav" "$T/$name-bird$i.wav" remix 1v"$3" 1v"$4" pad "$2"
    birds="$birds -v 1 $T/$name-bird$i.wav"
  done
  # shellcheck disable=SC2086
  sox -m $birds "$T/$name-birds.wav"
  sox -m -v 1 "$T/$name-wind.wav" -v 0.35 "$T/$name-birds.wav" "$T/$name-bed.wav" trim 0 $total
  sox "$T/$name-bed.wav" "$T/$name-body.wav" trim $xf $((len - xf))
  sox "$T/$name-bed.wav" "$T/$name-tail.wav" trim "$len" $xf fade q 0 $xf $xf
  sox "$T/$name-bed.wav" "$T/$name-head.wav" trim 0 $xf fade q $xf
  sox -m -v 1 "$T/$name-tail.wav" -v 1 "$T/$name-head.wav" "$T/$name-seam.wav"
  sox "$T/$name-body.wav" "$T/$name-seam.wav" "$T/$name-loop.wav" gain -n -6
  sox "$T/$name-loop.wav" -C 3 "$OUT/Ambience/$name.ogg"
}
ambience meadow_wind 32
