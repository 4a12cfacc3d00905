#!/usr/bin/env bash
# Back to the selector: the demo game started directly ends the player when it
# is left through its exit dialog (status 0); started from the selector, the
# same leave gives the selector back (its zone with the game's icon, no second
# logo), and leaving the selector through its own exit dialog ends the player
# with status 0. A player started by another one writes no debug log, so from
# the selector on the dialogs are driven by what the window shows: an open
# dialog freezes the picture under its panel, so the picture changes only when
# its selection moves.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
player=$2
setup_mossbrook "$build"

icon=$(picture_pixel "$game/images/icon" 8 8)

# Prints a fingerprint of what window $1 shows.
window_digest() {
  import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum
}

# Tells whether the window shows something else than the fingerprint $1.
window_changed() {
  [ "$(window_digest "$window")" != "$1" ]
}

# Tells whether the command after it fails.
not() {
  ! "$@"
}

# Tells whether the player process has ended.
player_ended() {
  ! kill -0 "$pid" 2>/dev/null
}

# In the exit dialog that the command after it tells is open: moves to "Yes".
select_yes_unlogged() {
  wait_until 60 "$@" || { cat "$log" >&2; fail "no exit dialog"; }
  local before
  before=$(window_digest "$window")
  press_until Down 60 window_changed "$before" || fail "Down did not move the exit dialog's choice"
}

# --- Started directly: the exit dialog ends the player. ---
start_player -game mossbrook
start_new_mossbrook_game
press_until Escape 60 dialog_waits || { cat "$log" >&2; fail "no exit dialog"; }
choose 2   # "Yes"
wait_for_exit "$pid" 60
status=$?
[ "$status" -eq 0 ] || { cat "$log" >&2; fail "leaving a game started directly: status $status, not 0"; }
grep -q '^zone="village"' "$game/save/save.ini" || fail "the game was not saved"

# --- Started from the selector: the exit dialog gives the selector back. ---
start_player
wait_for_pixel "$window" 160 120 "$icon" 60 || { cat "$log" >&2; fail "no icon of Mossbrook in the selector"; }
start_listed_game "quon-player -game mossbrook"
await_mossbrook_title
# A key passes the title picture; the title menu's "Continue" (its first
# choice) puts Pip back where he was left, facing up the path.
xdotool key Return
press_until Return 60 pip_stands village 3 26 3 || fail "Continue did not show Pip where he was left"
press_until Escape 60 not pip_stands village 3 26 3 || fail "Escape did not open the exit dialog"
select_yes_unlogged not pip_stands village 3 26 3
press_until Return 60 runs_command "$pid" "quon-player" || fail "the game did not go back to the selector"
await_replacement "quon-player"
wait_for_pixel "$window" 160 120 "$icon" 60 || fail "the selector did not come back"

# --- Leaving the selector ends the player. ---
press_until Escape 60 not pixel_is "$window" 160 120 "$icon" || fail "Escape did not open the selector's exit dialog"
select_yes_unlogged not pixel_is "$window" 160 120 "$icon"
press_until Return 60 player_ended || fail "the selector's exit dialog did not end the player"
wait_for_exit "$pid" 60
status=$?
[ "$status" -eq 0 ] || { cat "$log" >&2; fail "leaving the selector: status $status, not 0"; }
check_no_sanitizer_report "$log"
echo "selector return test passed"
