#!/usr/bin/env bash
# The demo game played through as a new user would, on the installed folder:
# the selector starts Mossbrook (that player is closed at its title picture: it
# writes no debug log, and the play waits on the log of a player the test
# starts); "New game"; the intro; the key from the chest;
# the lamp oil from the keeper's cottage; the key used on the lighthouse door
# from the inventory; the teleport to the lamp room; the oil used on the lamp
# with its cutscenes and the delayed ending; leaving through the exit dialog.
# Then the saved game and maps are checked, and "Continue" restores the world.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
player=$2
prefix=$(install_player "$build")
log=$(mktemp)
# Screenshots of the way; QUON_E2E_SHOTS=DIR keeps them there.
shots=${QUON_E2E_SHOTS:-$(mktemp -d)}
mkdir -p "$shots"
trap 'rm -rf "$prefix" "$log"; [ -n "${QUON_E2E_SHOTS:-}" ] || rm -rf "$shots"; stop_xvfb' EXIT
start_xvfb
game="$prefix/mossbrook"
sheet="$game/images/mossbrook.png"
cd /

# Saves a screenshot of the window as $shots/$1.png (kept for a failing run's log).
shot() {
  import -window "$window" "$shots/$1.png" 2>/dev/null
}

# Fails with message $4 unless the window's pixel ($1, $2) has the colour of
# pixel ($3) "X Y" of the sheet.
expect_sheet_pixel() {
  local want
  want=$(picture_pixel "$sheet" $3)
  expect_pixel "$window" "$1" "$2" "$want" "$4"
}

# Fails unless cell ($2, $3) of the saved map of zone $1 ($4 cells wide) holds id $5.
expect_saved_cell() {
  local id
  id=$(map_cell "$game/save/$1.map" "$2" "$3" "$4")
  [ "$id" = "$5" ] || fail "saved $1 cell ($2, $3) is '$id', not $5"
}

# Walks with key $1 until Pip stands as pip_stands $2... tells; fails otherwise.
walk_to() {
  local key=$1
  shift
  press_until "$key" 60 pip_stands "$@" || { shot failed; cat "$log" >&2; fail "Pip did not come to stand: $*"; }
}

# --- The selector lists the demo game; using its icon starts it. ---
start_player
icon=$(picture_pixel "$game/images/icon" 8 8)
wait_for_pixel "$window" 160 120 "$icon" 60 || { cat "$log" >&2; fail "no icon of Mossbrook in the selector"; }
start_listed_game "quon-player -game mossbrook"
# No second logo in one sitting: the title picture cross-fades in. The player
# the selector started writes no debug log, which the play below waits on: it
# is closed, and the game played in a player the test starts.
await_mossbrook_title
close_player

# --- A new game: the title, "New game", the intro, the first words. ---
start_player -game mossbrook
start_new_mossbrook_game
shot start
# Pip stands at (3, 26) facing up: the view is held at the zone's lower-left corner.
expect_pixel "$window" 56 184 "$(picture_pixel "$game/images/pip.png" 8 56)" "Pip at the start"

# --- The chest and its key. ---
walk_to Up village 3 21 3 1 4          # up the path to the chest
boxes=$(log_count "$text_box_line")
use_front                              # open it: a text box
answer_text_boxes 1 "$boxes"
# The view follows Pip up to row 21: the chest at (3, 20) is now the open chest.
wait_until 60 pip_stands village 3 21 3 2 4 || { shot failed; fail "no open chest"; }
shot chest
expect_sheet_pixel 56 104 "40 72" "the open chest"

# --- The cottage and the lamp oil. ---
walk_to Right village 12 21 0 8 4      # east along the path to the barrel
walk_to Up cottage 4 2 3 3 5           # into the cottage door, then up to the cupboard
shot cottage
# The cottage is centred: its top-left corner at (80, 56); the cupboard at (4, 1).
expect_sheet_pixel 152 80 "56 88" "the closed cupboard in front of Pip"
boxes=$(log_count "$text_box_line")
use_front                              # open the cupboard
answer_text_boxes 1 "$boxes"
wait_until 60 pip_stands cottage 4 2 3 4 5 || { shot failed; fail "the cupboard is not open"; }
walk_to Down village 12 23 1 0 4       # out over the door mat, back in the village down to the fence

# --- The lighthouse door. ---
walk_to Right village 30 23 0 3 4      # east along the road to the rock
walk_to Up village 30 12 3 0 9         # north to the lighthouse door
boxes=$(log_count "$text_box_line")
use_front                              # "Locked."
answer_text_boxes 1 "$boxes"
open_inventory
shot inventory
boxes=$(log_count "$text_box_line")
use_item                               # use the key (first in the bag) on the door
answer_text_boxes 1 "$boxes"
wait_until 60 pip_stands village 30 12 3 1 9 || { shot failed; fail "the door is not open"; }
boxes=$(log_count "$text_box_line")
press_until Up 60 log_has '^teleporting: lighthouse ' || { cat "$log" >&2; fail "no way through the door"; }
wait_for_log "$text_box_line" 60 "$boxes" || { cat "$log" >&2; fail "Pip does not admire the view"; }
shot arrival
answer_text_boxes 2 "$boxes"           # Pip admires the view; the gull
walk_to Up lighthouse 6 3 3 5 5        # turn and walk up to the lamp

# --- The lamp: oil from the bag, cutscenes, the delayed ending. ---
open_inventory
boxes=$(log_count "$text_box_line")
use_item                               # use the oil on the lamp
answer_text_boxes 1 "$boxes"           # "here goes": the lamp and beam cutscenes, then 4 s until the gull
wait_for_log "$text_box_line" 60 $((boxes + 1)) || { cat "$log" >&2; fail "no gull"; }
shot gull
answer_text_boxes 2 $((boxes + 1))     # the gull; the boat
# The boat slides up (ending a few rows short on a busy machine: the sail's colour runs down 60 rows).
wait_for_pixel "$window" 146 160 "$(picture_pixel "$game/cutscenes/ship.png" 146 160)" 60 || fail "no boat cutscene"
shot ship
xdotool key Return
wait_until 60 cutscene_nearly end.png 40 40 || fail "no ending"
shot ending
xdotool key Return
# The lamp room is centred at (64, 48); the lamp at (6, 2) burns (the same pixel in every frame).
wait_for_pixel "$window" 172 90 "$(picture_pixel "$sheet" 204 26)" 60 || { shot failed; fail "the lamp does not burn"; }
shot lit

press_until Escape 60 dialog_waits || fail "no exit dialog"
choose 2           # "Leave"
wait_for_exit "$pid" 60
status=$?
[ "$status" -eq 1 ] || { cat "$log" >&2; fail "exit status $status, not 1"; }

# --- What was saved: Pip in front of the lamp, the bag empty, three changed maps. ---
expected=$'[general]\nhero_dir=3\nhero_id=95\nherox=6\nheroy=3\nzone="lighthouse"'
[ "$(cat "$game/save/save.ini")" = "$expected" ] || {
  cat "$game/save/save.ini" >&2
  fail "save.ini is not as expected"
}
expect_saved_cell village 3 20 40 52       # the chest, open
expect_saved_cell village 30 11 40 92      # the lighthouse, seen lit from the village
expect_saved_cell cottage 4 1 10 74        # the cupboard, open
expect_saved_cell lighthouse 6 2 12 23     # the lamp, lit

# --- Continue: the world is as it was left. ---
start_player -game mossbrook
continue_mossbrook_game
wait_for_pixel "$window" 172 90 "$(picture_pixel "$sheet" 204 26)" 60 || fail "the lamp no longer burns"
wait_until 60 pip_stands lighthouse 6 3 3 ||
  fail "Pip is not in front of the lamp"
shot continued
expect_pixel "$window" 168 104 "$(picture_pixel "$game/images/pip.png" 8 56)" "Pip in front of the lamp, facing it"
close_player
expect_saved_cell village 30 11 40 92
check_no_sanitizer_report "$log"
echo "play-through test passed"
