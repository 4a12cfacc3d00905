#!/usr/bin/env bash
# The menu inside the game in a real window: F10 opens it over the game, Down
# and Return open its settings, Left lowers the music and Right enlarges the
# window (which grows at once), Escape goes back twice to the game. Both
# choices are in preferences.ini in the user's configuration folder, and the
# next run opens its window at the new size and shows the music's new volume.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
export XDG_CONFIG_HOME="$prefix/config"
preferences="$XDG_CONFIG_HOME/quon-player/preferences.ini"
cd /

# Tells whether the log says the menu entry $1 (a regular expression) is selected.
entry_selected() {
  log_has "^menu: entry [0-9]+ \"$1\" of "
}

# Holds key $1 until the menu entry $2 is selected.
select_entry() {
  press_until "$1" 60 entry_selected "$2" || { cat "$log" >&2; fail "$1 did not select \"$2\""; }
}

# Opens the game menu and its settings.
open_settings() {
  press_until F10 60 log_has '^game menu: shown$' "$(log_count '^game menu: shown$')" || {
    cat "$log" >&2
    fail "F10 did not open the game menu"
  }
  select_entry Down "Settings"
  press_until Return 60 log_has '^menu: entry 1 "Music volume: < [0-9]+% >" of "Settings"$' \
    "$(log_count '^menu: entry 1 "Music volume: < [0-9]+% >" of "Settings"$')" || { cat "$log" >&2; fail "no settings"; }
}

start_player -game plaza -nocontinue
wait_for_pixel "$window" 88 80 "255,128,0" 60 || { cat "$log" >&2; fail "no chest at (0, 1)"; }
[ "$(window_size "$window")" = "320x240" ] || fail "the window is $(window_size "$window"), not 320x240"
open_settings
select_entry Left "Music volume: < 90% >"
select_entry Down "Sound volume: < 100% >"
select_entry Down "Window scale: < 1x >"
select_entry Right "Window scale: < 2x >"
wait_until 60 eval '[ "$(window_size "$window")" = "640x480" ]' || fail "the window did not grow: $(window_size "$window")"
press_until Escape 60 log_has '^menu: back from "Settings"$' || { cat "$log" >&2; fail "Escape did not leave the settings"; }
press_until Escape 60 log_has '^game menu: closed$' || { cat "$log" >&2; fail "Escape did not close the game menu"; }
grep -qx 'music = 90' "$preferences" || { cat "$preferences" >&2; fail "the music's volume is not kept"; }
grep -qx 'scale = 2' "$preferences" || { cat "$preferences" >&2; fail "the window's scale is not kept"; }
# Escape still opens the exit dialog in the game, and goes back from it.
press_until Escape 60 dialog_waits || fail "no exit dialog"
press_until Escape 60 log_has '^dialog: back$' || { cat "$log" >&2; fail "Escape did not leave the exit dialog"; }
close_player

: >"$log"
start_player -game plaza -nocontinue
log_has "^preferences read from $preferences\$" || { cat "$log" >&2; fail "the preferences were not read"; }
wait_until 60 eval '[ "$(window_size "$window")" = "640x480" ]' || fail "the window opened at $(window_size "$window")"
open_settings
entry_selected "Music volume: < 90% >" || { cat "$log" >&2; fail "the music's volume was not kept"; }
close_player
check_no_sanitizer_report "$log"
echo "game menu test passed"
