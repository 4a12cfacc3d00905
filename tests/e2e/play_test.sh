#!/usr/bin/env bash
# A user plays: uses the chest next to the hero (a text box answered with
# Return; the chest becomes grass and is carried), walks onto the teleport into
# the yard, and closes the window. The saved map and "save.ini" show all of it,
# and the next start continues in the yard.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
cd /

start_player -game plaza -nocontinue
wait_for_pixel "$window" 88 80 "255,128,0" 60 || { cat "$log" >&2; fail "no chest at (0, 1)"; }
# Turn left to the chest and use it.
press_until Left 60 plaza_hero_stands plaza 1 1 2 || fail "the hero did not turn left"
use_front
# The text box darkens the grass behind it.
wait_for_pixel "$window" 200 180 "127,0,0 128,0,0" 60 || { cat "$log" >&2; fail "no text box: $(pixel_at "$window" 200 180)"; }
xdotool key Return
wait_for_pixel "$window" 160 120 "0,192,0" 60 || fail "no cutscene picture"
# Held for 3 seconds; then the chest has become grass and the text box is gone.
wait_for_pixel "$window" 88 80 "255,0,0" 60 || fail "the chest did not become grass"
expect_pixel "$window" 200 180 "255,0,0" "the text box is gone"
# Down onto the trigger at (1, 3): the teleport into the yard, whose wall stops the hero.
press_until Down 60 log_has '^teleporting: yard ' || { cat "$log" >&2; fail "no teleport"; }
wait_until 60 plaza_hero_stands yard 2 2 1 || fail "the hero is not in the yard at (2, 2) facing down"
expect_pixel "$window" 160 120 "255,0,255" "the hero in the yard at (2, 2) facing down"
close_player
expected=$'[general]\nhero_dir=1\nhero_id=3\nherox=2\nheroy=2\nzone="yard"\n[inventory]\nitem0=6'
[ "$(cat "$prefix/plaza/save/save.ini")" = "$expected" ] || {
  cat "$prefix/plaza/save/save.ini" >&2
  fail "save.ini is not as expected"
}
sed -n 2p "$prefix/plaza/save/plaza.map" | grep -qx '1,1,1,1,4,1,1,1,1,1,' || fail "the saved map does not hold the change"
tail -n 1 "$prefix/plaza/save/plaza.map" | grep -qx '1,3,2' || fail "the saved map lost its trigger"

start_player -game plaza
choose 1  # "Continue"
wait_until 60 plaza_hero_stands yard 2 2 1 || fail "the continued game is not in the yard at (2, 2)"
close_player
check_no_sanitizer_report "$log"
echo "play test passed"
