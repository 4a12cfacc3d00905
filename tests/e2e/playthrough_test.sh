#!/usr/bin/env bash
# The demo game played through as a new user would, on the installed folder:
# the selector starts Mossbrook; "New game"; the intro; the key from the chest;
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

# Presses Return to pass a modal screen, then lets the next one appear.
next() {
  hold Return 0.15
  sleep "${1:-0.4}"
}

# --- The selector lists the demo game; using its icon starts it. ---
start_player
icon=$(picture_pixel "$game/images/icon" 8 8)
expect_pixel "$window" 160 120 "$icon" "Mossbrook's icon in the selector"
hold Down 0.3
sleep 0.6
hold Right 0.1
hold Return 0.15
await_replacement "quon-player -game mossbrook"
sleep 2.8          # no second logo in one sitting: the title picture cross-fades in
shot title
next 0.5           # the title picture
hold Down 0.15
next               # "New game"
hold Down 0.15
next 2.5           # "Yes, delete my save"; the intro fades in
shot intro
next 1.2           # the intro picture; the village, then Granny Mo after 0.3 s
for line in 1 2 3 4; do next 0.6; done   # Granny Mo and Pip speak
shot start
# Pip stands at (3, 26) facing up: the view is held at the zone's lower-left corner.
expect_pixel "$window" 56 184 "$(picture_pixel "$game/images/pip.png" 8 56)" "Pip at the start"

# --- The chest and its key. ---
hold Up 3.5        # up the path to the chest
next 0.8           # open it: a text box
next 0.6
shot chest
# The view follows Pip up to row 21: the chest at (3, 20) is now the open chest.
expect_sheet_pixel 56 104 "40 72" "the open chest"

# --- The cottage and the lamp oil. ---
hold Right 6       # east along the path to the barrel
hold Up 6          # into the cottage door, then up to the cupboard
shot cottage
# The cottage is centred: its top-left corner at (80, 56); the cupboard at (4, 1).
expect_sheet_pixel 152 80 "56 88" "the closed cupboard in front of Pip"
next 0.8           # open the cupboard
next 0.6
hold Down 7        # out over the door mat, back in the village down to the fence

# --- The lighthouse door. ---
hold Right 11      # east along the road to the rock
hold Up 7.5        # north to the lighthouse door
next 0.8           # "Locked."
next 0.6
hold Control_R 0.15
sleep 0.5
shot inventory
next 0.8           # use the key (first in the bag) on the door
next 0.6
hold Up 1          # through the door: up to the lamp room
sleep 2
shot arrival
next 0.6           # Pip admires the view
next 0.6           # the gull
hold Up 2.5        # turn and walk up to the lamp

# --- The lamp: oil from the bag, cutscenes, the delayed ending. ---
hold Control_R 0.15
sleep 0.5
next 0.8           # use the oil on the lamp
next 12            # "here goes": the lamp and beam cutscenes, then 4 s until the gull
shot gull
next 0.6
next 2.5           # the boat slides up
shot ship
expect_pixel "$window" 160 120 "$(picture_pixel "$game/cutscenes/ship.png" 160 120)" "the boat cutscene"
next 3             # the ending fades in
shot ending
next 0.8
shot lit
# The lamp room is centred at (64, 48); the lamp at (6, 2) burns (the same pixel in every frame).
expect_sheet_pixel 172 90 "204 26" "the lit lamp"

hold Escape 0.15
hold Down 0.15
next 0             # "Leave"
wait_for_exit "$pid" 10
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
next 0.5           # the title picture
next 0.8           # "Continue"
shot continued
expect_sheet_pixel 172 90 "204 26" "the lamp still burns"
expect_pixel "$window" 168 104 "$(picture_pixel "$game/images/pip.png" 8 56)" "Pip in front of the lamp, facing it"
close_player
expect_saved_cell village 30 11 40 92
check_no_sanitizer_report "$log"
echo "play-through test passed"
