#!/usr/bin/env bash
# A user's controls file (found through XDG_CONFIG_HOME) binds use to Space only
# and holds one mistake: the mistake is named on standard error with its file
# and line, Return no longer uses the chest, and Space does (its text box shows;
# had Return opened it, Space would have closed it).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
export XDG_CONFIG_HOME="$prefix/config"
controls="$XDG_CONFIG_HOME/quon-player/controls.ini"
mkdir -p "$(dirname "$controls")"
printf '# use with the space bar only\n[keys]\nuse = "Space"\njump = Space\n' > "$controls"
cd /

# Tells whether the lamp at cell (5, 5) no longer shows the colour $1.
lamp_changed() {
  ! pixel_is "$window" 168 144 "$1"
}

# Waits until the lamp has changed its frame twice: the game has read the keys
# at least once meanwhile.
await_two_lamp_frames() {
  local colour
  colour=$(pixel_at "$window" 168 144)
  wait_until 60 lamp_changed "$colour" || return 1
  colour=$(pixel_at "$window" 168 144)
  wait_until 60 lamp_changed "$colour"
}

start_player -game plaza -nocontinue
wait_for_pixel "$window" 88 80 "255,128,0" 60 || { cat "$log" >&2; fail "no chest at (0, 1)"; }
grep -qxF "$controls:4: unknown input \"jump\" in [keys]: ignored" "$log" || {
  cat "$log" >&2
  fail "the mistake in the controls file is not reported"
}
press_until Left 60 plaza_hero_stands plaza 1 1 2 || fail "the hero did not turn left"
# Return held while the game goes on uses nothing.
press_until Return 60 await_two_lamp_frames || fail "the game stopped while Return was held"
[ "$(log_count '^use object - user=0$')" -eq 0 ] || { cat "$log" >&2; fail "Return used the chest"; }
press_until space 60 log_has '^use object - user=0$' || { cat "$log" >&2; fail "Space used nothing"; }
# The text box darkens the grass behind it.
wait_for_pixel "$window" 200 180 "127,0,0 128,0,0" 60 || { cat "$log" >&2; fail "no text box after Space"; }
xdotool key space
wait_for_pixel "$window" 160 120 "0,192,0" 60 || { cat "$log" >&2; fail "no cutscene after the text box"; }
close_player
check_no_sanitizer_report "$log"
echo "controls test passed"
