#!/bin/bash
# Synthesises every sound and tune of the demo game Mossbrook with sox:
#   games/mossbrook/sounds/*.ogg  short effects and a few seamless ambient loops
#   games/mossbrook/music/*.ogg   three short looping tunes
# All files are mono, 22050 Hz, OGG Vorbis at a low quality to stay small.
# The output is the same on every run (sox -R fixes the noise and dither seeds,
# -D turns dithering off). Run once after changing a sound; the OGG files are
# kept in the tree, so building never needs sox.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
game="$here/games/mossbrook"
mkdir -p "$game/sounds" "$game/music"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

R=22050  # sample rate
Q=0      # Vorbis quality (-1 .. 10)

sx() { sox -R -D -V1 "$@"; }

# ---------------------------------------------------------------- helpers

# calc EXPR: floating-point arithmetic
calc() { awk "BEGIN { printf \"%.6f\", $* }"; }
# smp SECONDS: the number of samples in SECONDS
smp() { awk "BEGIN { printf \"%d\", ($1) * $R + 0.5 }"; }

# nhz NOTE: the frequency of a note name such as A4, C#5 or Bb3
nhz() {
  local n=$1 a=0 o i
  case $n in
    ?'#'*) a=1;  o=${n:2} ;;
    ?b*)   a=-1; o=${n:2} ;;
    *)     o=${n:1} ;;
  esac
  case ${n:0:1} in
    C) i=0 ;; D) i=2 ;; E) i=4 ;; F) i=5 ;; G) i=7 ;; A) i=9 ;; B) i=11 ;;
    *) echo "bad note: $n" >&2; exit 1 ;;
  esac
  awk -v s=$(( (o - 4) * 12 + i + a - 9 )) 'BEGIN { printf "%.2f", 440 * 2 ^ (s / 12) }'
}

# The generators below start 12 dB below full scale, so that filters and
# pitch bends have room, and end normalised to a peak of -6 dB.
H="gain -12"
N="gain -n -6"

# tone OUT SECONDS TYPE FREQ [EFFECT...]: one synthesised waveform
tone() {
  local out=$1 d=$2 type=$3 f=$4; shift 4
  sx -n -r $R -c 1 "$out" synth "$d" "$type" "$f" $H "$@" $N
}

# noise OUT SECONDS KIND START [EFFECT...]: KIND noise, cut from START seconds
# into a fixed noise stream, so that different STARTs give different noise
noise() {
  local out=$1 d=$2 kind=$3 start=$4; shift 4
  sx -n -r $R -c 1 "$out" synth "$(calc "$start + $d")" "$kind" trim "$start" $H "$@" $N
}

# perc SECONDS: effect arguments for a struck decay, (1 - t)^3 over SECONDS
perc() { echo "fade t 0.002 $1 $1 fade t 0 $1 $1 fade t 0 $1 $1"; }

# at OUT SECONDS IN: IN delayed by SECONDS
at() { sx "$3" "$1" pad "$2"; }

# mix OUT -v GAIN IN -v GAIN IN ...: IN files mixed together
mix() { local out=$1; shift; sx -m "$@" "$out"; }

# partials OUT SAMPLES HZ "RATIO:GAIN ..." [EFFECT...]: a sum of sines on HZ
partials() {
  local out=$1 n=$2 f=$3 ratios=$4 c=0 r g rg mx=""; shift 4
  local args=()
  for rg in $ratios; do
    r=${rg%:*}; g=${rg#*:}; c=$((c + 1))
    args+=(sine "$(calc "$f * $r")")
    mx="$mx${mx:+,}${c}v$g"
  done
  sx -r $R -c $c -n "$out" synth "${n}s" "${args[@]}" remix "$mx" $H "$@" $N
}

# chord OUT SAMPLES TYPE NOTES [EFFECT...]: one note or a chord ("C4,E4,G4")
chord() {
  local out=$1 n=$2 type=$3 notes=$4 c=0 x; shift 4
  local args=()
  for x in ${notes//,/ }; do args+=("$type" "$(nhz "$x")"); c=$((c + 1)); done
  if [ "$type" = pluck ]; then # sox plucks only at 44100 Hz and up
    sx -r 44100 -c $c -n "$out" synth "$((n * 2))s" "${args[@]}" remix - $H rate $R "$@" $N
  else
    sx -r $R -c $c -n "$out" synth "${n}s" "${args[@]}" remix - $H "$@" $N
  fi
}

# loop_xfade OUT IN SECONDS FADE: a seamless loop of SECONDS cut from IN (at
# least SECONDS + FADE long): the part just after the loop is cross-faded into
# its first FADE seconds, so its end runs on into its start
loop_xfade() {
  local out=$1 in=$2 n x
  n=$(smp "$3"); x=$(smp "$4")
  sx "$in" "$tmp/lx-head.wav" trim 0 "${x}s" fade q "${x}s" "${x}s" 0
  sx "$in" "$tmp/lx-tail.wav" trim "${n}s" "${x}s" fade q 0 "${x}s" "${x}s"
  sx "$in" "$tmp/lx-body.wav" trim "${x}s" "$((n - x))s"
  mix "$tmp/lx-join.wav" -v 1 "$tmp/lx-head.wav" -v 1 "$tmp/lx-tail.wav"
  sx "$tmp/lx-join.wav" "$tmp/lx-body.wav" "$out"
}

# loop_fold OUT IN SAMPLES: IN cut to SAMPLES with whatever rings on past the
# end (note tails, reverb) laid over the start, as it sounds when looping
loop_fold() {
  local out=$1 in=$2 n=$3
  sx "$in" "$tmp/lf-head.wav" trim 0 "${n}s"
  sx "$in" "$tmp/lf-tail.wav" trim "${n}s"
  mix "$out" -v 1 "$tmp/lf-head.wav" -v 1 "$tmp/lf-tail.wav"
}

# finish IN NAME [PEAK_DB]: IN normalised to a peak of PEAK_DB (default -3)
# and written as games/mossbrook/NAME
finish() {
  local dest="$game/$2"
  sx "$1" -C $Q "$dest" gain -n "${3:--3}"
  echo "wrote ${dest#"$here"/} ($(wc -c < "$dest") bytes, $(soxi -D "$dest") s)"
}

# lcg N: a fixed pseudo-random number in 0 .. N-1 (deterministic sequence)
seed=12345
lcg() { seed=$(( (seed * 1103515245 + 12345) % 2147483648 )); r=$(( (seed / 65536) % $1 )); }

# creak OUT "HZ SECONDS HZ SECONDS HZ ...": a stick-slip creak, a buzz whose
# rate glides from each HZ to the next over SECONDS, rung through wood
# resonances
creak() {
  local out=$1 k=0 f0 d f1 parts=(); set -- $2
  f0=$1; shift
  while [ $# -gt 1 ]; do
    d=$1 f1=$2; shift 2; k=$((k + 1))
    sx -n -r $R -c 1 "$tmp/cr$k.wav" synth "$d" sawtooth "$f0:$f1" gain -12
    parts+=("$tmp/cr$k.wav"); f0=$f1
  done
  sx "${parts[@]}" "$tmp/cr.wav"
  sx "$tmp/cr.wav" "$tmp/cr-a.wav" bandpass 550 3q $N
  sx "$tmp/cr.wav" "$tmp/cr-b.wav" bandpass 1300 4q $N
  sx "$tmp/cr.wav" "$tmp/cr-c.wav" bandpass 2600 5q $N
  mix "$out" -v 0.5 "$tmp/cr-a.wav" -v 0.35 "$tmp/cr-b.wav" -v 0.15 "$tmp/cr-c.wav"
}

# ---------------------------------------------------------------- effects
t=$tmp

# tock: a soft wooden knock
tone $t/a.wav 0.15 sine 700:520 $(perc 0.15)
tone $t/b.wav 0.05 sine 1750 $(perc 0.05)
noise $t/c.wav 0.012 whitenoise 0 bandpass 1200 1.5q $(perc 0.012)
mix $t/tock.wav -v 0.7 $t/a.wav -v 0.2 $t/b.wav -v 0.4 $t/c.wav
sx $t/tock.wav $t/tock2.wav lowpass 2500 fade t 0 -0 0.02
finish $t/tock2.wav sounds/tock.ogg

# chest: a creaking lid, then a two-note chime
creak $t/a.wav "60 0.12 95 0.1 80 0.15 120 0.13 100 0.2 140"
sx $t/a.wav $t/creak.wav tremolo 13 30 fade h 0.06 -0 0.2
partials $t/c.wav "$(smp 0.7)" 1318.5 "1:0.6 2.76:0.15 5.4:0.05" $(perc 0.7)
partials $t/d.wav "$(smp 0.7)" 1975.5 "1:0.6 2.76:0.15 5.4:0.05" $(perc 0.7)
at $t/c2.wav 0.65 $t/c.wav
at $t/d2.wav 0.78 $t/d.wav
mix $t/chest.wav -v 0.7 $t/creak.wav -v 0.35 $t/c2.wav -v 0.35 $t/d2.wav
finish $t/chest.wav sounds/chest.ogg

# pickup: a bright rising arpeggio C6 E6 G6
i=0
for f in 1046.5 1318.5 1568.0; do
  i=$((i + 1))
  d=0.22; [ $i = 3 ] && d=0.45
  partials $t/n$i.wav "$(smp $d)" $f "1:0.6 2:0.25 3:0.1" $(perc $d)
  at $t/p$i.wav "$(calc "($i - 1) * 0.075")" $t/n$i.wav
done
mix $t/pickup.wav -v 0.5 $t/p1.wav -v 0.5 $t/p2.wav -v 0.6 $t/p3.wav
finish $t/pickup.wav sounds/pickup.ogg

# unlock: two small metallic clicks, then the bolt's clunk
click() { # click OUT HZ: a short metallic tick
  noise $t/ck-n.wav 0.02 whitenoise 1 highpass 2500 $(perc 0.02)
  tone $t/ck-t.wav 0.04 sine "$2" $(perc 0.04)
  mix "$1" -v 0.6 $t/ck-n.wav -v 0.4 $t/ck-t.wav
}
click $t/k1.wav 3200
click $t/k2.wav 2700
tone $t/a.wav 0.22 sine 150:90 $(perc 0.22)
noise $t/b.wav 0.09 brownnoise 2 lowpass 700 $(perc 0.09)
click $t/k3.wav 1900
mix $t/clunk.wav -v 0.6 $t/a.wav -v 0.5 $t/b.wav -v 0.3 $t/k3.wav
at $t/k2b.wav 0.14 $t/k2.wav
at $t/clunkb.wav 0.32 $t/clunk.wav
mix $t/unlock.wav -v 0.5 $t/k1.wav -v 0.5 $t/k2b.wav -v 0.8 $t/clunkb.wav
finish $t/unlock.wav sounds/unlock.ogg

# door: a low wooden creak as the door swings, with a soft latch knock
creak $t/a.wav "32 0.2 48 0.15 40 0.25 58 0.2 50"
sx $t/a.wav $t/b.wav lowpass 1800 tremolo 9 25 fade h 0.08 -0 0.25
noise $t/c.wav 0.06 brownnoise 3 lowpass 400 $(perc 0.06)
mix $t/door.wav -v 0.75 $t/b.wav -v 0.35 $t/c.wav
finish $t/door.wav sounds/door.ogg

# voice SOURCE OUT: a buzzy tone shaped by two vowel-like resonances
voice() {
  sx "$1" $t/vo-a.wav bandpass 800 1.5q
  sx "$1" $t/vo-b.wav bandpass 2200 3q
  mix "$2" -v 0.7 $t/vo-a.wav -v 0.3 $t/vo-b.wav
}

# meow: rises a little, then falls
tone $t/a.wav 0.7 sawtooth 560 bend 0,250,0.15 0,-800,0.45 lowpass 3500
voice $t/a.wav $t/b.wav
sx $t/b.wav $t/meow.wav fade h 0.06 0.7 0.25
finish $t/meow.wav sounds/meow.ogg

# mrrp: a short trilled chirp, rising
tone $t/a.wav 0.38 sawtooth 330 bend 0,450,0.25 tremolo 28 85 lowpass 3000
voice $t/a.wav $t/b.wav
sx $t/b.wav $t/mrrp.wav fade h 0.03 0.38 0.12
finish $t/mrrp.wav sounds/mrrp.ogg

# purr (loop, 2 s): low rumbling noise and a 25 Hz buzz, pulsing 25 times a
# second and swelling with two breaths; every cycle fits the loop exactly
noise $t/a.wav 2.6 brownnoise 4 lowpass 350 highpass 30
loop_xfade $t/b.wav $t/a.wav 2 0.5
tone $t/c.wav 2.4 sawtooth 25 lowpass 300 trim 0.4 2  # 0.4 s: filter settles
mix $t/d.wav -v 0.7 $t/b.wav -v 0.3 $t/c.wav
sx $t/d.wav $t/purr.wav tremolo 25 90 tremolo 1 45
finish $t/purr.wav sounds/purr.ogg

# echo: a two-syllable "hel-lo" called down a well
tone $t/a.wav 0.17 sawtooth 240 fade h 0.03 0.17 0.05
tone $t/b.wav 0.34 sawtooth 255 bend 0,-350,0.3 fade h 0.04 0.34 0.18
sx $t/a.wav $t/b.wav $t/c.wav
voice $t/c.wav $t/d.wav
sx $t/d.wav $t/echo.wav highpass 150 pad 0 2.2 gain -6 \
  echo 0.8 0.5 320 0.5 640 0.3 960 0.18 1280 0.1 reverb 70 60 80 \
  trim 0 2.6 fade t 0 2.6 0.8
finish $t/echo.wav sounds/echo.ogg

# splash: a burst of filtered noise, a low bloop and a few droplets
noise $t/a.wav 0.6 whitenoise 5 highpass 500 lowpass 4000 fade q 0.005 0.6 0.5 $(perc 0.6)
tone $t/b.wav 0.12 sine 320:140 $(perc 0.12)
tone $t/c.wav 0.04 sine 900:1800 $(perc 0.04)
tone $t/d.wav 0.035 sine 1200:2300 $(perc 0.035)
tone $t/e.wav 0.05 sine 800:1500 $(perc 0.05)
at $t/c2.wav 0.16 $t/c.wav
at $t/d2.wav 0.29 $t/d.wav
at $t/e2.wav 0.42 $t/e.wav
mix $t/splash.wav -v 0.8 $t/a.wav -v 0.4 $t/b.wav -v 0.25 $t/c2.wav \
  -v 0.2 $t/d2.wav -v 0.25 $t/e2.wav
finish $t/splash.wav sounds/splash.ogg

# coin: two high bell tones, the second ringing on
partials $t/a.wav "$(smp 0.1)" 1760 "1:0.6 2:0.25 3:0.1" $(perc 0.1)
partials $t/b.wav "$(smp 0.6)" 2349.3 "1:0.6 2:0.25 3:0.1" fade t 0.002 0.6 0.6 fade t 0 0.6 0.6
at $t/b2.wav 0.08 $t/b.wav
mix $t/coin.wav -v 0.5 $t/a.wav -v 0.5 $t/b2.wav
finish $t/coin.wav sounds/coin.ogg

# whoosh: a band of noise sweeping up from 200 Hz to 3 kHz as it swells (12
# overlapping bands), over a warm rising hum
parts=()
for k in $(seq 0 11); do
  noise $t/w$k.wav 0.36 pinknoise "$k" bandpass "$(calc "200 * 1.28 ^ $k")" 1.2q \
    fade h 0.12 0.36 0.12 pad "$(calc "$k * 0.12")"
  parts+=(-v 0.3 $t/w$k.wav)
done
mix $t/a.wav "${parts[@]}"
sx $t/a.wav $t/a2.wav fade q 0.8 -0 0.3
partials $t/b.wav "$(smp 1.68)" 110 "1:0.5 1.5:0.25 2:0.2 3:0.05" \
  tremolo 5 20 fade q 0.9 -0 0.5
mix $t/whoosh.wav -v 0.8 $t/a2.wav -v 0.25 $t/b.wav
finish $t/whoosh.wav sounds/whoosh.ogg

# rustle: high noise with an uneven flutter
noise $t/a.wav 0.6 whitenoise 7 highpass 1500 lowpass 7000 \
  tremolo 17 70 tremolo 9.3 60 tremolo 4.1 40 fade h 0.08 0.6 0.2
finish $t/a.wav sounds/rustle.ogg

# gull: three squeals, each falling, each lower than the last
i=0
for f in 1350 1250 1150; do
  i=$((i + 1))
  d=0.24; [ $i = 3 ] && d=0.32
  tone $t/s.wav $d sawtooth $f bend 0,150,0.04 0,-600,$(calc "$d - 0.06") tremolo 40 30
  sx $t/s.wav $t/s1.wav bandpass 1800 1q
  sx $t/s.wav $t/s2.wav highpass 3000
  mix $t/s3.wav -v 0.8 $t/s1.wav -v 0.2 $t/s2.wav
  sx $t/s3.wav $t/g$i.wav fade h 0.02 $d 0.1 pad "$(calc "($i - 1) * 0.29")"
done
mix $t/gull.wav -v 0.5 $t/g1.wav -v 0.5 $t/g2.wav -v 0.5 $t/g3.wav
finish $t/gull.wav sounds/gull.ogg

# Ambient loops are normalised lower than the one-shot effects.

# fountain (loop, 3 s): a hiss of water, a soft gurgle and little bubbles
noise $t/a.wav 3.8 pinknoise 10 highpass 500 lowpass 3000 tremolo 7 25
noise $t/b.wav 3.8 brownnoise 20 bandpass 350 2q
mix $t/c.wav -v 0.85 $t/a.wav -v 0.15 $t/b.wav
loop_xfade $t/bed.wav $t/c.wav 3 0.8
parts=(-v 0.6 $t/bed.wav)
for k in $(seq 16); do
  lcg 270; s=$(calc "0.05 + $r / 100")      # start 0.05 .. 2.74 s
  lcg 900; f=$((600 + r))                   # 600 .. 1499 Hz
  lcg 3;   d=$(calc "0.03 + $r * 0.015")
  tone $t/bb$k.wav $d sine $f:$((f * 2)) $(perc $d) pad $s
  lcg 3;   parts+=(-v "0.$((2 + r))" $t/bb$k.wav)
done
mix $t/fountain.wav "${parts[@]}"
finish $t/fountain.wav sounds/fountain.ogg -8

# fire (loop, 3 s): a low roar and hiss, with crackles and a few pops
noise $t/a.wav 3.8 brownnoise 30 lowpass 250
noise $t/b.wav 3.8 pinknoise 40 bandpass 1000 1q
mix $t/c.wav -v 0.7 $t/a.wav -v 0.2 $t/b.wav
loop_xfade $t/bed.wav $t/c.wav 3 0.8
parts=(-v 0.3 $t/bed.wav)
for k in $(seq 30); do
  lcg 290; s=$(calc "0.02 + $r / 100")      # start 0.02 .. 2.91 s
  lcg 12;  d=$(calc "0.004 + $r * 0.001")
  lcg 3;   hp=$((1500 + r * 1000))
  noise $t/ck$k.wav $d whitenoise "$k" highpass $hp $(perc $d) pad $s
  lcg 6;   parts+=(-v "0.$((2 + r))" $t/ck$k.wav)
done
for s in 0.7 1.9 2.4; do
  noise $t/pop$s.wav 0.03 brownnoise 50 lowpass 900 $(perc 0.03) pad $s
  parts+=(-v 0.5 $t/pop$s.wav)
done
mix $t/fire.wav "${parts[@]}"
finish $t/fire.wav sounds/fire.ogg -6

# birds (loop, 8 s): a soft airy village background and a few chirping birds
noise $t/a.wav 9.5 pinknoise 60 highpass 100 lowpass 1200
loop_xfade $t/bed.wav $t/a.wav 8 1.5
chirp() { # chirp OUT FROM TO SECONDS
  tone "$1" "$4" sine "$2:$3" fade h 0.01 "$4" "$(calc "$4 / 2")"
}
parts=(-v 0.15 $t/bed.wav)
k=0
# a bird that calls "tsee-tsee-tsee", sliding up
for s in 0.6 0.75 0.9 5.2 5.35; do
  k=$((k + 1)); chirp $t/c.wav 3000 4200 0.08; at $t/b$k.wav $s $t/c.wav
  parts+=(-v 0.3 $t/b$k.wav)
done
# a bird that warbles downwards
for s in 2.4 2.52 2.64 2.76; do
  k=$((k + 1)); chirp $t/c.wav 4400 3100 0.07
  sx $t/c.wav $t/b$k.wav tremolo 60 50 pad $s
  parts+=(-v 0.25 $t/b$k.wav)
done
# a far-off two-note call
for s in 3.9 4.15 6.9 7.15; do
  k=$((k + 1)); chirp $t/c.wav 2600 2300 0.14; at $t/b$k.wav $s $t/c.wav
  parts+=(-v 0.15 $t/b$k.wav)
done
mix $t/birds.wav "${parts[@]}"
finish $t/birds.wav sounds/birds.ogg -9

# wind (loop, 6 s): a breathy wind with a faint howl, over distant waves; the
# wind swells twice and the waves once per loop
noise $t/a.wav 7.5 pinknoise 70 bandpass 500 0.7q
noise $t/b.wav 7.5 whitenoise 80 bandpass 600 10q bend 0,500,2 0,-700,2.5 0,300,2
mix $t/c.wav -v 0.6 $t/a.wav -v 0.4 $t/b.wav
loop_xfade $t/d.wav $t/c.wav 6 1.5
sx $t/d.wav $t/wind1.wav tremolo "$(calc "1 / 3")" 50
noise $t/e.wav 7.5 brownnoise 90 lowpass 500 highpass 40
loop_xfade $t/f.wav $t/e.wav 6 1.5
sx $t/f.wav $t/waves.wav tremolo "$(calc "1 / 6")" 80
mix $t/wind.wav -v 0.65 $t/wind1.wav -v 0.35 $t/waves.wav
finish $t/wind.wav sounds/wind.ogg -6

# ---------------------------------------------------------------- music
# A tune is a few voices. Each voice is a list of NOTE/BEATS: NOTE is a name
# (C5, F#4, Bb3), a chord (C4,E4,G4) or "-" for a rest; BEATS is its length.

# Instruments: INSTRUMENT OUT SAMPLES NOTES writes one note of SAMPLES length
# (plus whatever it lets ring after).
i_pluck() { # a plucked string
  local n=$(( $2 + $(smp 0.25) ))
  chord "$1" $n pluck "$3" fade t 0.002 "${n}s" 0.25 lowpass 5000
}
i_stab() { # a soft short triangle chord
  local n=$(( $2 * 3 / 4 ))
  chord "$1" $n triangle "$3" fade t 0.005 "${n}s" "${n}s" fade t 0 "${n}s" "${n}s" lowpass 2000
}
i_bass() { # a round triangle bass
  chord "$1" "$2" triangle "$3" fade t 0.01 "${2}s" "${2}s" lowpass 700
}
i_box() { # a music-box tine
  local n=$(( $2 + $(smp 0.8) ))
  partials "$1" $n "$(nhz "$3")" "1:0.7 2:0.15 4.1:0.08" \
    fade t 0.002 "${n}s" "${n}s" fade t 0 "${n}s" "${n}s" fade t 0 "${n}s" "${n}s"
}
i_soft() { # a soft sine bass
  local n=$(( $2 + $(smp 0.3) ))
  chord "$1" $n sine "$3" fade h 0.05 "${n}s" 0.6
}
i_warm() { # a warm sustained chord
  local n=$(( $2 + $(smp 0.8) ))
  chord "$1" $n sine "$3" fade h 0.4 "${n}s" 1.2 lowpass 1500
}
i_pad() { # an airy pad chord, swelling in and out, overlapping the next
  local n=$(( $2 + $(smp 1.5) ))
  chord "$1" $n triangle "$3" fade h 1.0 "${n}s" 2.0 lowpass 900 chorus 0.6 0.9 50 0.4 0.25 2 -t
}
i_bell() { # a slow-ringing bell
  local n=$(( $2 + $(smp 2) ))
  partials "$1" $n "$(nhz "$3")" "1:0.6 2:0.2 2.76:0.15 5.4:0.05" \
    fade t 0.002 "${n}s" "${n}s" fade t 0 "${n}s" "${n}s"
}

# play OUT INSTRUMENT BEAT_SAMPLES TOTAL_BEATS NOTE/BEATS...: one voice; checks
# that the notes add up to TOTAL_BEATS
play() {
  local out=$1 inst=$2 beat=$3 total=$4 pos=0 k=0 nb note n; shift 4
  local parts=()
  for nb in "$@"; do
    note=${nb%/*}
    n=$(awk -v b="${nb#*/}" -v t="$beat" 'BEGIN { printf "%d", b * t + 0.5 }')
    if [ "$note" != - ]; then
      k=$((k + 1))
      "$inst" "$out.$k.wav" "$n" "$note"
      sx "$out.$k.wav" "$out.$k.at.wav" pad "${pos}s"
      parts+=(-v 0.3 "$out.$k.at.wav")
    fi
    pos=$((pos + n))
  done
  if [ $pos -ne $((total * beat)) ]; then
    echo "$out: notes last $pos samples, not $((total * beat))" >&2; exit 1
  fi
  mix "$out.mix.wav" "${parts[@]}"
  sx "$out.mix.wav" "$out" gain -n -1
}

# tune NAME BEAT_SAMPLES TOTAL_BEATS REVERB "GAIN VOICE_FILE ...": mixes the
# voices, adds reverb, folds the tail over the start and writes music/NAME.ogg
tune() {
  local name=$1 beat=$2 total=$3 rev=$4 args=() g v
  set -- $5
  while [ $# -gt 0 ]; do args+=(-v "$1" "$2"); shift 2; done
  mix $t/$name-mix.wav "${args[@]}"
  sx $t/$name-mix.wav $t/$name-rev.wav pad 0 4 gain -3 reverb $rev
  loop_fold $t/$name.wav $t/$name-rev.wav $((total * beat))
  finish $t/$name.wav music/$name.ogg
}

# chords used below: a triad, and the bass's root and fifth
declare -A triad=(
  [C]=C4,E4,G4 [F]=A3,C4,F4 [G]=B3,D4,G4 [Am]=A3,C4,E4
)
declare -A root=([C]=C3 [F]=F2 [G]=G2 [Am]=A2)
declare -A fifth=([C]=G2 [F]=C3 [G]=D3 [Am]=E3)

# village: cheerful, C major, 100 bpm, 10 bars of 4/4 (24 s)
beat=$(smp 0.6)
village_chords="C F C G C F G C Am G"
village_tune="
  E5/1   G5/.5 E5/.5 C5/1   D5/1
  F5/1   A5/.5 F5/.5 C5/1.5 -/.5
  E5/.5  F5/.5 G5/1  C6/1   G5/1
  F5/1   E5/.5 D5/.5 D5/2
  E5/1   G5/.5 E5/.5 C5/1   E5/1
  A5/1   C6/.5 A5/.5 F5/1   A5/1
  G5/1   F5/.5 E5/.5 D5/1   B4/1
  C5/2   -/1   G4/1
  A4/.5  C5/.5 E5/1  A5/1   E5/1
  D5/1   B4/.5 C5/.5 D5/1   G4/1"
bass=() stabs=()
for c in $village_chords; do
  bass+=("${root[$c]}/2" "${fifth[$c]}/2")
  stabs+=(-/1 "${triad[$c]}/1" -/1 "${triad[$c]}/1")
done
play $t/v-mel.wav i_pluck $beat 40 $village_tune
play $t/v-bass.wav i_bass $beat 40 "${bass[@]}"
play $t/v-stab.wav i_stab $beat 40 "${stabs[@]}"
tune village $beat 40 "30 50 40" "0.55 $t/v-mel.wav 0.4 $t/v-bass.wav 0.25 $t/v-stab.wav"

# cottage: calm and cosy, F major, 70 bpm, 8 bars of 3/4 (about 20.6 s)
beat=$(smp "60 / 70")
cottage_tune="
  A5/1   C6/1   A5/1
  F5/1.5 E5/.5  D5/1
  D5/1   F5/1   Bb5/1
  A5/2   G5/1
  A5/1   C6/1   F6/1
  E6/1.5 D6/.5  C6/1
  D6/1   Bb5/1  G5/1
  E5/1   G5/2"
cottage_warm="F3,A3,C4/3 D3,F3,A3/3 D3,F3,Bb3/3 E3,G3,C4/3
              F3,A3,C4/3 E3,A3,C4/3 D3,F3,Bb3/3 E3,G3,Bb3/3"
cottage_bass="F2/3 D2/3 Bb1/3 C2/3 F2/3 A1/3 Bb1/3 C2/3"
cottage_arp="F4/1 A4/1 C5/1  D4/1 F4/1 A4/1  Bb3/1 D4/1 F4/1  C4/1 E4/1 G4/1
             F4/1 A4/1 C5/1  A3/1 C4/1 E4/1  Bb3/1 D4/1 F4/1  C4/1 E4/1 G4/1"
play $t/c-mel.wav i_box $beat 24 $cottage_tune
play $t/c-warm.wav i_warm $beat 24 $cottage_warm
play $t/c-bass.wav i_soft $beat 24 $cottage_bass
play $t/c-arp.wav i_pluck $beat 24 $cottage_arp
tune cottage $beat 24 "50 60 60" \
  "0.5 $t/c-mel.wav 0.25 $t/c-warm.wav 0.3 $t/c-bass.wav 0.15 $t/c-arp.wav"

# lighthouse: mysterious, A minor, 60 bpm, 5 bars of 4/4 (20 s): a slow pad
# over a low drone, and a few bells
beat=$(smp 1)
lighthouse_pad="A3,C4,E4/4 F3,A3,C4/4 G3,C4,E4/4 F3,A3,D4/4 E3,G#3,B3/4"
lighthouse_bass="A2/4 F2/4 C2/4 D2/4 E2/4"
lighthouse_bells="
  E5/2   -/1   A5/1
  C6/3   -/1
  G5/1.5 E5/.5 -/2
  F5/2   D5/1  -/1
  B4/2   G#5/2"
play $t/l-pad.wav i_pad $beat 20 $lighthouse_pad
play $t/l-bass.wav i_soft $beat 20 $lighthouse_bass
play $t/l-bell.wav i_bell $beat 20 $lighthouse_bells
tune lighthouse $beat 20 "80 50 100" \
  "0.45 $t/l-pad.wav 0.3 $t/l-bass.wav 0.35 $t/l-bell.wav"
