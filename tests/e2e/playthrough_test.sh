#!/usr/bin/env bash
# The demo game played through, on the installed folder. The selector's hand-over
# goes through the real X server: the selector lists Mossbrook and using its
# icon starts it at its title picture. The play itself is the recorded sitting
# of tests/e2e/recordings (made by scripts/record-playthrough.sh), replayed fast:
# "New game", the intro, the key from the chest, the lamp oil from the keeper's
# cottage, the key used on the lighthouse door, the lamp room, the oil used on
# the lamp with its cutscenes and the delayed ending, after whose last picture
# the game is over (the sitting ends there); then a second sitting continues it. Each replay must go exactly as
# recorded (every 30th frame and the saved files compared); the saved game and
# maps it ends with and a few of its frames are checked for what they show.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
player=$2
recordings="$here/recordings"
setup_mossbrook "$build"

# --- The selector lists the demo game; using its icon starts it. ---
start_player
icon=$(picture_pixel "$game/images/icon" 8 8)
wait_for_pixel "$window" 160 120 "$icon" 60 || { cat "$log" >&2; fail "no icon of Mossbrook in the selector"; }
start_listed_game "quon-player -game mossbrook"
# No second logo in one sitting: the title picture cross-fades in.
await_mossbrook_title
close_player
check_no_sanitizer_report "$log"

# Replays the recording $1 of tests/e2e/recordings fast (see replay_recording).
replay() {
  replay_recording "$1" "$2"
}

# Prints the saved file $2 as the recording $1 holds it at its end.
recorded_file() {
  printf '%b' "$(sed -n "s/^end-file $2 //p" "$recordings/$1")"
}

# Tells whether one of the frames in folder $1 shows what the command after it
# tells (given each frame as $window); the first such frame is $frame.
some_frame() {
  local folder=$1
  shift
  for frame in "$work/$folder"/frame-*.png; do
    window=$frame
    "$@" && return 0
  done
  return 1
}


# Tells whether the chest at (3, 20) is open (the view at the zone's left
# edge, 96 rows up: Pip on the path near it).
chest_open() {
  pixel_is "$window" 56 104 "$(picture_pixel "$sheet" 40 72)"
}

# Tells whether Pip stands in front of the burning lamp, facing it.
at_burning_lamp() {
  pip_stands lighthouse 6 3 3 && lamp_burns
}

# --- The play-through. ---
replay mossbrook-playthrough.txt playthrough
some_frame playthrough chest_open || fail "no frame shows the open chest"
some_frame playthrough pip_stands cottage 4 2 3 4 5 || fail "no frame shows the open cupboard in front of Pip"
some_frame playthrough at_burning_lamp || fail "no frame shows Pip at the burning lamp"

# What was saved: Pip in front of the lamp, the bag empty, three changed maps.
expected=$'[general]\nhero_dir=3\nhero_id=95\nherox=6\nheroy=3\nzone="lighthouse"'
[ "$(recorded_file mossbrook-playthrough.txt save.ini)" = "$expected" ] || {
  recorded_file mossbrook-playthrough.txt save.ini >&2
  fail "save.ini is not as expected"
}
# Fails unless cell ($2, $3) of the saved map of zone $1 ($4 cells wide) holds id $5.
expect_saved_cell() {
  local id
  recorded_file mossbrook-playthrough.txt "$1.map" >"$work/$1.map"
  id=$(map_cell "$work/$1.map" "$2" "$3" "$4")
  [ "$id" = "$5" ] || fail "saved $1 cell ($2, $3) is '$id', not $5"
}
expect_saved_cell village 3 20 40 52       # the chest, open
expect_saved_cell village 30 11 40 92      # the lighthouse, seen lit from the village
expect_saved_cell cottage 4 1 10 74        # the cupboard, open
expect_saved_cell lighthouse 6 2 12 23     # the lamp, lit

# --- Continue: the second sitting starts from what the first one saved. ---
[ "$(sed -n 's/^start-file //p' "$recordings/mossbrook-continue.txt")" = \
  "$(sed -n 's/^end-file //p' "$recordings/mossbrook-playthrough.txt")" ] ||
  fail "the continued sitting was not recorded from the play-through's save"
replay mossbrook-continue.txt continue
last=$(ls "$work/continue"/frame-*.png | tail -n 1)
window=$last
at_burning_lamp || fail "the continued game does not show Pip at the burning lamp ($last)"
echo "play-through test passed"
