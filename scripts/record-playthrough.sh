#!/usr/bin/env bash
# Records the demo game's play-through that the end-to-end tests replay: plays
# Mossbrook from a new game to its ending under a virtual X server, as a user
# would with the keyboard, with "-record", then a second sitting that continues
# the saved game. Run it again whenever Mossbrook changes (the replays in the
# tests then fail at the first frame that looks different):
#
#     bash scripts/record-playthrough.sh [BUILD]
#
# BUILD is a desktop build folder (default: build, made as the play command
# makes it when missing). The recordings are written into tests/e2e/recordings/.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/e2e/lib.sh"
build=${1:-$root/build}
player=quon-player
out="$root/tests/e2e/recordings"
if [ ! -x "$build/player/$player" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUON_TESTS=OFF -DQUON_BENCH=OFF &&
    cmake --build "$build" -j "$(nproc)" || fail "the player could not be built in $build"
fi
setup_mossbrook "$build"

# Fails with message $4 unless the window's pixel ($1, $2) has the colour of
# pixel ($3) "X Y" of the sheet.
expect_sheet_pixel() {
  expect_pixel "$window" "$1" "$2" "$(picture_pixel "$sheet" $3)" "$4"
}

# Walks with key $1 until Pip stands as pip_stands $2... tells; fails otherwise.
walk_to() {
  local key=$1
  shift
  press_until "$key" 60 pip_stands "$@" || { cat "$log" >&2; fail "Pip did not come to stand: $*"; }
}


# --- A new game: the title, "New game", the intro, the first words. ---
start_player -game mossbrook -record "$work/playthrough.txt"
start_new_mossbrook_game
expect_pixel "$window" 56 184 "$(picture_pixel "$game/images/pip.png" 8 56)" "Pip at the start"

# --- The chest and its key. ---
walk_to Up village 3 21 3 1 4          # up the path to the chest
boxes=$(log_count "$text_box_line")
use_front                              # open it: a text box
answer_text_boxes 1 "$boxes"
wait_until 60 pip_stands village 3 21 3 2 4 || fail "no open chest"

# --- The cottage and the lamp oil. ---
walk_to Right village 12 21 0 8 4      # east along the path to the barrel
walk_to Up cottage 4 2 3 3 5           # into the cottage door, then up to the cupboard
expect_sheet_pixel 152 80 "56 88" "the closed cupboard in front of Pip"
boxes=$(log_count "$text_box_line")
use_front                              # open the cupboard
answer_text_boxes 1 "$boxes"
wait_until 60 pip_stands cottage 4 2 3 4 5 || fail "the cupboard is not open"
# A replay checks every 30th frame (one a second): Pip stays two seconds, so
# that one of them shows him before the open cupboard (the play-through test
# looks for it).
sleep 2
walk_to Down village 12 23 1 0 4       # out over the door mat, back in the village down to the fence

# --- The lighthouse door. ---
walk_to Right village 30 23 0 3 4      # east along the road to the rock
walk_to Up village 30 12 3 0 9         # north to the lighthouse door
boxes=$(log_count "$text_box_line")
use_front                              # "Locked."
answer_text_boxes 1 "$boxes"
open_inventory
boxes=$(log_count "$text_box_line")
use_item                               # use the key (first in the bag) on the door
answer_text_boxes 1 "$boxes"
wait_until 60 pip_stands village 30 12 3 1 9 || fail "the door is not open"
boxes=$(log_count "$text_box_line")
press_until Up 60 log_has '^teleporting: lighthouse ' || { cat "$log" >&2; fail "no way through the door"; }
answer_text_boxes 2 "$boxes"           # Pip admires the view; the gull
walk_to Up lighthouse 6 3 3 5 5        # turn and walk up to the lamp

# --- The lamp: oil from the bag, cutscenes, the delayed ending. ---
open_inventory
boxes=$(log_count "$text_box_line")
use_item                               # use the oil on the lamp
answer_text_boxes 3 "$boxes"           # "here goes", the lamp and beam cutscenes, 4 s, the gull; the boat
wait_until 60 pixel_nearly "$window" 146 160 "$(picture_pixel "$game/cutscenes/ship.png" 146 160)" ||
  fail "no boat cutscene"
xdotool key Return
wait_until 60 cutscene_nearly end.png 40 40 || fail "no ending"
xdotool key Return
# After the last words the game is over: the recording ends there, and the
# player starts anew on the game's title picture.
await_replacement "quon-player -game mossbrook"
await_mossbrook_title
close_player

# --- A second sitting: "Continue" shows the world as it was left. ---
start_player -game mossbrook -record "$work/continue.txt"
continue_mossbrook_game
wait_until 60 lamp_burns || fail "the lamp no longer burns"
wait_until 60 pip_stands lighthouse 6 3 3 || fail "Pip is not in front of the lamp"
close_player

mkdir -p "$out"
cp "$work/playthrough.txt" "$out/mossbrook-playthrough.txt"
cp "$work/continue.txt" "$out/mossbrook-continue.txt"
echo "recorded: $out/mossbrook-playthrough.txt ($(wc -l < "$out/mossbrook-playthrough.txt") lines)," \
  "$out/mossbrook-continue.txt ($(wc -l < "$out/mossbrook-continue.txt") lines)"
