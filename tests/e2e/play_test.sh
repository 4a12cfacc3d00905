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
expect_pixel "$window" 88 80 "255,128,0" "the chest at (0, 1)"
hold Left 0.2
hold Return 0.15
# The text box darkens the grass behind it.
colour=$(pixel_at "$window" 200 180)
[ "$colour" = "127,0,0" ] || [ "$colour" = "128,0,0" ] || { cat "$log" >&2; fail "no text box: $colour"; }
xdotool key Return
sleep 2
expect_pixel "$window" 160 120 "0,192,0" "the cutscene picture"
sleep 3
expect_pixel "$window" 88 80 "255,0,0" "the chest became grass"
expect_pixel "$window" 200 180 "255,0,0" "the text box is gone"
hold Down 3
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
hold Return 0.15  # "Continue"
expect_pixel "$window" 160 120 "255,0,255" "the continued game is in the yard at (2, 2)"
close_player
check_no_sanitizer_report "$log"
echo "play test passed"
